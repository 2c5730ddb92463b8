#include "navigation/PositionView.h"

#include <cstdio>

#include "navigation/AngleSplit.h"

namespace {

template <std::size_t N>
void format2(std::array<char, N>& out, double value)
{
    std::snprintf(out.data(), out.size(), "%.2f", value);
}

template <std::size_t N>
void formatLetter(std::array<char, N>& out, char letter)
{
    std::snprintf(out.data(), out.size(), "%c", letter);
}

template <std::size_t N>
void formatDegrees(std::array<char, N>& out, int16_t wholeDegrees)
{
    std::snprintf(out.data(), out.size(), "%d%c", int(wholeDegrees), degreeSign);
}

template <std::size_t N>
void formatMinutes(std::array<char, N>& out, float minutes)
{
    std::snprintf(out.data(), out.size(), "%.5f'", double(minutes));
}

} // namespace

TimeOfFixView timeOfFixView(float timeOfFix)
{
    return TimeOfFixView{timeOfWeekText(timeOfFix), timeOfFixText(timeOfFix)};
}

EcefPositionView ecefPositionView(const EcefPosition& position)
{
    EcefPositionView v;
    v.groupHint = position.precision == Precision::Single ? "Position: Packet 42"
                                                          : "Double Precision Position: Packet 83";
    format2(v.x, position.x);
    format2(v.y, position.y);
    format2(v.z, position.z);
    v.timeOfFix = timeOfFixView(position.timeOfFix);
    return v;
}

LlaPositionView llaPositionView(const LlaPosition& position)
{
    LlaPositionView v;
    v.groupHint = position.precision == Precision::Single ? "Position: Packet 4A"
                                                          : "Double Precision Position: Packet 84";
    const AngleSplit lat = splitAngle(position.latitude, 'N', 'S', position.precision);
    const AngleSplit lon = splitAngle(position.longitude, 'E', 'W', position.precision);
    formatLetter(v.northSouth, lat.letter);
    formatDegrees(v.latDeg, lat.wholeDegrees);
    formatMinutes(v.latMin, lat.minutes);
    formatLetter(v.eastWest, lon.letter);
    formatDegrees(v.lonDeg, lon.wholeDegrees);
    formatMinutes(v.lonMin, lon.minutes);
    std::snprintf(v.altitude.data(), v.altitude.size(), "%.1f", position.altitude);
    v.timeOfFix = timeOfFixView(position.timeOfFix);
    return v;
}

DeltaView deltaView(DeltaOrigin& origin, double lat, double lon)
{
    const DeltaChange change = deltaPosition(origin, lat, lon);
    DeltaView v;
    format2(v.deltaLat, change.dNorth);
    format2(v.deltaLon, change.dEast);
    return v;
}
