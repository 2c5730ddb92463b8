/*
 * Draws a cloud of position fixes about its mean, with a grid, two circles and a caption, on a
 * scale that adapts to the spread. New data comes in through present(), which derives the extent
 * and then the grid from it, and lays the result out in whole pixels to decide whether a repaint
 * is worthwhile. Painting lays the dots out again before drawing them, since the widget may have
 * been resized in between. The layout and the painting each work out the same square and scale, so
 * a change to one must be made in the other.
 */
#include "views/ScatterPlot.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "views/Describe.h"
#include "views/FigureText.h"
#include "views/PlotColors.h"

namespace {

// "0.05", "0.2", "5", "200": as many decimals as the step needs.
QString gridText(double grid)
{
    // A grid of 0.05 gives -log10 = 1.3, rounded up to 2 decimals; 200 gives a negative figure,
    // held at 0. The 1e-9 keeps an exact power such as 0.1 from gaining a decimal through
    // rounding.
    const int decimals = std::max(0, int(std::ceil(-std::log10(grid) - 1e-9)));
    return QString::fromStdString(fixedText(grid, decimals));
}

QString captionOf(const QString& grid)
{
    return QStringLiteral("grid %1 m, east to the right, north up").arg(grid);
}

} // namespace

ScatterPlot::ScatterPlot(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScatterPlot"));
    setAccessibleName(QStringLiteral("Position scatter"));
}

QString ScatterPlot::caption() const
{
    return captionOf(gridText(grid_));
}

QSize ScatterPlot::minimumSizeHint() const
{
    // The grid is 0.2 m at the least; a few more digits for kilometres.
    const QFontMetrics m = fontMetrics();
    // Measured on a fixed sample rather than on the current caption, so the minimum size does not
    // change as the spread does.
    const int caption = m.horizontalAdvance(captionOf(QStringLiteral("0.5"))) + m.horizontalAdvance(QStringLiteral("0000"));
    return {std::max(200, caption), 200};
}

void ScatterPlot::present(std::vector<ScatterPoint> points, const ScatterStatistics& s)
{
    points_ = std::move(points);
    stats_ = s;
    // The order matters: the extent needs the new points and statistics, the grid needs the
    // extent, and both the description and place() read these members.
    halfExtent_ = scatterHalfExtent(points_, stats_);
    grid_ = gridStep(halfExtent_);
    describe(this, QStringLiteral("%1 fixes east and north of their mean; grid %2 m")
                       .arg(stats_.count)
                       .arg(gridText(grid_)));
    // Repainted only when a pixel would change: a receiver standing still
    // adds a fix a second, most of them where a dot already is.
    const Look before = look_;
    place();
    if (look_ != before)
        update();
}

void ScatterPlot::place()
{
    const QFontMetrics m = fontMetrics();
    // A text row and 4 pixels are kept free both above and below the square, for the "N" and the
    // caption.
    const double side = std::min(width(), height()) - 2.0 * (m.height() + 4);
    const QPointF c = QRectF(rect()).center();
    // Half the side stands for halfExtent_ metres: a side of 400 pixels and an extent of 2 m make
    // 100 pixels a metre.
    const double perMetre = side / 2 / halfExtent_;
    const int size = std::clamp(int(side / 100.0), 2, 4);
    look_.dots.clear();
    // North is subtracted because widget y grows downwards. Half the dot's size is taken off so
    // that the dot is centred on its fix.
    for (const ScatterPoint& s : points_)
        look_.dots.emplace_back(int(c.x() + s.east * perMetre) - size / 2, int(c.y() - s.north * perMetre) - size / 2,
                                size, size);
    look_.cep50 = int(std::lround(stats_.cep50 * perMetre));
    look_.cep95 = int(std::lround(stats_.cep95 * perMetre));
    look_.grid = grid_;
    look_.count = stats_.count;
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

    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(palette().color(QPalette::Base));
    p.drawRect(square);
    p.setPen(hairline(palette().color(QPalette::Midlight)));
    // Whole steps that fit on each side of the centre: an extent of 1.1 m with a 0.5 m grid gives
    // 2, so lines run from -1 m to 1 m.
    const int lines = int(halfExtent_ / grid_);
    for (int k = -lines; k <= lines; ++k) {
        const double d = k * grid_ * perMetre;
        p.drawLine(QPointF(c.x() + d, square.top()), QPointF(c.x() + d, square.bottom()));
        p.drawLine(QPointF(square.left(), c.y() + d), QPointF(square.right(), c.y() + d));
    }
    p.setPen(hairline(palette().color(QPalette::Mid)));
    p.drawLine(QPointF(c.x(), square.top()), QPointF(c.x(), square.bottom()));
    p.drawLine(QPointF(square.left(), c.y()), QPointF(square.right(), c.y()));

    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRectF(0, square.bottom() + 2, width(), m.height()), Qt::AlignHCenter | Qt::AlignTop, caption());
    p.drawText(QRectF(square.left(), square.top() - m.height() - 2, square.width(), m.height()),
               Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("N"));

    // Solid square dots on whole pixels, the painter's quickest fill: an
    // hour of fixes is thousands of them.
    place();
    p.setClipRect(square);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 200));
    p.drawRects(look_.dots.data(), int(look_.dots.size()));
    p.setRenderHint(QPainter::Antialiasing, true);
    // The circles' names may stand out of the square.
    p.setClipping(false);

    // An empty set has radii of zero and no mean to mark, so the circles and the centre cross are
    // left out.
    if (stats_.count > 0) {
        p.setBrush(Qt::NoBrush);
        const struct {
            double radius;
            QColor colour;
            const char* name;
        } circles[] = {{stats_.cep50, QColor(40, 150, 60), "50 %"}, {stats_.cep95, QColor(210, 60, 40), "95 %"}};
        for (const auto& k : circles) {
            const double r = k.radius * perMetre;
            p.setPen(hairline(k.colour));
            p.drawEllipse(c, r, r);
            // 0.71 is about the sine of 45°, which puts the name just outside the circle at its
            // upper right.
            p.drawText(QPointF(c.x() + r * 0.71 + 3, c.y() - r * 0.71 - 3), QString::fromLatin1(k.name));
        }
        p.setPen(hairline(palette().color(QPalette::Text)));
        p.drawLine(QPointF(c.x() - 5, c.y()), QPointF(c.x() + 5, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 5), QPointF(c.x(), c.y() + 5));
    }
}
