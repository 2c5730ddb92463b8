#include "views/ViewWindow.h"

#include "platform/SettingsPlace.h"

ViewWindow::ViewWindow(const char* name, const QString& title)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(title);
    setWindowFlag(Qt::Window);
    setProperty(optionalViewProperty, true);
    // A view is looked at while another window has the focus: the hints of
    // its satellites and bars pop up all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

void ViewWindow::refresh(double now)
{
    now_ = now;
    if (isVisible())
        redraw(now_);
}

void ViewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    redraw(now_);
}
