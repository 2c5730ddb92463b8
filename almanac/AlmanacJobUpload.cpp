// The upload's steps: the blocks of an almanac data file into the receiver,
// one 0x38 load and its 0x58 answer at a time.
#include <filesystem>

#include "almanac/AlmanacFile.h"
#include "almanac/AlmanacFileCheck.h"
#include "almanac/AlmanacReply.h"
#include "almanac/AlmanacTransferJob.h"
#include "config/Commands.h"

bool AlmanacTransferJob::startUpload(const QString& fileName)
{
    if (running_)
        return false;
    const std::filesystem::path file(fileName.toStdU16String());
    // Looked at before the open: opening a FIFO waits for a writer, and a
    // device such as /dev/zero never ends.
    const AlmanacFileKind kind = almanacFileKind(file);
    loadFile_.close();
    loadFile_.clear();
    if (kind == AlmanacFileKind::Regular || kind == AlmanacFileKind::Missing)
        loadFile_.open(file, std::ios::binary);

    begin(Kind::Upload);
    if (kind == AlmanacFileKind::NotRegular || kind == AlmanacFileKind::TooLarge) {
        log(kind == AlmanacFileKind::NotRegular ? almanacNotRegularFile : almanacFileTooLarge);
        end(0);
        return true;
    }
    if (!loadFile_.is_open()) {
        log(almanacFileNotOpened);
        end(0);
        return true;
    }
    blocksInFile_ = blocksToDo();
    emit progressStarted(blocksInFile_);
    blocksLoaded_ = 0;
    loadBlocks();
    return true;
}

// Blocks to do: the whole ones, and the bad one a reading would stop at.
int AlmanacTransferJob::blocksToDo()
{
    const AlmanacFileCount count = countAlmanacBlocks(loadFile_);
    loadFile_.clear();
    loadFile_.seekg(0);
    return count.blocks + (count.stoppedEarly ? 1 : 0);
}

AlmanacTransferJob::Load AlmanacTransferJob::loadNextBlock()
{
    AlmanacFileBlock block;
    switch (readAlmanacBlockHeader(loadFile_, block)) {
    case AlmanacRead::Ok:
        break;
    case AlmanacRead::BadType:
        log(almanacUnknownType);
        return Load::Stopped;
    default:
        return Load::Stopped;
    }
    // Announced before the rest is read: a block cut short leaves this line.
    log(almanacAnnounceLine(block.type, block.prn).data());
    switch (readAlmanacBlockBody(loadFile_, block)) {
    case AlmanacRead::Ok:
        break;
    case AlmanacRead::BadEndMarker:
        log(almanacEndOfBlockError);
        return Load::Stopped;
    default:
        return Load::Stopped;
    }
    if (!loadAlmanacBlock(port_, block.type, block.prn, block.length, block.data)) {
        log(almanacBlockTooLongLine(block.length).data());
        return Load::Skipped;
    }
    await(block.type, block.prn);
    return Load::Waiting;
}

// Blocks too long to send are passed over at once; the others wait for
// their answer.
void AlmanacTransferJob::loadBlocks()
{
    for (;;) {
        switch (loadNextBlock()) {
        case Load::Waiting: return;
        case Load::Skipped: break;
        case Load::Stopped: endUpload(); return;
        }
    }
}

void AlmanacTransferJob::uploadAnswered()
{
    AlmanacBlockReply reply;
    reply.status = reply_[0];
    log(almanacUploadReplyLine(reply).data());
    if (reply.status == almanacBlockAccepted)
        emit progressed(++blocksLoaded_);
    loadBlocks();
}

void AlmanacTransferJob::endUpload()
{
    log(almanacUploadEndLine(blocksLoaded_, blocksInFile_).data());
    loadFile_.close();
    end(1);
}
