#pragma once

#include <QString>

class QWidget;

// The hint of the control under the pointer: its own status tip, or else the
// nearest enclosing control's, as a label inside a group shows the group's.
QString hintOf(const QWidget* widget);

// Hints of every other window (the dialogs) go to `hintWindow` too, as
// status tips that reach it: the hint line shows the hint of whatever control
// the pointer is over, in any window of the program. Lasts as long as
// `hintWindow`.
void forwardHintsTo(QWidget* hintWindow);
