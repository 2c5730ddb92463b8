/*
 * Copies window titles into accessible names, writing only on a difference, for one window or all
 * top-level widgets.
 */
#include "app/WindowNames.h"

#include <QApplication>
#include <QWidget>

void nameWindowByTitle(QWidget* window)
{
    if (window->isWindow() && window->accessibleName() != window->windowTitle())
        window->setAccessibleName(window->windowTitle());
}

void nameWindowsByTitle()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        nameWindowByTitle(window);
}
