/*
 * Carries out the decision that timeToPcStep makes about setting the PC's clock. Four outcomes end
 * in a message box; the fifth asks the user and then sets the clock, with the time spent on the
 * question added.
 */
#include "navigation/TimeToPc.h"

#include "navigation/BuildDate.h"
#include "navigation/PcClock.h"
#include "platform/Dialogs.h"

namespace {

void cantSetTime(const char* caption)
{
    dialogs().message(QLatin1String(cantSetTimeText), QLatin1String(caption));
}

// Seconds between two readings of the clock, with their milliseconds.
double secondsBetween(const UtcTime& from, const UtcTime& to)
{
    // The milliseconds are added apart from the whole seconds: from 10.900 to 12.100 gives 1.2.
    return gpsSecondsOfUtc(to) + to.millisecond / 1000.0 - gpsSecondsOfUtc(from) - from.millisecond / 1000.0;
}

} // namespace

void applyGpsTimeToPc(double lastGpsSeconds, float gpsUtcOffset, bool positionFix)
{
    const TimeToPcStep step = timeToPcStep(lastGpsSeconds, gpsUtcOffset, buildGpsDay(), positionFix);
    switch (step.kind) {
    case TimeToPcStep::NoGpsTime: cantSetTime(noGpsTimeCaption); return;
    case TimeToPcStep::NoPositionFix: cantSetTime(noPositionFixCaption); return;
    case TimeToPcStep::BeforeBuildDate: cantSetTime(beforeBuildDateCaption); return;
    case TimeToPcStep::OffsetOutOfRange: cantSetTime(offsetOutOfRangeCaption); return;
    case TimeToPcStep::SetClock: break;
    }
    SystemClock& clock = systemClock();
    // One reading serves both the question's text and the start of the wait, so the two times
    // shown belong together.
    const UtcTime asked = clock.now();
    const std::string question = clockQuestionText(step.seconds, asked);
    if (!dialogs().askYesNo(QString::fromStdString(question), QLatin1String(clockQuestionCaption)))
        return;
    // The GPS time went on while the question was open; the PC's clock
    // measures by how much.
    const double waited = secondsBetween(asked, clock.now());
    // If the PC's clock was set back while the box was open, the wait comes out negative and is
    // counted as zero.
    if (setPcClock(step.seconds + (waited > 0 ? waited : 0.0), clock))
        cantSetTime(timeSetFailureCaption);
}
