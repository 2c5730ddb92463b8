/*
 * Turns a named colour into a QColor, with clWindowText as black.
 */
#pragma once

#include <QColor>

#include "platform/ColorNames.h"

inline QColor toQColor(TColor c)
{
    if (c == clWindowText)
        return QColor(Qt::black);
    return QColor::fromRgb(static_cast<QRgb>(c));
}
