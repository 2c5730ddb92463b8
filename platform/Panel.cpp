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

void Panel::setHint(const QString& hint, bool popUp)
{
    ::setHint(this, hint, popUp);
}

void Panel::paintEvent(QPaintEvent* event)
{
    QRect area = contentsRect();
    const int inset = indent() > 0 ? indent() : 0;
    if (alignment() & Qt::AlignLeft)
        area.setLeft(area.left() + inset);
    else if (alignment() & Qt::AlignRight)
        area.setRight(area.right() - inset);
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(text()) <= area.width()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, area.width());
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    style()->drawItemText(&painter, area, int(Qt::AlignLeft | vertical), palette(), isEnabled(), shown,
                          foregroundRole());
}

void Panel::restyle()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(color_));
    p.setColor(QPalette::WindowText, toQColor(fontColor_));
    setPalette(p);
}

void setHint(QWidget* widget, const QString& hint, bool popUp)
{
    widget->setStatusTip(hint);
    widget->setToolTip(popUp ? hint : QString());
    if (widget->accessibleDescription().isEmpty())
        widget->setAccessibleDescription(hint);
}
