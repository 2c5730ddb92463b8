/*
 * Measures the wait from a receiver reset to the first fix, and shows it in the status strip. The
 * file-wide `timing` links the calls: startFirstFix begins a wait, noteFirstFix checks reports
 * against it, and resetFirstFix clears it, the last cold reset included.
 */
#include "app/FirstFixDisplay.h"

#include "app/EventLog.h"
#include "app/MainWindow.h"
#include "app/ViewClock.h"
#include "platform/Panel.h"

namespace {

FirstFixTiming timing;

QString textOf(const FirstFixText& text)
{
    return QString::fromLatin1(text.data());
}

} // namespace

void startFirstFix(TForm_Main& form, ResetKind kind)
{
    startFirstFixTiming(timing, kind, viewSeconds());
    // The reset itself is logged as it goes out, as every command is.
    form.Panel_FirstFix->setCaption(textOf(waitingForFixText(kind)));
}

void noteFirstFix(TForm_Main& form, const ReportPacket& packet)
{
    // The length is tested before payload[0] is read below.
    if (!timing.waiting || packet.id != 0x6D || packet.length < 1)
        return;
    const auto seconds = noteSatelliteSelection(timing, packet.payload[0], viewSeconds());
    if (!seconds)
        return;
    const QString text = textOf(firstFixText(timing.kind, *seconds));
    form.Panel_FirstFix->setCaption(text);
    logEvent(text);
}

std::optional<double> secondsSinceColdReset()
{
    if (!timing.lastColdReset)
        return std::nullopt;
    return viewSeconds() - *timing.lastColdReset;
}

void resetFirstFix()
{
    timing = FirstFixTiming{};
}
