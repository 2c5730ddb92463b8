#pragma once

#include <QHash>
#include <QPointer>

#include "protocol/Framing.h"
#include "reports/ReportOutput.h"
#include "reports/ReportState.h"

class QObject;
class QWidget;

// The controls of the program's windows by name, as the report layer names
// them: a window is found by its name among the top-level windows, a control
// by its name inside it. Both are kept while they live.
class ControlTable {
public:
    QObject* find(Window window, std::string_view control);

private:
    static constexpr int windowCount = int(Window::Alm) + 1;
    QWidget* form(Window window);
    QPointer<QWidget> forms_[windowCount];
    QHash<QByteArray, QPointer<QObject>> cache_[windowCount];
};

// Writes what the report layer gives into the controls it names.
void showReport(const ReportOutput& out, ControlTable& controls);

// The displays' memory and the controls of the program's windows.
extern ReportState reportState;
extern ControlTable windowControls;
