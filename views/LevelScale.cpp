/*
 * Draws a horizontal colour bar with level labels, followed by two sample discs and their names.
 * bar() and legendWidth() divide the widget's width between scale and legend, texts() places each
 * label from them, and the painting takes its disc positions from those texts. No layout is
 * stored: each call works it out from the present width and font, so the pieces agree only while
 * they use the same gaps.
 */
#include "views/LevelScale.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

#include "views/PlotColors.h"
#include "views/SkyGeometry.h"

namespace {

constexpr int barHeight = 10;
constexpr int steps = 4;       // labels at 0, 10, 20, 30 and 40+ AMU
constexpr double legendGap = 24; // from the scale to the first disc
constexpr double discGap = 18;   // from "in fix" to the ring

QString stepLabel(int step)
{
    QString label = QString::number(int(levelScaleTop * step / steps));
    if (step == steps)
        label += QLatin1Char('+');
    return label;
}

} // namespace

LevelScale::LevelScale(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LevelScale"));
    setAccessibleName(QStringLiteral("Signal level scale"));
    setAccessibleDescription(QStringLiteral("red 0 AMU, yellow %1 AMU, green %2 AMU and above; "
                                            "a solid disc is in the fix, a ring only tracked")
                                 .arg(levelScaleTop / 2)
                                 .arg(levelScaleTop));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize LevelScale::sizeHint() const
{
    return {std::max(320, minimumSizeHint().width()), 2 * fontMetrics().height() + 18};
}

QSize LevelScale::minimumSizeHint() const
{
    const QFontMetrics m = fontMetrics();
    // Each step as wide as the widest label and a gap between two.
    const double shortestBar = steps * (m.horizontalAdvance(stepLabel(steps)) + 8.0);
    // The same left margin as in bar(), and the 4 below is the same right margin; change them
    // together, or the bar gets less room than its labels need. With a widest label of 24 pixels,
    // each step needs 32 and the bar 128.
    const double left = m.horizontalAdvance(QStringLiteral("AMU")) + 12;
    return {int(left + shortestBar + legendWidth() + 4 + 0.5), 2 * m.height() + 18};
}

double LevelScale::legendWidth() const
{
    // Adds up the same advances that texts() makes after the bar, with barHeight counted once for
    // each disc. A gap changed in one place must change in the other, or "tracked" no longer ends
    // at the right margin.
    const QFontMetrics m = fontMetrics();
    return legendGap + barHeight + m.horizontalAdvance(QStringLiteral("in fix")) + discGap + barHeight
           + m.horizontalAdvance(QStringLiteral("tracked"));
}

QRectF LevelScale::bar() const
{
    const double left = fontMetrics().horizontalAdvance(QStringLiteral("AMU")) + 12;
    // The bar takes what the margins and legend leave over. Below 60 pixels it stops shrinking,
    // and the legend then runs past the right edge instead.
    return {left, 4, std::max(60.0, width() - left - legendWidth() - 4), double(barHeight)};
}

std::vector<PlacedText> LevelScale::texts() const
{
    const QFontMetrics m = fontMetrics();
    const QRectF b = bar();
    std::vector<PlacedText> texts;
    const QString unit = QStringLiteral("AMU");
    const double unitWidth = m.horizontalAdvance(unit);
    texts.push_back({QRectF(b.left() - 6 - unitWidth, b.center().y() - m.height() / 2.0, unitWidth, m.height()), unit});
    for (int step = 0; step <= steps; ++step) {
        const QString label = stepLabel(step);
        const double w = m.horizontalAdvance(label);
        // Each label is centred on its tick, so the first and last reach half their width beyond
        // the bar's ends.
        const double x = b.left() + b.width() * step / steps;
        texts.push_back({QRectF(x - w / 2, b.bottom() + 3, w, m.height()), label});
    }
    // The left edge of a name. Its disc is centred barHeight before it, which puts the first
    // disc's centre legendGap after the bar and the second's discGap after the end of "in fix".
    double x = b.right() + legendGap + barHeight;
    for (const QString& kind : {QStringLiteral("in fix"), QStringLiteral("tracked")}) {
        const double w = m.horizontalAdvance(kind);
        texts.push_back({QRectF(x, b.center().y() - m.height() / 2.0, w, m.height()), kind});
        x += w + discGap + barHeight;
    }
    return texts;
}

void LevelScale::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF b = bar();

    QLinearGradient gradient(b.topLeft(), b.topRight());
    // Eleven samples of levelColor, one for each tenth of the scale; the gradient blends linearly
    // between them.
    for (int i = 0; i <= 10; ++i)
        gradient.setColorAt(i / 10.0, toQColor(levelColor(i / 10.0)));
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(gradient);
    p.drawRect(b);
    for (int step = 0; step <= steps; ++step) {
        const double x = b.left() + b.width() * step / steps;
        p.drawLine(QPointF(x, b.bottom()), QPointF(x, b.bottom() + 3));
    }

    // The two kinds of disc, left of their names.
    const std::vector<PlacedText> all = texts();
    const QColor mid = toQColor(levelColor(0.75));
    // Relies on texts() adding "in fix" and "tracked" last and in that order. A text appended
    // after them would shift both discs.
    const PlacedText& inFix = all[all.size() - 2];
    const PlacedText& tracked = all.back();
    const double y = b.center().y();
    p.setPen(QPen(mid.darker(150), 1.0));
    p.setBrush(mid);
    p.drawEllipse(QPointF(inFix.place.left() - barHeight, y), barHeight / 2.0 + 1, barHeight / 2.0 + 1);
    // The thicker pen makes up for the smaller radius: the ring reaches 5 + 1.25 = 6.25 pixels
    // from its centre, the solid disc 6 + 0.5 = 6.5.
    p.setPen(QPen(mid, 2.5));
    p.setBrush(palette().color(QPalette::Base));
    p.drawEllipse(QPointF(tracked.place.left() - barHeight, y), barHeight / 2.0, barHeight / 2.0);

    p.setPen(palette().color(QPalette::Text));
    for (const PlacedText& t : all)
        p.drawText(t.place, Qt::AlignCenter | Qt::TextDontClip, t.text);
}
