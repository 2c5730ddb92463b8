/*
 * Passes each packet from the polling tick to the session, and connects the session's signals to
 * the code that shows their results.
 */
#include "app/Dispatcher.h"

#include "app/MainWindow.h"
#include "app/PollingTick.h"
#include "app/ProfileJob.h"
#include "app/RecordMenu.h"
#include "app/ReportDisplay.h"
#include "link/PortProof.h"
#include "navigation/TimeToPc.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "session/ReceiverSession.h"

void dispatchReport(TForm_Main& form, const ReportPacket& packet)
{
    form.lightRxLamp();
    ReceiverSession& session = form.session();
    // One reading of the time serves both the aging and the report, so the two agree on the
    // moment.
    const double now = session.viewSeconds();
    ageReplayChannels(form, now);
    form.profileJob().noteReport(packet);
    // Only a report that decoded counts as valid for the link.
    if (session.takeReport(packet, now) == ReportStatus::Decoded)
        noteValidReport(session.link());
}

void bindReportDisplays(TForm_Main& form)
{
    ReceiverSession& session = form.session();
    // With the form as context, the connection ends when the form is destroyed, so the captured
    // reference is not used after it.
    QObject::connect(&session, &ReceiverSession::reportShown, &form,
                     [&form](const ReportOutput& out) { showReport(out, form.controls()); });
    QObject::connect(&session, &ReceiverSession::recordingFailed, &form, [&form] { recordingFailed(form); });
    // Inside the polling tick, which does not run again while its box is open.
    QObject::connect(&session, &ReceiverSession::timeToPcDue, &form, &applyGpsTimeToPc);
}
