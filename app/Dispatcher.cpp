#include "app/Dispatcher.h"

#include "app/MainWindow.h"
#include "app/DataAgeDisplay.h"
#include "app/FirstFixDisplay.h"
#include "app/PollingTick.h"
#include "app/ProfileSession.h"
#include "app/RecordMenu.h"
#include "app/ReportDisplay.h"
#include "app/ViewClock.h"
#include "app/Views.h"
#include "link/PortProof.h"
#include "navigation/TimeReport.h"
#include "navigation/TimeToPc.h"
#include "platform/Lamp.h"
#include "record/Recording.h"
#include "reports/ReportTable.h"
#include "session/ReceiverSession.h"

namespace {
// Reused for every packet: the receive path allocates nothing.
ReportOutput shown;
} // namespace

void dispatchReport(const ReportPacket& packet)
{
    Form_Main->Shape_RxLED->setBrushColor(clLime);
    LinkFlags& linkFlags = Form_Main->port().flags;
    const double now = viewSeconds();
    ageReplayChannels(now);
    reportState.detectResult = linkFlags.detectResult;
    decodeReport(reportState, packet.id, packet.payload, packet.length, shown);
    linkFlags.detectResult = reportState.detectResult;
    showReport(shown, windowControls);
    if (shown.status == ReportStatus::Decoded) {
        noteValidReport(Form_Main->session().link());
        noteFirstFix(*Form_Main, packet);
    }
    noteReportArrived(*Form_Main, packet.id, shown.status == ReportStatus::Decoded, now);
    feedViews(viewData, packet.id, packet.payload, packet.length, now);
    noteProfileReport(packet);
    // As it arrived: the id and the received payload, whatever its length.
    if (linkFlags.recordingOn == 1 && !recordPacket(uint8_t(packet.id), packet.payload, packet.length))
        recordingFailed(*Form_Main);
    // The first GPS time after "Down&load Time To PC" sets the PC's clock,
    // from this report's own time and offset.
    if (timeToPcRequested && shown.status == ReportStatus::Decoded && packet.id == 0x41) {
        if (const auto time = parseGpsTime(packet.payload, packet.length))
            applyGpsTimeToPc(reportState.lastGpsSeconds, time->gpsUtcOffset, doingPositionFixes(reportState));
        // Used up whatever came of it; nothing is retried.
        timeToPcRequested = false;
    }
}
