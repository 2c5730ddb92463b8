#include "app/DataAgeDisplay.h"

#include <QGroupBox>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/EventLog.h"
#include "app/MainWindow.h"
#include "app/ViewClock.h"
#include "link/PortWatch.h"
#include "session/ReceiverSession.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "views/DataAge.h"

namespace {

constexpr uint32_t bit(DataGroup group)
{
    return uint32_t(1) << unsigned(group);
}

// The time of fix is written with every position, as is the delta from the
// start point; the week and date come with the GPS time.
constexpr uint32_t positionGroups = bit(DataGroup::Time) | bit(DataGroup::Position) | bit(DataGroup::Delta);

QGroupBox* groupBox(TForm_Main& form, DataGroup group)
{
    switch (group) {
    case DataGroup::Time: return form.GroupBox_Time;
    case DataGroup::Velocity: return form.GroupBox_Velocity;
    case DataGroup::Delta: return form.GroupBox_DeltaPos;
    case DataGroup::Position: return form.GroupBox_Position;
    case DataGroup::Status: return form.GroupBox_Status;
    case DataGroup::Satellites: return form.GroupBox_Levels;
    case DataGroup::Dop: return form.GroupBox_DOP;
    }
    return nullptr;
}

void markGroup(TForm_Main& form, DataGroup group, bool stale)
{
    int8_t& marked = form.dataAge.groupMarked[std::size_t(group)];
    if (marked == int8_t(stale))
        return;
    for (Panel* panel : groupBox(form, group)->findChildren<Panel*>())
        panel->setStale(stale);
    marked = int8_t(stale);
}

QString secondsText(double seconds)
{
    char digits[24];
    const long whole = seconds > 0 ? long(std::min(seconds, 1e9)) : 0;
    const char* end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    return QString::fromLatin1(digits, qsizetype(end - digits)) + QStringLiteral(" s");
}

void logSilence(DataAgeState& age, bool stale, double now)
{
    if (stale) {
        age.silentFrom = age.heardAt;
        logEvent(QStringLiteral("No reports from the receiver for ") + secondsText(now - age.heardAt));
    } else if (!std::isnan(age.silentFrom) && !std::isnan(age.heardAt)) {
        // Back: the silence lasted from the last report before it to this one.
        logEvent(QStringLiteral("Reports again after ") + secondsText(age.heardAt - age.silentFrom));
    }
    age.silentFrom = stale ? age.silentFrom : DataAgeState::never;
}

} // namespace

uint32_t groupsKeptCurrentBy(int reportId)
{
    switch (reportId) {
    case 0x41: return bit(DataGroup::Time);
    case 0x42:
    case 0x4A:
    case 0x83:
    case 0x84: return positionGroups;
    case 0x43:
    case 0x56: return bit(DataGroup::Velocity);
    case 0x46:
    case 0x4B:
    case 0x82: return bit(DataGroup::Status);
    case 0x5C: return bit(DataGroup::Satellites);
    case 0x6D: return bit(DataGroup::Status) | bit(DataGroup::Dop); // the mode and the DOPs
    default: return 0;
    }
}

void noteReportArrived(TForm_Main& form, int reportId, bool decoded, double now)
{
    DataAgeState& age = form.dataAge;
    age.heardAt = now;
    if (!decoded)
        return;
    const uint32_t groups = groupsKeptCurrentBy(reportId);
    for (int g = 0; g < dataGroupCount; ++g)
        if (groups & (uint32_t(1) << g))
            age.groupHeardAt[std::size_t(g)] = now;
}

void showDataAge(TForm_Main& form)
{
    DataAgeState& age = form.dataAge;
    const SerialPort& port = form.port();
    const bool open = port.handle && port.handle->isOpen();
    const double now = viewSeconds();
    if (!open) {
        age.heardAt = DataAgeState::never;
    } else if (std::isnan(age.heardAt)) {
        // Counted from when the port was first seen open: a group that has
        // had no report since is as old as that.
        age.heardAt = now;
        for (double& heard : age.groupHeardAt)
            if (std::isnan(heard))
                heard = now;
    }
    const bool stale = open && isStale(age.heardAt, now);
    if (stale) {
        std::array<char, 32> room;
        const std::string_view text = noDataText(now - age.heardAt, room);
        form.Panel_DataAge->setCaption(QString::fromLatin1(text.data(), qsizetype(text.size())));
    } else {
        form.Panel_DataAge->setCaption(QString());
    }
    if (stale != age.silent) {
        age.silent = stale;
        logSilence(age, stale, now);
    }
    // A port that is lost brings nothing: whatever it brought is old.
    for (int g = 0; g < dataGroupCount; ++g)
        markGroup(form, DataGroup(g),
                  form.session().link().watch.lost || (open && isStale(age.groupHeardAt[std::size_t(g)], now)));
}

void resetDataAge()
{
    if (Form_Main)
        Form_Main->dataAge = DataAgeState{};
}
