#pragma once

class QWidget;

// A screen reader announces a window by its accessible name: a window of the
// program is named by its title. Nothing for a widget that is no window.
void nameWindowByTitle(QWidget* window);

// Every window there is, named by its title; the main window names those
// whose title is set or changed later.
void nameWindowsByTitle();
