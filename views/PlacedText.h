#pragma once

#include <QRectF>
#include <QString>

// A text as a plot draws it: where, as wide as it is, and what. Tests see
// the same places the painting uses.
struct PlacedText {
    QRectF place;
    QString text;
};
