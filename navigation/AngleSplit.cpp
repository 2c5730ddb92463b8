#include "navigation/AngleSplit.h"

namespace {

template <typename Degrees>
AngleSplit split(Degrees degrees, char positiveLetter, char negativeLetter)
{
    AngleSplit s;
    s.letter = positiveLetter;
    if (degrees < 0) {
        s.letter = negativeLetter;
        degrees = -degrees;
    }
    // Only a corrupt report carries an angle beyond the 16-bit range or a
    // NaN; holding those at 32767 and 0 keeps the conversion defined.
    Degrees clamped = degrees;
    if (!(clamped < Degrees(32767)))
        clamped = (clamped == clamped) ? Degrees(32767) : Degrees(0);
    s.wholeDegrees = int16_t(clamped);
    s.minutes = float((degrees - Degrees(s.wholeDegrees)) * Degrees(60));
    return s;
}

} // namespace

AngleSplit splitAngle(double radians, char positiveLetter, char negativeLetter, Precision precision)
{
    if (precision == Precision::Single)
        return split(float(radians * degreesPerRadian), positiveLetter, negativeLetter);
    return split(radians * degreesPerRadian, positiveLetter, negativeLetter);
}
