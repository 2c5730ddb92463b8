// The Initialize and Configure menu items that open the set-up dialogs.
#include "app/MainWindow.h"
#include "config/Commands.h"
#include "config/FiltersWindow.h"
#include "config/InitialPositionWindow.h"
#include "config/IoOptionsWindow.h"
#include "config/ReceiverConfigWindow.h"
#include "navigation/InitialTimeWindow.h"
#include "session/ReceiverSession.h"

void TForm_Main::ConfigureIOClick()
{
    queryDatum(port());
    Form_IOOptions->exec();
}

void TForm_Main::ConfigureGPSClick()
{
    Form_GPS->exec();
}

void TForm_Main::ConfigureFiltersClick()
{
    queryFilters(port());
    Form_Filters->show();
    Form_Filters->raise();
    Form_Filters->activateWindow();
}

void TForm_Main::InitializePositionClick()
{
    Form_InitialPos->exec();
}

void TForm_Main::InitializeTimeClick()
{
    Form_InitialTime->exec();
}

void TForm_Main::InitializeTimeToPCClick()
{
    // Raised even when the query could not go out: any later 0x41 will do.
    queryGpsTime(port());
    session().requestTimeToPc();
}
