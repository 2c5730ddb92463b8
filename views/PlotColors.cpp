#include "views/PlotColors.h"

QColor curveColor(int prn)
{
    // Steps of the golden angle keep neighbouring PRNs far apart in hue.
    const int hue = int((prn * 137.508)) % 360;
    return QColor::fromHsv(hue, 200, 190);
}
