/*
 * Shows one satellite as a disc with its number, drawn from the values the last present() stored.
 * present() compares new values with the stored ones to decide on a repaint, so the comparison has
 * to come before they are overwritten.
 */
#include "views/SatelliteMark.h"

#include <QPainter>

#include "views/DataAge.h"
#include "views/Describe.h"
#include "views/PlotColors.h"
#include "views/SatelliteText.h"
#include "views/SkyGeometry.h"

SatelliteMark::SatelliteMark(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void SatelliteMark::present(const SkySatellite& s, bool inFix, double now)
{
    // Levels are compared by the colour they give, so a change that leaves the colour alone causes
    // no repaint. update() only schedules the painting, which therefore sees the values stored
    // below.
    const bool stale = isStale(s.heardAt, now);
    // Repainted only when it looks different: the plot beneath is drawn again with it.
    if (s.prn != prn_ || levelColor(levelFraction(s.level)) != levelColor(levelFraction(level_)) || inFix != solid_
        || stale != stale_)
        update();
    prn_ = s.prn;
    level_ = s.level;
    solid_ = inFix;
    stale_ = stale;
    describe(this, satelliteName(s), satelliteDescription(s, inFix, now));
    QWidget::show();
}

void SatelliteMark::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (stale_)
        p.setOpacity(0.35);
    const QColor colour = toQColor(levelColor(levelFraction(level_)));
    const qreal ring = std::max<qreal>(2.0, width() / 9.0);
    // A pen is centred on the outline, so half its width and half a pixel more are taken off each
    // side to keep the ring inside the widget. At a width of 36 the ring is 4 wide, the inset 2.5
    // and the disc 31.
    const QRectF disc = QRectF(rect()).adjusted(ring / 2 + 0.5, ring / 2 + 0.5, -ring / 2 - 0.5, -ring / 2 - 0.5);
    if (solid_) {
        p.setPen(QPen(colour.darker(150), 1.0));
        p.setBrush(colour);
    } else {
        p.setPen(QPen(colour, ring));
        p.setBrush(palette().color(QPalette::Base));
    }
    p.drawEllipse(disc);
    QFont f = font();
    f.setPixelSize(std::max(8, int(height() * 0.42)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(rect(), Qt::AlignCenter, QString::number(prn_));
}
