/*
 * Brings status tips from the program's other windows to one hint window, through an event filter
 * on the application, and looks up a control's hint.
 */
#include "app/HintLine.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

// A status tip stops at the window it arose in; this carries it on.
class HintForwarder : public QObject {
public:
    explicit HintForwarder(QWidget* hintWindow)
        : QObject(hintWindow), hintWindow_(hintWindow)
    {
    }

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::StatusTip || !target->isWidgetType())
            return false;
        // Tips already in the hint window pass on untouched. The event sent below comes through
        // this filter again, and this test ends the loop.
        if (static_cast<QWidget*>(target)->window() == hintWindow_)
            return false;
        QApplication::sendEvent(hintWindow_, event);
        return true;
    }

private:
    QWidget* hintWindow_;
};

} // namespace

QString hintOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->statusTip().isEmpty())
            return w->statusTip();
        if (w->isWindow())
            break;
    }
    return {};
}

void forwardHintsTo(QWidget* hintWindow)
{
    qApp->installEventFilter(new HintForwarder(hintWindow));
}
