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

// How a block's fetch ended: the receiver's side of a stop is told apart,
// as a block missing may only mean the receiver has not collected it yet.
enum class Fetched { Saved, NotAvailable, NoAnswer, CutShort, NotWritten };

Fetched fetchBlock(uint8_t type, uint8_t prn)
{
    requestAlmanacBlock(Form_Alm->port(), type, prn);
    Form_Alm->log(almanacRequestLine(type, prn).data());
    if (awaitAlmanacReply(type, prn) == AlmanacWait::NoAnswer) {
        Form_Alm->log(almanacNoAnswer);
        return Fetched::NoAnswer;
    }
    // The wait only matches replies of at least the four header bytes.
    const AlmanacBlockReply reply = *parseAlmanacBlockReply(almanacReply.payload, almanacReply.length);
    Form_Alm->log(almanacDownloadReplyLine(reply).data());
    if (reply.status != almanacBlockFollows)
        return Fetched::NotAvailable;
    if (!reply.usableBlock())
        return Fetched::CutShort;
    uint8_t block[maxAlmanacBlockSize];
    const int size = encodeAlmanacBlock(type, prn, reply.length, reply.data.data(), block);
    if (!writeToFile(reinterpret_cast<const char*>(block), size)) {
        Form_Alm->log(almanacFileNotWritten);
        return Fetched::NotWritten;
    }
    Form_Alm->showProgress(++blocksSaved);
    return Fetched::Saved;
}

int savedOrNot(Fetched fetched)
{
    return fetched == Fetched::Saved ? 1 : 0;
}

// The blocks in the download's order, up to the first that is not saved;
// how that one ended, or Saved when all were.
Fetched fetchAllBlocks()
{
    if (!writeToFile(almanacFileStart, sizeof almanacFileStart)) {
        Form_Alm->log(almanacFileNotWritten);
        return Fetched::NotWritten;
    }
    Fetched last = fetchBlock(3, 0);
    for (uint8_t prn = 1; prn <= 32 && last == Fetched::Saved; ++prn)
        last = fetchBlock(2, prn);
    if (last == Fetched::Saved)
        last = fetchBlock(4, 0);
    if (last == Fetched::Saved)
        last = fetchBlock(5, 0);
    return last;
}

} // namespace

int fetchHealthPage() { return savedOrNot(fetchBlock(3, 0)); }
int fetchSvAlmanac(uint8_t prn) { return savedOrNot(fetchBlock(2, prn)); }
int fetchIonosphere() { return savedOrNot(fetchBlock(4, 0)); }
int fetchUtc() { return savedOrNot(fetchBlock(5, 0)); }

int downloadBlocks()
{
    return savedOrNot(fetchAllBlocks());
}

int downloadAlmanac(const ReceiverAlmanacState& receiver)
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
    const Fetched stop = fetchAllBlocks();
    int result = savedOrNot(stop);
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
    if (!writeFailed && (stop == Fetched::NotAvailable || stop == Fetched::NoAnswer)) {
        const std::string why = almanacIncompleteLines(receiver);
        if (!why.empty())
            Form_Alm->log(why.c_str());
    }
    return result;
}
