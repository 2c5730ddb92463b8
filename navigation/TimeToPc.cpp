#include "navigation/TimeToPc.h"

#include "navigation/BuildDate.h"
#include "navigation/PcClock.h"
#include "platform/Dialogs.h"

bool timeToPcRequested = false;

void applyGpsTimeToPc(double lastGpsSeconds, float gpsUtcOffset)
{
    const TimeToPcStep step = timeToPcStep(lastGpsSeconds, gpsUtcOffset, buildGpsDay());
    switch (step.kind) {
    case TimeToPcStep::NoGpsTime:
        dialogs().message(QLatin1String(cantSetTimeText), QLatin1String(noGpsTimeCaption));
        return;
    case TimeToPcStep::BeforeBuildDate:
        dialogs().message(QLatin1String(cantSetTimeText), QLatin1String(beforeBuildDateCaption));
        return;
    case TimeToPcStep::SetClock:
        if (setPcClock(step.seconds, systemClock()))
            dialogs().message(QLatin1String(cantSetTimeText), QLatin1String(timeSetFailureCaption));
        return;
    }
}
