/*
 * Puts received times into panel captions. showGpsTime also stores the time in lastGpsSeconds,
 * from which showGpsDate can fill a panel later without a new report. A short payload changes
 * nothing, and a pending request to set the PC's clock stays pending.
 */
#include "navigation/TimeDisplay.h"

#include "app/MainWindow.h"
#include "navigation/TimeReport.h"
#include "navigation/TimeTexts.h"
#include "navigation/TimeToPc.h"
#include "platform/Panel.h"

double lastGpsSeconds = 0.0;

void showGpsTime(const uint8_t* payload, int length)
{
    const std::optional<GpsTime> time = parseGpsTime(payload, length);
    if (!time)
        return;
    Form_Main->Panel_Week->setCaption(QString::fromLatin1(gpsWeekText(time->week).data()));
    // Must come before showGpsDate, which reads this variable and would otherwise show the
    // previous report's date.
    lastGpsSeconds = gpsSeconds(*time);
    showGpsDate(Form_Main->Panel_Date);
    if (timeToPcRequested) {
        applyGpsTimeToPc(time->gpsUtcOffset);
        // Used up whatever came of it; nothing is retried.
        timeToPcRequested = false;
    }
}

void showTimeOfWeek(float secondsOfWeek, Panel* panel)
{
    panel->setCaption(QString::fromLatin1(timeOfWeekText(secondsOfWeek).data()));
}

void showGpsDate(Panel* panel)
{
    panel->setCaption(QString::fromLatin1(gpsDateText(lastGpsSeconds).data()));
}
