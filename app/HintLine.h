#pragma once

#include <QString>

class QWidget;

// The hint of the control under the pointer: its own status tip, or else the
// nearest enclosing control's, as a label inside a group shows the group's.
QString hintOf(const QWidget* widget);

