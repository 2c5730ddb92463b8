#include "app/DataAgeDisplay.h"

#include <QGroupBox>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/EventLog.h"
#include "app/MainWindow.h"
#include "app/ViewClock.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "views/DataAge.h"

namespace {

constexpr double never = std::numeric_limits<double>::quiet_NaN();
// When the last report came, or when the port was first seen open since.
double heardAt = never;
bool markedStale = false;
// The last report before a silence, for the log when reports come back.
double silentFrom = never;

void markPanels(TForm_Main& form, bool stale)
{
    QWidget* groups[] = {form.GroupBox_Time, form.GroupBox_Velocity, form.GroupBox_DeltaPos, form.GroupBox_Position,
                         form.GroupBox_Status, form.GroupBox_Levels, form.GroupBox_DOP};
    for (QWidget* group : groups)
        for (Panel* panel : group->findChildren<Panel*>())
            panel->setStale(stale);
    markedStale = stale;
}

QString secondsText(double seconds)
{
    char digits[24];
    const long whole = seconds > 0 ? long(std::min(seconds, 1e9)) : 0;
    const char* end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    return QString::fromLatin1(digits, qsizetype(end - digits)) + QStringLiteral(" s");
}

void logSilence(bool stale, double now)
{
    if (stale) {
        silentFrom = heardAt;
        logEvent(QStringLiteral("No reports from the receiver for ") + secondsText(now - heardAt));
    } else if (!std::isnan(silentFrom) && !std::isnan(heardAt)) {
        // Back: the silence lasted from the last report before it to this one.
        logEvent(QStringLiteral("Reports again after ") + secondsText(heardAt - silentFrom));
    }
    silentFrom = stale ? silentFrom : never;
}

} // namespace

void noteReportArrived(double now)
{
    heardAt = now;
}

void showDataAge(TForm_Main& form)
{
    const bool open = serialPort.handle && serialPort.handle->isOpen();
    const double now = viewSeconds();
    if (!open)
        heardAt = never;
    else if (std::isnan(heardAt))
        heardAt = now;
    const bool stale = open && isStale(heardAt, now);
    if (stale) {
        std::array<char, 32> room;
        const std::string_view text = noDataText(now - heardAt, room);
        form.Panel_DataAge->setCaption(QString::fromLatin1(text.data(), qsizetype(text.size())));
    } else {
        form.Panel_DataAge->setCaption(QString());
    }
    if (stale != markedStale) {
        markPanels(form, stale);
        logSilence(stale, now);
    }
}

void resetDataAge()
{
    heardAt = never;
    markedStale = false;
    silentFrom = never;
}
