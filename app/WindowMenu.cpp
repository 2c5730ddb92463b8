// The Window and Help menus' items: each opens its window as the window table
// says.
#include "app/Application.h"
#include "app/MainWindow.h"

void TForm_Main::WindowTrackClick()
{
    app_.open(AppWindow::Track);
}

void TForm_Main::WindowSkyPlotClick()
{
    app_.open(AppWindow::SkyPlot);
}

void TForm_Main::WindowSignalLevelsClick()
{
    app_.open(AppWindow::SignalLevels);
}

void TForm_Main::WindowScatterClick()
{
    app_.open(AppWindow::Scatter);
}

void TForm_Main::WindowEventLogClick()
{
    app_.open(AppWindow::EventLog);
}

void TForm_Main::WindowProductInfoClick()
{
    app_.open(AppWindow::Product);
}
