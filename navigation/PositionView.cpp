/*
 * Turns parsed position reports into the texts the main form shows, without touching a widget.
 * Small templates write into fixed arrays whose sizes come from the view structs. Captions and
 * labels are the structs' defaults; the code here adds the hint, the numbers and the time.
 * deltaView differs from the rest in that it may change the start point it is given.
 */
#include "navigation/PositionView.h"

#include "navigation/AngleSplit.h"
#include "platform/NumberText.h"

namespace {

// Needs room for two characters, the letter and its terminator.
template <std::size_t N>
void formatLetter(std::array<char, N>& out, char letter)
{
    out[0] = letter;
    out[1] = '\0';
}

template <std::size_t N>
void formatFixed(std::array<char, N>& out, double value, int precision)
{
    NumberText(out).fixed(value, precision);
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
    // String literals outlive the view, so a string_view may point at them.
    v.groupHint = position.precision == Precision::Single ? "Position: Packet 42"
                                                          : "Double Precision Position: Packet 83";
    // The widest text, the largest negative double, takes a sign, 309 digits, a point and 2
    // decimals: 313 characters of the 320.
    formatFixed(v.x, position.x, 2);
    formatFixed(v.y, position.y, 2);
    formatFixed(v.z, position.z, 2);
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
    formatFixed(v.altitude, position.altitude, 1);
    v.timeOfFix = timeOfFixView(position.timeOfFix);
    return v;
}

DeltaView deltaView(DeltaOrigin& origin, double lat, double lon)
{
    const DeltaChange change = deltaPosition(origin, lat, lon);
    DeltaView v;
    // The fields are named after the angles but hold metres: north goes to deltaLat, east to
    // deltaLon.
    formatFixed(v.deltaLat, change.dNorth, 2);
    formatFixed(v.deltaLon, change.dEast, 2);
    return v;
}
