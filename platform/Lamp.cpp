/*
 * Paints a small round indicator and puts its colour into words for the accessible name, renewing
 * name and paint together when the colour changes.
 */
#include "platform/Lamp.h"

#include <QPainter>

namespace {
QString colourName(TColor c)
{
    switch (c) {
    case clLime: return QStringLiteral("green");
    case clYellow: return QStringLiteral("yellow");
    case clRed: return QStringLiteral("red");
    case clGray: return QStringLiteral("off");
    default: return QColor(toQColor(c)).name();
    }
}
} // namespace

Lamp::Lamp(QWidget* parent, TColor color)
    : QWidget(parent)
    , color_(color)
{
    setFixedSize(7, 7);
    setAccessibleName(colourName(color_));
}

void Lamp::setBrushColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    setAccessibleName(colourName(color_));
    update();
}

void Lamp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toQColor(color_));
    // Half the 1-pixel pen lies outside this rectangle, so the ring spans 0 to 7 and fits the
    // fixed size exactly.
    painter.drawEllipse(QRectF(0.5, 0.5, 6, 6));
}
