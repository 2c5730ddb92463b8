#include "almanac/AlmanacDownload.h"

#include <filesystem>
#include <fstream>

#include "almanac/AlmanacFile.h"
#include "almanac/AlmanacLog.h"
#include "almanac/AlmanacReply.h"
#include "almanac/AlmanacTransfer.h"
#include "almanac/AlmanacWindow.h"
#include "config/Commands.h"
#include "platform/Dialogs.h"

namespace {

std::ofstream almanacFile;

int fetchBlock(uint8_t type, uint8_t prn)
{
    requestAlmanacBlock(type, prn);
    Form_Alm->log(almanacRequestLine(type, prn).data());
    if (awaitAlmanacReply(type, prn) == AlmanacWait::NoAnswer) {
        Form_Alm->log(almanacNoAnswer);
        return 0;
    }
    // The wait only matches replies of at least the four header bytes.
    const AlmanacBlockReply reply = *parseAlmanacBlockReply(almanacReply.payload, almanacReply.length);
    Form_Alm->log(almanacDownloadReplyLine(reply).data());
    if (!reply.usableBlock())
        return 0;
    writeAlmanacBlock(almanacFile, type, prn, reply.length, reply.data.data());
    // Each block on the disk before the next is asked for, so a full disk
    // shows here and not as a silently shorter file.
    almanacFile.flush();
    if (!almanacFile) {
        Form_Alm->log(almanacFileNotWritten);
        return 0;
    }
    Form_Alm->advanceProgress();
    return 1;
}

} // namespace

int fetchHealthPage() { return fetchBlock(3, 0); }
int fetchSvAlmanac(uint8_t prn) { return fetchBlock(2, prn); }
int fetchIonosphere() { return fetchBlock(4, 0); }
int fetchUtc() { return fetchBlock(5, 0); }

int downloadBlocks()
{
    writeAlmanacFileStart(almanacFile);
    if (fetchHealthPage() == 0)
        return 0;
    for (uint8_t prn = 1; prn <= 32; ++prn)
        if (fetchSvAlmanac(prn) == 0)
            return 0;
    if (fetchIonosphere() == 0)
        return 0;
    if (fetchUtc() == 0)
        return 0;
    return 1;
}

int downloadAlmanac()
{
    if (almanacTransferRunning())
        return 0;
    // The save dialog asks before an existing file is emptied.
    const QString name = dialogs().saveFileName(QString::fromLatin1(almanacFileFilter));
    if (name.isEmpty())
        return 0;
    almanacFile.clear();
    almanacFile.open(std::filesystem::path(name.toStdU16String()), std::ios::binary | std::ios::trunc);

    AlmanacTransferScope transfer;
    if (!almanacFile.is_open()) {
        Form_Alm->log(almanacFileNotOpened);
        return 0;
    }
    Form_Alm->startProgress(almanacBlockCount);
    const int result = downloadBlocks();
    Form_Alm->log(almanacDownloadDone);
    almanacFile.close();
    return result;
}
