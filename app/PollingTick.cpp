/*
 * Does the periodic work of a main window: watches the port, sends queries, reads and dispatches
 * reports, and refreshes what is shown. Its counters live in the session's TickCounters, so one
 * tick takes one small step of the start-up queries, the recording animation and a five-slot
 * rotation. The running flag beside them bars nested ticks and has to be cleared on every way out
 * once it is set.
 */
#include "app/PollingTick.h"

#include "almanac/AlmanacTransferJob.h"

#include "app/MainWindow.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"

#include <QLabel>
#include <QTimer>
#include "app/DataAgeDisplay.h"
#include "app/Dispatcher.h"
#include "app/ProfileJob.h"
#include "app/ReplaySession.h"
#include "app/Views.h"
#include "config/Commands.h"
#include "link/PortProof.h"
#include "link/PortWatch.h"
#include "protocol/Framing.h"
#include "reports/TrackingReports.h"
#include "session/ReceiverSession.h"

namespace {

// A lamp found lime is noted on one tick and put out on the next, so a short flash of traffic
// stays visible until then.
void latchLamp(Lamp* lamp, int32_t& lit)
{
    if (lit == 1) {
        lamp->setBrushColor(clGray);
        lit = 0;
    }
    if (lamp->brushColor() == clLime)
        lit = 1;
}

void sendStartupQuery(SerialPort& port, int32_t& startupCountdown)
{
    switch (startupCountdown) {
    case 4: queryDgpsMode(port); --startupCountdown; break;
    case 3: queryIoOptions(port); --startupCountdown; break;
    case 2: queryDatum(port); --startupCountdown; break;
    case 1: queryGpsTime(port); startupCountdown = 0; break;
    default: break;
    }
}

// While recording, the counter runs 6, 5, 4, 3, 2, 1 and round again: at 1 it is set to 7 and
// lowered at once to 6. Frames 1, 2 and 0 therefore last two ticks each.
void animateRecording(TForm_Main& form, int32_t& recordBlink)
{
    if (form.port().flags.recordingOn != 1)
        return;
    if (recordBlink == 5) {
        form.showRecordingFrame(1);
    } else if (recordBlink == 3) {
        form.showRecordingFrame(2);
    } else if (recordBlink == 1) {
        form.showRecordingFrame(0);
        recordBlink = 7;
    }
    --recordBlink;
}

// The slot is advanced before it is used, so a counter at 0 starts with slot 1, and health comes
// after the wrap from 4.
void runRotationSlot(TForm_Main& form, int32_t& pollSlot)
{
    SerialPort& port = form.port();
    if (++pollSlot >= 5)
        pollSlot = 0;
    switch (pollSlot) {
    case 0: queryHealth(port); break;
    case 1: querySatelliteSelection(port); break;
    case 2: queryTrackingStatus(port); break;
    case 3:
        ageChannelRows(form);
        refreshViews(form.application());
        break;
    case 4: querySoftwareVersions(port); break;
    }
}

} // namespace

void TForm_Main::latchTrafficLamps(TickCounters& tick)
{
    latchLamp(Shape_TxLED, tick.txLampLit);
    latchLamp(Shape_RxLED, tick.rxLampLit);
}

// Hides just the frame before this one (frame 0 hides index 2), so the frames must be shown in
// order and `frame` must be 0 to 2.
void TForm_Main::showRecordingFrame(int frame)
{
    QLabel* const frames[] = {Image_Record1, Image_Record2, Image_Record3};
    frames[(frame + 2) % 3]->hide();
    frames[frame]->show();
}

void ageChannelRows(TForm_Main& form)
{
    if (replaying(form))
        ageReplayChannels(form, form.session().viewSeconds());
    else
        form.session().ageChannels(1);
}

void ageReplayChannels(TForm_Main& form, double fileSeconds)
{
    ReplayControls* replay = form.replayControls();
    if (!replay || !replay->device())
        return;
    if (const int passes = replay->aging().passesDue(fileSeconds))
        form.session().ageChannels(passes);
}

void runPollingTick(TForm_Main& form)
{
    // A decoder may open a modal box inside the tick; its message loop must not
    // run another tick into pollPort.
    TickCounters& tick = form.session().tick();
    if (tick.running)
        return;
    // The transfer reads the port itself and waits for its replies.
    if (form.almanacTransfer().running())
        return;
    tick.running = true;

    // A device pulled out is noticed here; when it comes back the start-up
    // sequence takes over from this tick.
    if (watchPort(form.session().link()) == PortChange::Reopened) {
        tick.running = false;
        return;
    }
    form.latchTrafficLamps(tick);
    sendStartupQuery(form.port(), tick.startupCountdown);
    animateRecording(form, tick.recordBlink);
    pollPort(form.port(), [&form](const ReportPacket& packet) { dispatchReport(form, packet); });
    ReceiverSession& session = form.session();
    // After pollPort, so that what this tick's reports changed is in place before the proof and
    // the profile job are checked.
    checkPortProof(session.link(), session.viewSeconds());
    form.profileJob().check(session.viewSeconds());
    showDataAge(form);
    runRotationSlot(form, tick.pollSlot);
    markOldTrackingRows(form.application());

    tick.running = false;
}
