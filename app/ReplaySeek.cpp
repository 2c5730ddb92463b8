#include "app/ReplaySeek.h"

#include "app/DataAgeDisplay.h"
#include "app/DisplayReset.h"
#include "app/MainWindow.h"
#include "app/ReportDisplay.h"
#include "app/Views.h"
#include "protocol/Framing.h"
#include "session/ReceiverSession.h"
#include "replay/ReplayDevice.h"
#include "reports/LastShown.h"
#include "reports/ReportTable.h"
#include "reports/StreamDecoder.h"
#include "reports/TrackingReports.h"
#include "tracking/ChannelAging.h"

#include <memory>

namespace {

// Channel aging as the replay runs it, a pass a second of the file's time.
void reachAging(ReceiverSession& session, AgingPace& aging, double due, ReportOutput& decoded, LastShown& last)
{
    for (int passes = aging.passesDue(due); passes > 0; --passes) {
        ageChannels(session.reportState(), decoded);
        last.take(decoded);
        ageViews(session.viewData(), session.reportState().channelAging);
    }
}

} // namespace

uint64_t seekReplay(TForm_Main& form, ReplayDevice& device, uint64_t target, AgingPace& aging)
{
    ReceiverSession& session = form.session();
    resetDisplays(form);
    // Large: on the heap, once a seek.
    const auto decoded = std::make_unique<ReportOutput>();
    LastShown last;
    StreamDecoder decoder;
    aging.restart();
    const uint64_t at = device.seek(target, [&](const uint8_t* bytes, std::size_t count, double due) {
        reachAging(session, aging, due, *decoded, last);
        decoder.feed(bytes, count, [&](uint64_t, int id, const uint8_t* payload, int length) {
            decodeReport(session.reportState(), id, payload, length, *decoded);
            last.take(*decoded);
            feedViews(session.viewData(), decoded->parsed, due);
            noteReportArrived(session.dataAge(), id, decoded->status == ReportStatus::Decoded, due);
        });
    });
    // The link reads on from there with the assembler as the decoder left
    // it: a frame the seam cuts is finished, not lost.
    SerialPort& port = session.port();
    port.assembler = decoder.assembler();
    port.bytesRemaining = 0;
    port.readCursor = 0;
    port.flags.detectResult = session.reportState().detectResult;
    last.forEach([&form](Window window, Effect effect, std::string_view control, int32_t value, std::string_view text) {
        showItem(window, effect, control, value, text, form.controls());
    });
    refreshViews(form.application());
    markOldTrackingRows(form.application());
    showDataAge(form);
    return at;
}
