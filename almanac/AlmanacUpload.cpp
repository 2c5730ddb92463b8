#include "almanac/AlmanacUpload.h"

#include <filesystem>
#include <fstream>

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

std::ifstream almanacFile;
// Blocks the receiver took in this upload.
int blocksLoaded = 0;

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

    if (!loadAlmanacBlock(Form_Alm->port(), block.type, block.prn, block.length, block.data)) {
        Form_Alm->log(almanacBlockTooLongLine(block.length).data());
        return 1;
    }
    if (awaitAlmanacReply(block.type, block.prn) == AlmanacWait::NoAnswer) {
        Form_Alm->log(almanacNoAnswer);
        return 0;
    }
    AlmanacBlockReply reply;
    reply.status = static_cast<uint8_t>(almanacReplyStatus);
    Form_Alm->log(almanacUploadReplyLine(reply).data());
    if (reply.status == almanacBlockAccepted)
        Form_Alm->showProgress(++blocksLoaded);
    return 1;
}

int uploadAlmanac()
{
    if (almanacTransferRunning())
        return 0;
    const QString name = dialogs().openFileName(QLatin1String(dialogName::almanac), QString::fromLatin1(almanacFileFilter), true);
    if (name.isEmpty())
        return 0;
    const std::filesystem::path file(name.toStdU16String());
    // Looked at before the open: opening a FIFO waits for a writer, and a
    // device such as /dev/zero never ends.
    const AlmanacFileKind kind = almanacFileKind(file);
    almanacFile.clear();
    if (kind == AlmanacFileKind::Regular || kind == AlmanacFileKind::Missing)
        almanacFile.open(file, std::ios::binary);

    AlmanacTransferScope transfer;
    if (kind == AlmanacFileKind::NotRegular || kind == AlmanacFileKind::TooLarge) {
        Form_Alm->log(kind == AlmanacFileKind::NotRegular ? almanacNotRegularFile : almanacFileTooLarge);
        return 0;
    }
    if (!almanacFile.is_open()) {
        Form_Alm->log(almanacFileNotOpened);
        return 0;
    }
    const int blocks = blocksToDo();
    Form_Alm->startProgress(blocks);
    blocksLoaded = 0;
    while (loadNextBlock() != 0) {
    }
    Form_Alm->log(almanacUploadEndLine(blocksLoaded, blocks).data());
    almanacFile.close();
    return 1;
}
