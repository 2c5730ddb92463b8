#include "platform/Panel.h"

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
