// The download's steps: the health page, the almanac of satellites 1 to 32,
// ionosphere and UTC data into an almanac data file, one 0x38 request and
// its 0x58 reply at a time.
#include <QSaveFile>

#include <filesystem>
#include <string>

#include "almanac/AlmanacFile.h"
#include "almanac/AlmanacFileCheck.h"
#include "almanac/AlmanacReply.h"
#include "almanac/AlmanacTransferJob.h"
#include "config/Commands.h"

namespace {

struct BlockId {
    uint8_t type;
    uint8_t prn;
};

// The download's order.
BlockId blockAt(int index)
{
    if (index == 0)
        return {3, 0};
    if (index <= 32)
        return {2, static_cast<uint8_t>(index)};
    return {static_cast<uint8_t>(index == 33 ? 4 : 5), 0};
}

} // namespace

bool AlmanacTransferJob::startDownload(const QString& fileName, const ReceiverAlmanacState& receiver)
{
    if (running_)
        return false;
    // A device is never replaced by a file renamed over it.
    const bool notAFile =
        almanacFileKind(std::filesystem::path(fileName.toStdU16String())) == AlmanacFileKind::NotRegular;
    saveFile_ = std::make_unique<QSaveFile>(fileName);
    const bool opened = !notAFile && saveFile_->open(QIODevice::WriteOnly);

    begin(Kind::Download);
    if (notAFile || !opened) {
        log(notAFile ? almanacNotRegularFile : almanacFileNotOpened);
        saveFile_.reset();
        end(0);
        return true;
    }
    emit progressStarted(almanacBlockCount);
    receiver_ = receiver;
    blockIndex_ = 0;
    blocksSaved_ = 0;
    writeFailed_ = false;
    if (!writeToFile(almanacFileStart, sizeof almanacFileStart)) {
        log(almanacFileNotWritten);
        endDownload(Fetched::NotWritten);
        return true;
    }
    requestBlock();
    return true;
}

// Each write on the disk before the next block is asked for, so a full disk
// shows here and not as a silently shorter file.
bool AlmanacTransferJob::writeToFile(const char* bytes, int size)
{
    if (writeFailed_ || saveFile_->write(bytes, size) != size || !saveFile_->flush())
        writeFailed_ = true;
    return !writeFailed_;
}

void AlmanacTransferJob::requestBlock()
{
    const BlockId block = blockAt(blockIndex_);
    requestAlmanacBlock(port_, block.type, block.prn);
    log(almanacRequestLine(block.type, block.prn).data());
    await(block.type, block.prn);
}

void AlmanacTransferJob::downloadAnswered()
{
    // Only replies of at least the four header bytes match.
    const AlmanacBlockReply reply = *parseAlmanacBlockReply(reply_, replyLength_);
    log(almanacDownloadReplyLine(reply).data());
    if (reply.status != almanacBlockFollows) {
        endDownload(Fetched::NotAvailable);
        return;
    }
    if (!reply.usableBlock()) {
        endDownload(Fetched::CutShort);
        return;
    }
    uint8_t block[maxAlmanacBlockSize];
    const int size = encodeAlmanacBlock(awaitedType_, awaitedPrn_, reply.length, reply.data.data(), block);
    if (!writeToFile(reinterpret_cast<const char*>(block), size)) {
        log(almanacFileNotWritten);
        endDownload(Fetched::NotWritten);
        return;
    }
    emit progressed(++blocksSaved_);
    if (++blockIndex_ < almanacBlockCount)
        requestBlock();
    else
        endDownload(Fetched::Saved);
}

void AlmanacTransferJob::endDownload(Fetched stop)
{
    int result = stop == Fetched::Saved ? 1 : 0;
    if (blocksSaved_ == 0 || writeFailed_) {
        saveFile_->cancelWriting();
    } else if (!saveFile_->commit()) {
        log(almanacFileNotWritten);
        writeFailed_ = true;
    }
    saveFile_.reset();
    if (writeFailed_) {
        blocksSaved_ = 0;
        result = 0;
        emit progressed(0);
    }
    log(almanacDownloadEndLine(blocksSaved_).data());
    if (!writeFailed_ && (stop == Fetched::NotAvailable || stop == Fetched::NoAnswer)) {
        const std::string why = almanacIncompleteLines(receiver_);
        if (!why.empty())
            log(why.c_str());
    }
    end(result);
}
