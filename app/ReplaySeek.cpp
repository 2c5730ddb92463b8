#include "app/ReplaySeek.h"

#include "app/DataAgeDisplay.h"
#include "app/DisplayReset.h"
#include "app/MainWindow.h"
#include "app/ReportDisplay.h"
#include "app/Views.h"
#include "protocol/Framing.h"
#include "replay/ReplayDevice.h"
#include "reports/LastShown.h"
#include "reports/ReportTable.h"
#include "reports/StreamDecoder.h"
#include "reports/TrackingReports.h"
#include "tracking/ChannelAging.h"

namespace {

// Large; one is enough.
ReportOutput decoded;

// Channel aging as the replay runs it, a pass a second of the file's time.
void reachAging(AgingPace& aging, double due, LastShown& last)
{
    for (int passes = aging.passesDue(due); passes > 0; --passes) {
        ageChannels(reportState, decoded);
        last.take(decoded);
        ageViews(viewData, reportState.channelAging);
    }
}

} // namespace

uint64_t seekReplay(ReplayDevice& device, uint64_t target, AgingPace& aging)
{
    resetDisplays(Form_Main->port().flags);
    LastShown last;
    StreamDecoder decoder;
    aging.restart();
    const uint64_t at = device.seek(target, [&](const uint8_t* bytes, std::size_t count, double due) {
        reachAging(aging, due, last);
        decoder.feed(bytes, count, [&](uint64_t, int id, const uint8_t* payload, int length) {
            decodeReport(reportState, id, payload, length, decoded);
            last.take(decoded);
            feedViews(viewData, id, payload, length, due);
            if (Form_Main)
                noteReportArrived(*Form_Main, id, decoded.status == ReportStatus::Decoded, due);
        });
    });
    // The link reads on from there with the assembler as the decoder left
    // it: a frame the seam cuts is finished, not lost.
    SerialPort& port = Form_Main->port();
    port.assembler = decoder.assembler();
    port.bytesRemaining = 0;
    port.readCursor = 0;
    port.flags.detectResult = reportState.detectResult;
    last.forEach([](Window window, Effect effect, std::string_view control, int32_t value, std::string_view text) {
        showItem(window, effect, control, value, text, windowControls);
    });
    if (Form_Main) {
        refreshViews(Form_Main->application());
        markOldTrackingRows(Form_Main->application());
    }
    if (Form_Main)
        showDataAge(*Form_Main);
    return at;
}
