#include "navigation/PositionView.h"

#include "platform/NumberText.h"

#include "navigation/AngleSplit.h"

namespace {

template <std::size_t N>
void format2(std::array<char, N>& out, double value)
{
    NumberText(out).fixed(value, 2);
}

template <std::size_t N>
void formatLetter(std::array<char, N>& out, char letter)
{
    NumberText(out).letter(letter);
}

template <std::size_t N>
void formatDegrees(std::array<char, N>& out, int16_t wholeDegrees)
{
    NumberText(out).integer(wholeDegrees).letter(degreeSign);
}

template <std::size_t N>
void formatMinutes(std::array<char, N>& out, float minutes)
{
    NumberText(out).fixed(double(minutes), 5).letter('\'');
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
    NumberText(v.altitude).fixed(position.altitude, 1);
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
