#include "views/ScatterPlot.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "views/FigureText.h"

namespace {

// "0.05", "0.2", "5", "200": as many decimals as the step needs.
QString gridText(double grid)
{
    const int decimals = std::max(0, int(std::ceil(-std::log10(grid) - 1e-9)));
    return QString::fromStdString(fixedText(grid, decimals));
}

} // namespace

ScatterPlot::ScatterPlot(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScatterPlot"));
    setAccessibleName(QStringLiteral("Position scatter"));
    setMinimumSize(200, 200);
}

void ScatterPlot::present(std::vector<ScatterPoint> points, const ScatterStatistics& s)
{
    points_ = std::move(points);
    stats_ = s;
    halfExtent_ = scatterHalfExtent(points_, stats_);
    grid_ = gridStep(halfExtent_);
    setAccessibleDescription(QStringLiteral("%1 fixes east and north of their mean; grid %2 m")
                                 .arg(stats_.count)
                                 .arg(gridText(grid_)));
    update();
}

void ScatterPlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics m = fontMetrics();
    const double side = std::min(width(), height()) - 2.0 * (m.height() + 4);
    const QRectF square(QRectF(rect()).center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const QPointF c = square.center();
    const double perMetre = side / 2 / halfExtent_;
    const auto at = [&](double east, double north) { return QPointF(c.x() + east * perMetre, c.y() - north * perMetre); };

    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(square);
    p.setPen(QPen(palette().color(QPalette::Midlight), 1, Qt::DotLine));
    const int lines = int(halfExtent_ / grid_);
    for (int k = -lines; k <= lines; ++k) {
        const double d = k * grid_ * perMetre;
        p.drawLine(QPointF(c.x() + d, square.top()), QPointF(c.x() + d, square.bottom()));
        p.drawLine(QPointF(square.left(), c.y() + d), QPointF(square.right(), c.y() + d));
    }
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.drawLine(QPointF(c.x(), square.top()), QPointF(c.x(), square.bottom()));
    p.drawLine(QPointF(square.left(), c.y()), QPointF(square.right(), c.y()));

    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRectF(square.left(), square.bottom() + 2, square.width(), m.height()), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("grid %1 m, east to the right, north up")
                   .arg(gridText(grid_)));
    p.drawText(QRectF(square.left(), square.top() - m.height() - 2, square.width(), m.height()),
               Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("N"));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 200, 150));
    const double dot = std::clamp(side / 140.0, 1.5, 3.0);
    p.setClipRect(square);
    for (const ScatterPoint& s : points_)
        p.drawEllipse(at(s.east, s.north), dot, dot);

    if (stats_.count > 0) {
        p.setBrush(Qt::NoBrush);
        const struct {
            double radius;
            QColor colour;
            const char* name;
        } circles[] = {{stats_.cep50, QColor(40, 150, 60), "50 %"}, {stats_.cep95, QColor(210, 60, 40), "95 %"}};
        for (const auto& k : circles) {
            const double r = k.radius * perMetre;
            p.setPen(QPen(k.colour, 2));
            p.drawEllipse(c, r, r);
            p.drawText(QPointF(c.x() + r * 0.71 + 3, c.y() - r * 0.71 - 3), QString::fromLatin1(k.name));
        }
        p.setPen(QPen(palette().color(QPalette::Text), 1.5));
        p.drawLine(QPointF(c.x() - 5, c.y()), QPointF(c.x() + 5, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 5), QPointF(c.x(), c.y() + 5));
    }
}
