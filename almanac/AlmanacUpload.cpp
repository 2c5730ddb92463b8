#include "almanac/AlmanacUpload.h"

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

std::ifstream almanacFile;
// The last block read found the file's normal end.
bool fileEnded = false;

// Blocks to do: the whole ones, and the bad one a reading would stop at.
int blocksToDo()
{
    const AlmanacFileCount count = countAlmanacBlocks(almanacFile);
    almanacFile.clear();
    almanacFile.seekg(0);
    return count.blocks + (count.stoppedEarly ? 1 : 0);
}

} // namespace

int loadNextBlock()
{
    AlmanacFileBlock block;
    switch (readAlmanacBlockHeader(almanacFile, block)) {
    case AlmanacRead::Ok:
        break;
    case AlmanacRead::End:
        fileEnded = true;
        return 0;
    case AlmanacRead::BadType:
        Form_Alm->log(almanacUnknownType);
        return 0;
    default:
        return 0;
    }
    // Announced before the rest is read: a block cut short leaves this line.
    Form_Alm->log(almanacAnnounceLine(block.type, block.prn).data());
    switch (readAlmanacBlockBody(almanacFile, block)) {
    case AlmanacRead::Ok:
        break;
    case AlmanacRead::BadEndMarker:
        Form_Alm->log(almanacEndOfBlockError);
        return 0;
    default:
        return 0;
    }

    if (!loadAlmanacBlock(block.type, block.prn, block.length, block.data)) {
        Form_Alm->log(almanacBlockTooLongLine(block.length).data());
        Form_Alm->advanceProgress();
        return 1;
    }
    if (awaitAlmanacReply(block.type, block.prn) == AlmanacWait::NoAnswer) {
        Form_Alm->log(almanacNoAnswer);
        return 0;
    }
    AlmanacBlockReply reply;
    reply.status = static_cast<uint8_t>(almanacReplyStatus);
    Form_Alm->log(almanacUploadReplyLine(reply).data());
    Form_Alm->advanceProgress();
    return 1;
}

int uploadAlmanac()
{
    if (almanacTransferRunning())
        return 0;
    const QString name = dialogs().openFileName(QString::fromLatin1(almanacFileFilter), true);
    if (name.isEmpty())
        return 0;
    almanacFile.clear();
    almanacFile.open(std::filesystem::path(name.toStdU16String()), std::ios::binary);

    AlmanacTransferScope transfer;
    if (!almanacFile.is_open()) {
        Form_Alm->log(almanacFileNotOpened);
        return 0;
    }
    Form_Alm->startProgress(blocksToDo());
    fileEnded = false;
    while (loadNextBlock() != 0) {
    }
    if (fileEnded)
        Form_Alm->finishProgress();
    Form_Alm->log(almanacUploadDone);
    almanacFile.close();
    return 1;
}
