#pragma once

#include <QAction>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

#include <string>

class QTimer;

// The program's windows, controls, menu items and timers found by object
// name, as the windows name them, so a test does not depend on which member
// of which window holds them. A name that matches nothing, or more than one
// object, fails the test and ends it with an exception rather than a crash.

namespace program_detail {
// Every widget and object of every window, each once; with
// `madeLater`, also of the windows a menu item or the start makes when first
// asked for.
QList<QObject*> everyObject(bool madeLater = false);
// Fails the test and throws: `what` named `name` was found `count` times.
[[noreturn]] void notFound(const char* what, const QString& name, qsizetype count, const QString& where);
QString whereIn(const QObject* scope);

template <typename T>
T* only(const QList<T*>& found, const char* what, const QString& name, const QString& where)
{
    if (found.size() != 1)
        notFound(what, name, found.size(), where);
    return found.front();
}
} // namespace program_detail

// The one control named `name` in any of the program's windows.
template <typename T>
T* control(const QString& name)
{
    QList<T*> found;
    // A window not made yet is made, as a person opening it would.
    for (const bool madeLater : {false, true}) {
        for (QObject* object : program_detail::everyObject(madeLater))
            if (object->objectName() == name)
                if (T* t = qobject_cast<T*>(object))
                    found.append(t);
        if (!found.isEmpty())
            break;
    }
    return program_detail::only(found, "control", name, QStringLiteral("the program's windows"));
}

// The one control named `name` inside `scope`: for names more than one
// window uses, and for windows a test makes itself.
template <typename T>
T* child(const QObject* scope, const QString& name)
{
    if (!scope)
        program_detail::notFound("window", name, 0, QStringLiteral("a window that is not there"));
    return program_detail::only(scope->findChildren<T*>(name), "control", name, program_detail::whereIn(scope));
}

// The window named `name` (Form_Track, Form_Comm...), which must be there;
// one the program makes when first asked for is made now.
QWidget* window(const QString& name);
// The window named `name`, or null while there is none.
QWidget* findWindow(const QString& name);
// The main window, "Form_Main".
QWidget* mainWindow();

// The menu item (or other action) named `name` in any window.
QAction* action(const QString& name);
// Chooses the menu item as a person does: a greyed item does nothing, and
// a test that triggers one fails, since that is never what it means.
void trigger(const QString& name);
// Presses the button named `name`, in `scope` where given.
void click(const QString& name, const QObject* scope = nullptr);

// The session's 200 ms polling timer, "Timer_RNBX".
QTimer* pollingTimer();
// The session's 400 ms break-and-detect timer, "TimerBreak".
QTimer* breakTimer();
// One polling tick and one step of the break sequence, as their timers run
// them.
void tick();
void breakStep();
