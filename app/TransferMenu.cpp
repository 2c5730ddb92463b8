// The Initialize menu's almanac transfers and the Configure menu's serial
// port dialog.
#include "almanac/AlmanacDownload.h"
#include "almanac/AlmanacUpload.h"
#include "app/MainWindow.h"
#include "config/Commands.h"
#include "link/SerialPortWindow.h"

void TForm_Main::InitializeUploadClick()
{
    uploadAlmanac();
    queryHealth();
}

void TForm_Main::InitializeDownloadClick()
{
    downloadAlmanac();
}

void TForm_Main::ConfigureSerialClick()
{
    queryPortConfig(0);
    queryPortConfig(1);
    Form_Serial->show();
    Form_Serial->raise();
    Form_Serial->activateWindow();
}
