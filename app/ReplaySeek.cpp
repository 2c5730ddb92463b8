#include "app/ReplaySeek.h"

#include <algorithm>
#include <cmath>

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

namespace {

// Large; one is enough.
ReportOutput decoded;

// The channel-aging pass runs once a second of the file's time, as it does
// once a tick-second at the replay's own speed. More passes than a
// countdown holds change nothing more.
class FileAging {
public:
    void reach(double due, LastShown& last)
    {
        if (std::isnan(next_))
            next_ = due + 1;
        next_ = std::max(next_, due - double(ChannelAging::reloadValue + 1));
        for (; next_ <= due; next_ += 1) {
            ageChannels(reportState, decoded);
            last.take(decoded);
            ageViews(viewData, reportState.channelAging);
        }
    }

private:
    double next_ = std::nan("");
};

} // namespace

uint64_t seekReplay(ReplayDevice& device, uint64_t target)
{
    resetDisplays();
    LastShown last;
    StreamDecoder decoder;
    FileAging aging;
    const uint64_t at = device.seek(target, [&](const uint8_t* bytes, std::size_t count, double due) {
        aging.reach(due, last);
        decoder.feed(bytes, count, [&](uint64_t, int id, const uint8_t* payload, int length) {
            decodeReport(reportState, id, payload, length, decoded);
            last.take(decoded);
            feedViews(viewData, id, payload, length, due);
            noteReportArrived(due);
        });
    });
    // The link reads on from there with the assembler as the decoder left
    // it: a frame the seam cuts is finished, not lost.
    serialPort.assembler = decoder.assembler();
    serialPort.bytesRemaining = 0;
    serialPort.readCursor = 0;
    linkFlags.detectResult = reportState.detectResult;
    last.forEach([](Window window, Effect effect, std::string_view control, int32_t value, std::string_view text) {
        showItem(window, effect, control, value, text, windowControls);
    });
    refreshViews();
    markOldTrackingRows();
    if (Form_Main)
        showDataAge(*Form_Main);
    return at;
}
