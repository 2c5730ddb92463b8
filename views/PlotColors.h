#pragma once

#include <QColor>
#include <QPen>

#include "views/SkyGeometry.h"

inline QColor toQColor(const Rgb& c)
{
    return QColor(c.r, c.g, c.b);
}

// One colour per satellite for its curve, told apart by hue.
QColor curveColor(int prn);

// A line one pixel wide at any scale: the painter draws these the quick way,
// and the plots are drawn again every second.
inline QPen hairline(const QColor& colour, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, 1.0, style);
    pen.setCosmetic(true);
    return pen;
}
