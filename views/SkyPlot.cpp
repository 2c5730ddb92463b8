/*
 * Draws the sky's backdrop and lays one child widget per channel over it. The marks are made once
 * and then only moved, filled or hidden, so a mark's index stays its channel's. Both refresh() and
 * a resize end in placeMarks(), while paintEvent() draws just the disc, rings and letters. Marks
 * and backdrop agree because both take their scale from centre() and radius().
 */
#include "views/SkyPlot.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "views/PlotColors.h"
#include "views/SatelliteMark.h"
#include "views/SkyGeometry.h"
#include "views/ViewData.h"

SkyPlot::SkyPlot(const ViewData& data, QWidget* parent)
    : QWidget(parent), data_(data)
{
    setObjectName(QStringLiteral("SkyPlot"));
    setAccessibleName(QStringLiteral("Sky plot"));
    setMinimumSize(200, 200);
    for (std::size_t c = 0; c < marks_.size(); ++c) {
        marks_[c] = new SatelliteMark(this);
        marks_[c]->setObjectName(QStringLiteral("SatelliteMark%1").arg(c + 1));
        marks_[c]->hide();
    }
}

QPointF SkyPlot::centre() const
{
    // QRect's own center() is in whole pixels: for a width of 200 it gives 99, this gives 100.
    return QRectF(rect()).center();
}

double SkyPlot::radius() const
{
    // Room outside the rim for the compass letters.
    const double letters = fontMetrics().height() + 4;
    // The floor of 10 keeps the radius positive when a large font leaves no room.
    return std::max(10.0, std::min(width(), height()) / 2.0 - letters);
}

void SkyPlot::refresh(double now)
{
    // Kept because a resize places the marks again without being given a time.
    now_ = now;
    placeMarks();
}

void SkyPlot::resizeEvent(QResizeEvent*)
{
    placeMarks();
}

void SkyPlot::placeMarks()
{
    const double r = radius();
    // Marks grow with the plot within 18 to 40 pixels: a radius of 160 gives 24.
    const int size = std::clamp(int(r / 6.5), 18, 40);
    const QPointF c = centre();
    for (std::size_t ch = 0; ch < marks_.size(); ++ch) {
        SatelliteMark* mark = marks_[ch];
        const auto& s = data_.sky.channels()[ch];
        // Empty both for a channel without a satellite and for angles that are not finite; either
        // way the mark is hidden.
        const auto at = s ? skyPoint(s->azimuthDegrees, s->elevationDegrees) : std::nullopt;
        if (!at) {
            mark->hide();
            continue;
        }
        mark->resize(size, size);
        // Plot y points north but widget y points down, so y is subtracted. Half the size centres
        // the mark on its point, and 0.5 rounds to the nearest pixel.
        mark->move(int(c.x() + at->x * r - size / 2.0 + 0.5), int(c.y() - at->y * r - size / 2.0 + 0.5));
        mark->present(*s, data_.sky.inFix(s->prn), now_);
    }
}

void SkyPlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = centre();
    const double r = radius();
    const QColor line = palette().color(QPalette::Mid);

    p.setPen(hairline(palette().color(QPalette::Dark)));
    p.setBrush(palette().color(QPalette::Base));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(hairline(line, Qt::DashLine));
    for (double elevation : {30.0, 60.0}) {
        const double ring = elevationRadius(elevation) * r;
        p.drawEllipse(c, ring, ring);
    }
    p.setPen(hairline(line, Qt::DotLine));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));

    p.setPen(palette().color(QPalette::Text));
    const QFontMetrics m = fontMetrics();
    // The N and S boxes end a text height plus 3 beyond the rim, inside the height plus 4 that
    // radius() sets aside; change the two together.
    const double gap = 3 + m.height() / 2.0;
    const struct {
        const char* letter;
        double dx, dy;
    } compass[] = {{"N", 0, -1}, {"E", 1, 0}, {"S", 0, 1}, {"W", -1, 0}};
    for (const auto& k : compass) {
        const QPointF at(c.x() + k.dx * (r + gap), c.y() + k.dy * (r + gap));
        p.drawText(QRectF(at.x() - 20, at.y() - m.height() / 2.0, 40, m.height()), Qt::AlignCenter,
                   QString::fromLatin1(k.letter));
    }
    p.setPen(palette().color(QPalette::PlaceholderText));
    // On the south-east diagonal, where the labels are least in the way.
    for (double elevation : {30.0, 60.0}) {
        // The root of one half is the sine and cosine of 45°, so equal steps right and down land
        // on the ring.
        const double ring = elevationRadius(elevation) * r * std::sqrt(0.5);
        p.drawText(QPointF(c.x() + ring + 2, c.y() + ring + m.ascent()), QStringLiteral("%1°").arg(int(elevation)));
    }
}
