#include "views/LevelScale.h"

#include <QLinearGradient>
#include <QPainter>

#include "views/PlotColors.h"
#include "views/SkyGeometry.h"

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
    return {320, 2 * fontMetrics().height() + 18};
}

void LevelScale::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics m = fontMetrics();
    const int barHeight = 10;
    const int legendWidth = m.horizontalAdvance(QStringLiteral("in fix")) + m.horizontalAdvance(QStringLiteral("tracked"))
                            + 2 * barHeight + 36;
    const QRectF bar(m.horizontalAdvance(QStringLiteral("AMU")) + 12, 4, std::max(60, width() - legendWidth - 60), barHeight);

    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    for (int i = 0; i <= 10; ++i)
        gradient.setColorAt(i / 10.0, toQColor(levelColor(i / 10.0)));
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(gradient);
    p.drawRect(bar);

    p.setPen(palette().color(QPalette::Text));
    p.drawText(QRectF(0, bar.top() - 3, bar.left() - 6, barHeight + 6), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("AMU"));
    for (int step = 0; step <= 4; ++step) {
        const double x = bar.left() + bar.width() * step / 4.0;
        p.drawLine(QPointF(x, bar.bottom()), QPointF(x, bar.bottom() + 3));
        QString label = QString::number(int(levelScaleTop * step / 4));
        if (step == 4)
            label += QLatin1Char('+');
        p.drawText(QRectF(x - 20, bar.bottom() + 3, 40, m.height()), Qt::AlignHCenter | Qt::AlignTop, label);
    }

    // The two kinds of disc.
    const QColor mid = toQColor(levelColor(0.75));
    double x = bar.right() + 24;
    const double y = bar.top() + barHeight / 2.0;
    p.setPen(QPen(mid.darker(150), 1.0));
    p.setBrush(mid);
    p.drawEllipse(QPointF(x, y), barHeight / 2.0 + 1, barHeight / 2.0 + 1);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QPointF(x + barHeight, y + m.ascent() / 2.0 - 1), QStringLiteral("in fix"));
    x += barHeight + m.horizontalAdvance(QStringLiteral("in fix")) + 18;
    p.setPen(QPen(mid, 2.5));
    p.setBrush(palette().color(QPalette::Base));
    p.drawEllipse(QPointF(x, y), barHeight / 2.0, barHeight / 2.0);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(QPointF(x + barHeight, y + m.ascent() / 2.0 - 1), QStringLiteral("tracked"));
}
