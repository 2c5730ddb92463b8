#pragma once

#include <QHash>
#include <QPointer>

#include <functional>

#include "protocol/Framing.h"
#include "reports/LastShown.h"
#include "reports/ReportOutput.h"

class QObject;
class QWidget;

// What a control showed before the first report wrote to it: each of the
// things a report can change.
struct StartState {
    QString text;
    int32_t color = -1; // -1: the control has none
    bool hidden = false;
    QString statusTip, toolTip, accessibleDescription;
    bool enabled = true;
    int index = -1;
    bool checked = false;
};

// The controls of one application's windows by name, as the report layer
// names them: a window is found by `windows` (null while it is not made), a
// control by its name inside it. Both are kept while they live, and with
// each control what it showed before reports came.
class ControlTable {
public:
    explicit ControlTable(std::function<QWidget*(Window)> windows) : windows_(std::move(windows)) {}

    QObject* find(Window window, std::string_view control);
    // Every control a report has written to shows what it showed before.
    void restoreStartState();

    // A window not made yet: what reports give it is held back, and written
    // into it as it is made.
    bool windowMade(Window window) { return form(window) != nullptr; }
    void holdBack(Window window, Effect effect, std::string_view control, int32_t value, std::string_view text)
    {
        heldBack_.take(window, effect, control, value, text);
    }
    void fillLate(Window window);
    void forgetHeldBack() { heldBack_.clear(); }

private:
    struct Kept {
        QPointer<QObject> control;
        StartState start;
    };
    static constexpr int windowCount = int(Window::Alm) + 1;
    QWidget* form(Window window);
    std::function<QWidget*(Window)> windows_;
    QPointer<QWidget> forms_[windowCount];
    // Looked for and not there: a window not made yet is not looked for
    // again at every report, only after a window has been made.
    bool absent_[windowCount] = {};
    QHash<QByteArray, Kept> cache_[windowCount];
    LastShown heldBack_;
};

// Writes what the report layer gives into the controls it names.
void showReport(const ReportOutput& out, ControlTable& controls);
// Writes one thing a report gives.
void showItem(Window window, Effect effect, std::string_view control, int32_t value, std::string_view text,
              ControlTable& controls);
