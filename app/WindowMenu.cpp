#include "app/EventLogWindow.h"
#include "app/MainWindow.h"
#include "config/Commands.h"
#include "tracking/ProductWindow.h"
#include "tracking/TrackWindow.h"
#include "views/ScatterWindow.h"
#include "views/SignalLevelsWindow.h"
#include "views/SkyPlotWindow.h"

namespace {

// A window that stays open beside the main window: shown, in front, active.
void bringUp(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void TForm_Main::WindowTrackClick()
{
    bringUp(Form_Track);
}

void TForm_Main::WindowSkyPlotClick()
{
    bringUp(Form_SkyPlot);
}

void TForm_Main::WindowSignalLevelsClick()
{
    bringUp(Form_SignalLevels);
}

void TForm_Main::WindowScatterClick()
{
    bringUp(Form_Scatter);
}

void TForm_Main::WindowEventLogClick()
{
    bringUp(Form_EventLog);
}

void TForm_Main::WindowProductInfoClick()
{
    querySoftwareVersions(port());
    Form_Product->exec();
}
