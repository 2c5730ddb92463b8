/*
 * Finds the running program's windows, actions, buttons and timers by object name and works them
 * as a user or the clock would. The search for a window starts at Qt's top-level widgets, and one
 * not there yet is asked of the Application through the main window. A failed search ends in
 * notFound, which fails the test and throws; findWindow alone answers a missing window with null.
 */
#include "tests/support/Program.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMetaObject>
#include <QSet>
#include <QTimer>

#include <stdexcept>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "tests/support/AppFixture.h"

namespace program_detail {

QList<QObject*> everyObject(bool madeLater)
{
    // Windows are made before the walk below, so that their objects are in the list too.
    if (madeLater)
        if (auto* main = qobject_cast<TForm_Main*>(findWindow(QStringLiteral("Form_Main"))))
            // Those a menu item or start-up opens; the profile window comes
            // only with a comparison, which tests look for.
            for (const WindowEntry& entry : windowTable())
                if (entry.menuAction || entry.id == AppWindow::Comm)
                    main->application().window(entry.id);
    // Windows with a parent (dialogs, menus) are among their parent's
    // children: start from the parentless ones only, and keep each once.
    QList<QObject*> objects;
    QSet<QObject*> seen;
    auto add = [&](QObject* object) {
        if (!seen.contains(object)) {
            seen.insert(object);
            objects.append(object);
        }
    };
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->parent())
            continue;
        add(top);
        for (QObject* object : top->findChildren<QObject*>())
            add(object);
    }
    return objects;
}

QString whereIn(const QObject* scope)
{
    return scope->objectName().isEmpty() ? QStringLiteral("an unnamed window") : scope->objectName();
}

void notFound(const char* what, const QString& name, qsizetype count, const QString& where)
{
    const std::string named = std::string(what) + " named \"" + name.toStdString() + "\"";
    const std::string text = count == 0
        ? "no " + named + " in " + where.toStdString()
        : named + " found " + std::to_string(count) + " times in " + where.toStdString() + ", where one was looked for";
    // The failure is recorded before the throw, so the test fails even if something catches the
    // exception. This never returns, and window relies on that to give back no null pointer.
    ADD_FAILURE() << text;
    throw std::runtime_error(text);
}

} // namespace program_detail

using program_detail::notFound;

QWidget* findWindow(const QString& name)
{
    QWidget* window = nullptr;
    qsizetype count = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name) {
            window = top;
            ++count;
        }
    if (count > 1)
        notFound("window", name, count, QStringLiteral("the program"));
    return window;
}

QWidget* window(const QString& name)
{
    QWidget* found = findWindow(name);
    // The main window is the way to the others and is not made here: while there is none, a window
    // that was not found ends in notFound.
    if (!found)
        if (auto* main = qobject_cast<TForm_Main*>(findWindow(QStringLiteral("Form_Main"))))
            found = main->application().window(name);
    if (!found)
        notFound("window", name, 0, QStringLiteral("the program"));
    return found;
}

QWidget* mainWindow()
{
    return window(QStringLiteral("Form_Main"));
}

QAction* action(const QString& name)
{
    return control<QAction>(name);
}

void trigger(const QString& name)
{
    QAction* item = action(name);
    // Qt ignores a trigger on a disabled action, so without this check the test would go on as if
    // the action had run.
    EXPECT_TRUE(item->isEnabled()) << name.toStdString() << " is greyed: triggering it does nothing";
    item->trigger();
}

void click(const QString& name, const QObject* scope)
{
    // Without a scope the button is looked for in the whole program.
    auto* button = scope ? child<QAbstractButton>(scope, name) : control<QAbstractButton>(name);
    EXPECT_TRUE(button->isEnabled()) << name.toStdString() << " is greyed: clicking it does nothing";
    button->click();
}

QTimer* pollingTimer()
{
    // The timer is a child of the session, so while there is no main window programSession throws
    // first.
    return child<QTimer>(&programSession(), QStringLiteral("Timer_RNBX"));
}

QTimer* breakTimer()
{
    return child<QTimer>(&programSession(), QStringLiteral("TimerBreak"));
}

namespace {

// What the timer's timeout runs, whether or not it is running.
void fire(QTimer* timer)
{
    // The direct connection emits the signal within this call, so directly connected slots have
    // run when it returns and a test needs neither an event loop nor real waiting.
    if (!QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection))
        notFound("timeout", timer->objectName(), 0, QStringLiteral("the timer"));
}

} // namespace

void tick()
{
    fire(pollingTimer());
}

void breakStep()
{
    fire(breakTimer());
}
