#include "almanac/AlmanacDownload.h"

#include <QSaveFile>

#include <filesystem>

#include "almanac/AlmanacFile.h"
#include "almanac/AlmanacFileCheck.h"
#include "almanac/AlmanacLog.h"
#include "almanac/AlmanacReply.h"
#include "almanac/AlmanacTransfer.h"
#include "almanac/AlmanacWindow.h"
#include "config/Commands.h"
#include "platform/Dialogs.h"
#include "platform/SettingsPlace.h"

namespace {

// Written beside the chosen file and renamed over it only when a block came,
// so a download that gets nothing leaves the file as it was.
QSaveFile* almanacFile = nullptr;
int blocksSaved = 0;
bool writeFailed = false;

// Each write on the disk before the next block is asked for, so a full disk
// shows here and not as a silently shorter file.
bool writeToFile(const char* bytes, int size)
{
    if (writeFailed || almanacFile->write(bytes, size) != size || !almanacFile->flush())
        writeFailed = true;
    return !writeFailed;
}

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
    uint8_t block[maxAlmanacBlockSize];
    const int size = encodeAlmanacBlock(type, prn, reply.length, reply.data.data(), block);
    if (!writeToFile(reinterpret_cast<const char*>(block), size)) {
        Form_Alm->log(almanacFileNotWritten);
        return 0;
    }
    Form_Alm->showProgress(++blocksSaved);
    return 1;
}

} // namespace

int fetchHealthPage() { return fetchBlock(3, 0); }
int fetchSvAlmanac(uint8_t prn) { return fetchBlock(2, prn); }
int fetchIonosphere() { return fetchBlock(4, 0); }
int fetchUtc() { return fetchBlock(5, 0); }

int downloadBlocks()
{
    if (!writeToFile(almanacFileStart, sizeof almanacFileStart)) {
        Form_Alm->log(almanacFileNotWritten);
        return 0;
    }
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
    const QString name = dialogs().saveFileName(QLatin1String(dialogName::almanac), QString::fromLatin1(almanacFileFilter));
    if (name.isEmpty())
        return 0;
    // A device is never replaced by a file renamed over it.
    const bool notAFile = almanacFileKind(std::filesystem::path(name.toStdU16String())) == AlmanacFileKind::NotRegular;
    QSaveFile file(name);
    const bool opened = !notAFile && file.open(QIODevice::WriteOnly);

    AlmanacTransferScope transfer;
    if (notAFile || !opened) {
        Form_Alm->log(notAFile ? almanacNotRegularFile : almanacFileNotOpened);
        return 0;
    }
    Form_Alm->startProgress(almanacBlockCount);
    almanacFile = &file;
    blocksSaved = 0;
    writeFailed = false;
    int result = downloadBlocks();
    almanacFile = nullptr;
    if (blocksSaved == 0 || writeFailed) {
        file.cancelWriting();
    } else if (!file.commit()) {
        Form_Alm->log(almanacFileNotWritten);
        writeFailed = true;
    }
    if (writeFailed) {
        blocksSaved = 0;
        result = 0;
        Form_Alm->showProgress(0);
    }
    Form_Alm->log(almanacDownloadEndLine(blocksSaved).data());
    return result;
}
