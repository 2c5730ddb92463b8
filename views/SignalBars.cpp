/*
 * Draws the satellites' signal levels as bars over a common axis. The parent widget settles the
 * top of the axis, sorts the satellites and gives each a child widget with a place, a description
 * and a look; it paints only the scale itself. A child repaints when its look changes, so a
 * refresh costs little while levels hold still. Parent and child both leave a text row above and
 * below the bar's column, and these margins must stay equal for the bars to match the scale.
 */
#include "views/SignalBars.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "views/DataAge.h"
#include "views/Describe.h"
#include "views/PlotColors.h"
#include "views/FigureText.h"
#include "views/SatelliteText.h"
#include "views/SkyGeometry.h"
#include "views/ViewData.h"

void SignalBar::present(const Look& look)
{
    // Shown to a tenth, as written over the bar.
    Look shown = look;
    // A change too small to alter the written figure, such as 12.31 to 12.34, then causes no
    // repaint.
    shown.level = std::round(look.level * 10.0f) / 10.0f;
    // update() only queues the painting, so the new look is in place by the time it is drawn.
    if (shown != look_ || isHidden())
        update();
    look_ = shown;
    QWidget::show();
}

void SignalBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The names bind by position, so they must follow the order of the members in Look.
    const auto& [prn, level, scaleTop, inFix, stale] = look_;
    if (stale)
        p.setOpacity(0.35);
    const QFontMetrics m = fontMetrics();
    const int textRow = m.height() + 2;
    const QRect column = rect().adjusted(3, textRow, -3, -textRow);
    const double share = std::clamp(double(level) / scaleTop, 0.0, 1.0);
    // A level of 30 on a scale of 40 fills 75 pixels of a 100 pixel column. Levels above the scale
    // stop at its top.
    const int h = int(std::lround(column.height() * share));
    const QRect bar(column.left(), column.bottom() - h + 1, column.width(), h);
    const QColor colour = toQColor(levelColor(levelFraction(level)));
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(inFix ? QBrush(colour) : QBrush(colour, Qt::BDiagPattern));
    // A one pixel outline falls one pixel beyond the rectangle at the right and bottom, hence the
    // smaller size.
    p.drawRect(bar.adjusted(0, 0, -1, -1));

    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRect(0, bar.top() - textRow, width(), textRow), Qt::AlignHCenter | Qt::AlignBottom,
               QString::fromStdString(fixedText(level, 1)));
    QFont bold = font();
    bold.setBold(inFix);
    p.setFont(bold);
    p.drawText(QRect(0, height() - textRow, width(), textRow), Qt::AlignCenter, QString::number(prn));
}

SignalBars::SignalBars(const ViewData& data, QWidget* parent)
    : QWidget(parent), data_(data)
{
    setObjectName(QStringLiteral("SignalBars"));
    setAccessibleName(QStringLiteral("Signal levels"));
    // One bar for every channel is made in advance and kept hidden; placeBars() only shows, moves
    // and hides them.
    for (std::size_t c = 0; c < bars_.size(); ++c) {
        bars_[c] = new SignalBar(this);
        bars_[c]->setObjectName(QStringLiteral("SignalBar%1").arg(c + 1));
        bars_[c]->hide();
    }
}

QSize SignalBars::minimumSizeHint() const
{
    const QFontMetrics m = fontMetrics();
    const int slot = m.horizontalAdvance(QStringLiteral("00.0")) + 8;
    // The 8 and the 4 are the side margins of plotArea() and must change with them.
    return {m.horizontalAdvance(QStringLiteral("AMU")) + 8 + 4 + channelCount * slot, 140};
}

QRect SignalBars::plotArea() const
{
    const QFontMetrics m = fontMetrics();
    // Above the plot, a row for the unit over the scale.
    return rect().adjusted(m.horizontalAdvance(QStringLiteral("AMU")) + 8, m.height() + 4, -4, -4);
}

void SignalBars::refresh(double now)
{
    now_ = now;
    // Starts from the usual top each time, so the axis shrinks back once a strong satellite is
    // gone. A level of 43 raises it to 50.
    double top = levelScaleTop;
    for (const auto& s : data_.sky.channels())
        if (s && std::isfinite(s->level))
            top = std::max(top, std::ceil(s->level / 10.0) * 10.0);
    if (top != scaleTop_) {
        scaleTop_ = top;
        update();
    }
    // Comes after the new top is stored, because every bar's look carries it.
    placeBars();
}

void SignalBars::resizeEvent(QResizeEvent*)
{
    placeBars();
}

void SignalBars::placeBars()
{
    // Satellites in PRN order, so a bar keeps its place while the
    // receiver moves satellites between channels.
    std::vector<const SkySatellite*> shown;
    for (const auto& s : data_.sky.channels())
        if (s)
            shown.push_back(&*s);
    std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->prn < b->prn; });
    const int count = int(shown.size());

    const QRect area = plotArea();
    // The test avoids dividing by zero with no satellites. Few satellites do not stretch the bars:
    // 4 in 400 pixels get 70 each, not 100.
    const int slot = count ? std::min(area.width() / count, 70) : 0;
    for (int i = 0; i < channelCount; ++i) {
        SignalBar* bar = bars_[std::size_t(i)];
        // Bars left over from a time with more satellites are hidden.
        if (i >= count) {
            bar->hide();
            continue;
        }
        const SkySatellite& s = *shown[std::size_t(i)];
        const SignalBar::Look look{s.prn, s.level, scaleTop_, data_.sky.inFix(s.prn), isStale(s.heardAt, now_)};
        bar->setGeometry(area.left() + i * slot, area.top(), slot, area.height());
        describe(bar, satelliteName(s), satelliteDescription(s, look.inFix, now_));
        bar->present(look);
    }
}

void SignalBars::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect area = plotArea();
    const QFontMetrics m = fontMetrics();
    const int textRow = m.height() + 2;
    const QRect column = area.adjusted(0, textRow, 0, -textRow);
    p.setPen(palette().color(QPalette::Mid));
    for (int step = 0; step <= 4; ++step) {
        // Five lines split the axis into quarters: 0, 10, 20, 30 and 40 for a top of 40.
        const int y = column.bottom() - int(std::lround(column.height() * step / 4.0));
        p.setPen(QPen(palette().color(QPalette::Midlight), 1, step ? Qt::DotLine : Qt::SolidLine));
        p.drawLine(area.left(), y, area.right(), y);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(QRect(0, y - m.height() / 2, area.left() - 6, m.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(int(scaleTop_ * step / 4)));
    }
    p.drawText(QRect(0, 2, area.left() - 6, m.height()), Qt::AlignRight | Qt::AlignTop, QStringLiteral("AMU"));
}
