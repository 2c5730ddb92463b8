/*
 * Paints two small pixmaps with QPainter and returns them by value. Shapes are painted back to
 * front, so the order of the calls decides what covers what. Pen, brush and transform stay in
 * force until they are set again, so moving a block also changes the look of those after it.
 */
#include "app/Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap recordPicture(int frame)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap holds undefined pixels; without this the corners around the reel would show
    // them.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6, 6, 4, 4));
    // Three spokes 120 degrees apart, turned 40 degrees more in each frame.
    p.translate(8, 8);
    // Frame 3 would stand at 120 degrees, which looks like frame 0, so three frames close the
    // loop.
    p.rotate(40.0 * frame);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(0, -2.5), QPointF(0, -5.5));
        p.rotate(120);
    }
    return pixmap;
}

QPixmap aboutPicture()
{
    const int w = 96, h = 96;
    QPixmap pixmap(w, h);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(10, 20, 60));
    sky.setColorAt(0.75, QColor(40, 80, 150));
    sky.setColorAt(1.0, QColor(90, 130, 190));
    p.fillRect(pixmap.rect(), sky);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 180));
    for (QPointF star : {QPointF(10, 12), QPointF(30, 6), QPointF(52, 18), QPointF(84, 40), QPointF(14, 44), QPointF(40, 34)})
        p.drawEllipse(star, 0.9, 0.9);

    // Ground.
    p.setBrush(QColor(50, 90, 50));
    p.drawRect(QRectF(0, 80, w, 16));

    // The satellite: a body with two panels, tilted.
    p.save();
    p.translate(68, 20);
    p.rotate(-25);
    p.setPen(QPen(QColor(20, 20, 20), 0.8));
    p.setBrush(QColor(40, 70, 170));
    p.drawRect(QRectF(-22, -4, 14, 8));
    p.drawRect(QRectF(8, -4, 14, 8));
    p.setPen(QPen(QColor(150, 170, 220), 0.6));
    for (double x : {-18.5, -15.0, -11.5, 11.5, 15.0, 18.5})
        p.drawLine(QPointF(x, -4), QPointF(x, 4));
    p.setPen(QPen(QColor(20, 20, 20), 0.8));
    p.drawLine(QPointF(-8, 0), QPointF(-5, 0));
    p.drawLine(QPointF(5, 0), QPointF(8, 0));
    p.setBrush(QColor(210, 180, 90));
    p.drawRect(QRectF(-5, -5, 10, 10));
    p.restore();

    // Signal arcs on the way down.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 220, 120), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double r = 8 + 7 * i;
        // Qt counts arcs in sixteenths of a degree, counterclockwise from three o'clock: 200 to
        // 240 degrees faces down and left, towards the receiver. The radii are 8, 15 and 22.
        p.drawArc(QRectF(58 - r, 30 - r, 2 * r, 2 * r), 200 * 16, 40 * 16);
    }

    // The receiver: a box with a display on the ground and its antenna.
    p.setPen(QPen(QColor(20, 20, 20), 0.8));
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(QRectF(10, 68, 30, 16), 2, 2);
    p.setBrush(QColor(60, 200, 80));
    p.drawRect(QRectF(14, 71, 16, 6));
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(35, 76), 1.6, 1.6);
    p.setPen(QPen(QColor(20, 20, 20), 1.2));
    p.drawLine(QPointF(25, 68), QPointF(25, 58));
    p.setBrush(QColor(230, 230, 230));
    QPainterPath dome;
    dome.moveTo(19, 58);
    // Starts at the left end, (19, 58), and sweeps clockwise over the top to (31, 58); closing the
    // path draws the flat base.
    dome.arcTo(QRectF(19, 52, 12, 12), 180, -180);
    dome.closeSubpath();
    p.drawPath(dome);
    return pixmap;
}
