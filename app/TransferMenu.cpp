// The Initialize menu's almanac transfers and the Configure menu's serial
// port dialog.
#include <algorithm>

#include "almanac/AlmanacDownload.h"
#include "almanac/AlmanacUpload.h"
#include "app/FirstFixDisplay.h"
#include "app/MainWindow.h"
#include "app/ReportDisplay.h"
#include "config/Commands.h"
#include "link/SerialPortWindow.h"

void TForm_Main::InitializeUploadClick()
{
    uploadAlmanac();
    queryHealth(port());
}

void TForm_Main::InitializeDownloadClick()
{
    // What may explain a block missing: a recent cold reset, or the
    // receiver's own word that its almanac is not complete.
    ReceiverAlmanacState receiver;
    if (const auto seconds = secondsSinceColdReset())
        receiver.secondsSinceColdReset = std::max(0.0, *seconds);
    receiver.reportedIncomplete = almanacIncomplete(reportState);
    downloadAlmanac(receiver);
}

void TForm_Main::ConfigureSerialClick()
{
    queryPortConfig(port(), 0);
    queryPortConfig(port(), 1);
    Form_Serial->show();
    Form_Serial->raise();
    Form_Serial->activateWindow();
}
