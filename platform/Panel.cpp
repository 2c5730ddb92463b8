/*
 * Shows a value as plain text on a coloured, framed background. The colour and stale setters store
 * their value and leave it to one routine to derive the palette from all three, so they may be
 * called in any order. Setters given the value already held return early, which spares a repaint
 * when the same reading comes again. Painting is left to QLabel unless the text is too wide.
 */
#include "platform/Panel.h"

#include <QPainter>
#include <QStyle>

Panel::Panel(QWidget* parent, const QString& caption)
    : QLabel(caption, parent)
{
    // Receiver data is never markup: "<Bad time>" must show as it stands.
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    restyle();
}

void Panel::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    setText(caption);
    setAccessibleName(caption);
}

void Panel::setColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    restyle();
}

void Panel::setFontColor(TColor color)
{
    if (color == fontColor_)
        return;
    fontColor_ = color;
    restyle();
}

void Panel::setStale(bool stale)
{
    if (stale == stale_)
        return;
    stale_ = stale;
    restyle();
}

void Panel::setHint(const QString& hint, bool popUp)
{
    ::setHint(this, hint, popUp);
}

void Panel::paintEvent(QPaintEvent* event)
{
    // A label indents text on the side it is aligned to: by indent(), or,
    // unset, by half an x when it has a frame.
    const QFontMetrics metrics = fontMetrics();
    const int inset = indent() >= 0 ? indent() : frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const bool indented = alignment() & (Qt::AlignLeft | Qt::AlignRight);
    // Centred text loses no width to the inset, so it may use the whole contents rectangle.
    const int room = contentsRect().width() - (indented ? inset : 0);
    if (metrics.horizontalAdvance(text()) <= room) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Shortened text is drawn from the left whatever the alignment, so here the inset applies to
    // centred text too.
    const QRect area = contentsRect().adjusted(inset, 0, 0, 0);
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, area.width());
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    style()->drawItemText(&painter, area, int(Qt::AlignLeft | vertical), palette(), isEnabled(), shown,
                          foregroundRole());
}

void Panel::restyle()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(color_));
    QColor text = toQColor(fontColor_);
    if (stale_) {
        // Halfway to the background: plainly faded on any colour.
        const QColor back = toQColor(color_);
        // Black text on white gives (0 + 255) / 2 = 127 in each channel. The stored colours stay
        // untouched, so clearing the stale flag brings the full colour back.
        text = QColor((text.red() + back.red()) / 2, (text.green() + back.green()) / 2, (text.blue() + back.blue()) / 2);
    }
    p.setColor(QPalette::WindowText, text);
    setPalette(p);
}

void setHint(QWidget* widget, const QString& hint, bool popUp)
{
    widget->setStatusTip(hint);
    widget->setToolTip(popUp ? hint : QString());
    // Only an empty description is filled, so one the widget already has is kept.
    if (widget->accessibleDescription().isEmpty())
        widget->setAccessibleDescription(hint);
}
