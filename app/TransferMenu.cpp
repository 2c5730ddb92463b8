// The Initialize menu's almanac transfers and the Configure menu's serial
// port dialog.
#include <algorithm>

#include "almanac/AlmanacDownload.h"
#include "almanac/AlmanacTransferJob.h"
#include "almanac/AlmanacUpload.h"
#include "app/Application.h"
#include "app/MainWindow.h"
#include "config/Commands.h"
#include "protocol/Framing.h"
#include "session/ReceiverSession.h"

void TForm_Main::bindAlmanacTransfer()
{
    connect(&almanacTransfer(), &AlmanacTransferJob::packetSeen, this, &TForm_Main::lightRxLamp);
}

void TForm_Main::InitializeUploadClick()
{
    // The health query follows the upload, whose answer the polling tick
    // shows: at once when none runs (cancelled, refused, or ended at the
    // file), otherwise as it ends.
    if (!uploadAlmanac(almanacTransfer()) || !almanacTransfer().running()) {
        queryHealth(port());
        return;
    }
    connect(&almanacTransfer(), &AlmanacTransferJob::finished, this, [this] { queryHealth(port()); },
            Qt::SingleShotConnection);
}

void TForm_Main::InitializeDownloadClick()
{
    // What may explain a block missing: a recent cold reset, or the
    // receiver's own word that its almanac is not complete.
    ReceiverAlmanacState receiver;
    if (const auto seconds = session().secondsSinceColdReset())
        receiver.secondsSinceColdReset = std::max(0.0, *seconds);
    receiver.reportedIncomplete = almanacIncomplete(session().reportState());
    downloadAlmanac(almanacTransfer(), receiver);
}

void TForm_Main::ConfigureSerialClick()
{
    app_.open(AppWindow::Serial);
}
