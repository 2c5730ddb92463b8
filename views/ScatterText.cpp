/*
 * Formats the statistics of a set of fixes, and the reference of their heights, as ready lines of
 * text. Nothing is kept between calls, and each line carries its own label, so a window can show
 * it as it is.
 */
#include "views/ScatterText.h"

#include <cmath>
#include <numbers>

#include "config/DatumReport.h"
#include "views/FigureText.h"

namespace {

std::string degrees(double radians, char positive, char negative)
{
    // The sign becomes the letter and the figure is written without it: a latitude of -0.5 rad
    // reads "28.647890° S". Zero takes the positive letter.
    const double d = radians * 180.0 / std::numbers::pi;
    return fixedText(std::fabs(d), 6) + "° " + (d < 0 ? negative : positive);
}

std::string metres(double value)
{
    return fixedText(value, 2) + " m";
}

} // namespace

ScatterTexts scatterTexts(const ScatterStatistics& s)
{
    ScatterTexts t;
    t.count = std::to_string(s.count) + (s.count == 1 ? " fix" : " fixes");
    // With no fixes the statistics hold zeros, which would read as a perfect result, so dashes are
    // written instead.
    if (s.count == 0) {
        t.mean = "Mean: none yet";
        t.sdEast = "Std. dev. east: -";
        t.sdNorth = "Std. dev. north: -";
        t.sdUp = "Std. dev. up: -";
        t.cep50 = "CEP 50 %: -";
        t.cep95 = "CEP 95 %: -";
        return t;
    }
    t.mean = "Mean: " + degrees(s.mean.latitude, 'N', 'S') + "  " + degrees(s.mean.longitude, 'E', 'W') + "  "
             + fixedText(s.mean.altitude, 1) + " m";
    t.sdEast = "Std. dev. east: " + metres(s.sdEast);
    t.sdNorth = "Std. dev. north: " + metres(s.sdNorth);
    t.sdUp = "Std. dev. up: " + metres(s.sdUp);
    t.cep50 = "CEP 50 %: " + metres(s.cep50);
    t.cep95 = "CEP 95 %: " + metres(s.cep95);
    return t;
}

std::string heightReferenceText(const HeightReference& reference)
{
    // Positions from XYZ settle the wording alone; the reported height reference and datum are not
    // looked at.
    if (reference.fromXyz)
        return "Heights above the WGS-84 ellipsoid, from XYZ positions";
    std::string text;
    switch (reference.height) {
    case HeightReference::Height::Ellipsoid: text = "Heights above the ellipsoid (HAE)"; break;
    case HeightReference::Height::SeaLevel: text = "Heights above mean sea level (MSL)"; break;
    case HeightReference::Height::Unknown: text = "Heights in a reference not reported yet"; break;
    }
    // A negative datum adds nothing to the text. One without a name is given by its number.
    if (reference.datum >= 0) {
        const std::string name = datumNameText(uint16_t(reference.datum));
        text += ", datum " + (name.empty() ? "number " + std::to_string(reference.datum) : name);
    }
    return text;
}
