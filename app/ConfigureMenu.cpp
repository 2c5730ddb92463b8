// The Initialize and Configure menu items that open the set-up dialogs.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "config/Commands.h"
#include "session/ReceiverSession.h"

void TForm_Main::ConfigureIOClick()
{
    app_.open(AppWindow::IoOptions);
}

void TForm_Main::ConfigureGPSClick()
{
    app_.open(AppWindow::Gps);
}

void TForm_Main::ConfigureFiltersClick()
{
    app_.open(AppWindow::Filters);
}

void TForm_Main::InitializePositionClick()
{
    app_.open(AppWindow::InitialPos);
}

void TForm_Main::InitializeTimeClick()
{
    app_.open(AppWindow::InitialTime);
}

void TForm_Main::InitializeTimeToPCClick()
{
    // Raised even when the query could not go out: any later 0x41 will do.
    queryGpsTime(port());
    session().requestTimeToPc();
}
