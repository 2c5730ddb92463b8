#include "app/MainWindow.h"
#include "config/Commands.h"
#include "tracking/ProductWindow.h"
#include "tracking/TrackWindow.h"

void TForm_Main::WindowTrackClick()
{
    Form_Track->show();
    Form_Track->raise();
    Form_Track->activateWindow();
}

void TForm_Main::WindowProductInfoClick()
{
    querySoftwareVersions();
    Form_Product->exec();
}
