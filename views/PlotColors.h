#pragma once

#include <QColor>

#include "views/SkyGeometry.h"

inline QColor toQColor(const Rgb& c)
{
    return QColor(c.r, c.g, c.b);
}

// One colour per satellite for its curve, told apart by hue.
QColor curveColor(int prn);
