#include "navigation/PositionView.h"

#include "navigation/AngleSplit.h"
#include "navigation/FixedText.h"

namespace {

template <std::size_t N>
void formatLetter(std::array<char, N>& out, char letter)
{
    out[0] = letter;
    out[1] = '\0';
}

template <std::size_t N>
void formatDegrees(std::array<char, N>& out, int16_t wholeDegrees)
{
    static_assert(N >= 8);
    char* end = fixed_text::writeInteger(out.data(), wholeDegrees);
    end[0] = degreeSign;
    end[1] = '\0';
}

template <std::size_t N>
void formatMinutes(std::array<char, N>& out, float minutes)
{
    // The quote only where it fits, as NumberText would leave it off.
    char* end = fixedText<5>(out, minutes);
    if (end < out.data() + N - 1) {
        end[0] = '\'';
        end[1] = '\0';
    }
}

} // namespace

TimeOfFixView timeOfFixView(float timeOfFix)
{
    TimeOfFixView v{};
    timeOfFixTexts(timeOfFix, v.time, v.tow);
    return v;
}

EcefPositionView ecefPositionView(const EcefPosition& position)
{
    EcefPositionView v;
    v.groupHint = position.precision == Precision::Single ? "Position: Packet 42"
                                                          : "Double Precision Position: Packet 83";
    fixedText<2>(v.x, position.x);
    fixedText<2>(v.y, position.y);
    fixedText<2>(v.z, position.z);
    timeOfFixTexts(position.timeOfFix, v.timeOfFix.time, v.timeOfFix.tow);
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
    fixedText<1>(v.altitude, position.altitude);
    timeOfFixTexts(position.timeOfFix, v.timeOfFix.time, v.timeOfFix.tow);
    return v;
}

DeltaView deltaView(DeltaOrigin& origin, double lat, double lon)
{
    const DeltaChange change = deltaPosition(origin, lat, lon);
    DeltaView v;
    fixedText<2>(v.deltaLat, change.dNorth);
    fixedText<2>(v.deltaLon, change.dEast);
    return v;
}
