#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>

#include "almanac/AlmanacLog.h"
#include "protocol/Framing.h"

class QSaveFile;

// One almanac download or upload at a time, a step at a time from the event
// loop: a 0x38 goes out and the job returns; each look at the port reads what
// came, and the 0x58 awaited sends the next 0x38. While it runs the job is
// the port's only reader: whoever owns the polling tick holds it on
// busyChanged. Other reports are dropped, neither decoded nor recorded.
class AlmanacTransferJob : public QObject {
    Q_OBJECT
public:
    enum class Kind { Download, Upload };
    Q_ENUM(Kind)
    using Clock = std::function<std::chrono::milliseconds()>;

    explicit AlmanacTransferJob(SerialPort& port, QObject* parent = nullptr);
    ~AlmanacTransferJob() override;
    AlmanacTransferJob(const AlmanacTransferJob&) = delete;
    AlmanacTransferJob& operator=(const AlmanacTransferJob&) = delete;

    // The time each wait's bound is measured in: the machine's steady clock,
    // or a virtual receiver's clock in tests.
    void setClock(Clock clock);
    // How long one wait lasts without an answer; a dropped request or a
    // silent receiver must not hold the transfer.
    void setReplyBound(std::chrono::milliseconds bound) { bound_ = bound; }
    std::chrono::milliseconds replyBound() const { return bound_; }

    bool running() const { return running_; }

    // Each returns at once. False while a transfer runs: nothing happens.
    // Otherwise the transfer has begun, or has already ended with `finished`
    // (a file that cannot be opened, or no almanac file).
    bool startDownload(const QString& fileName, const ReceiverAlmanacState& receiver = {});
    bool startUpload(const QString& fileName);

    // Reads what came and, on the awaited reply, takes the next step; a wait
    // whose bound has passed ends. The job's own timer calls it while it
    // waits; a test in virtual time calls it as its clock moves.
    void look();

signals:
    // True as a transfer begins, false after its last line.
    void busyChanged(bool busy);
    // One line of the transfer's log, ending "\r\n".
    void logged(const char* line);
    // The blocks the transfer will do, then how many went through so far.
    void progressStarted(int blocks);
    void progressed(int done);
    // Every packet the job reads, of whatever id: the Rx lamp.
    void packetSeen();
    // Download: 1 when the file got all 35 blocks. Upload: 1 when the file
    // was opened and read to its end or its first bad block.
    void finished(AlmanacTransferJob::Kind kind, int result);

private:
    // How a download stopped: the receiver's side of a stop is told apart,
    // as a block missing may only mean the receiver has not collected it yet.
    enum class Fetched { Saved, NotAvailable, NoAnswer, CutShort, NotWritten };
    // What reading the next block of an upload came to.
    enum class Load { Waiting, Skipped, Stopped };

    void begin(Kind kind);
    void end(int result);
    void log(const char* line) { emit logged(line); }
    void await(uint8_t type, uint8_t prn);
    void keepReply(const ReportPacket& packet);
    bool replyMatches() const;
    void answered();
    void notAnswered();

    bool writeToFile(const char* bytes, int size);
    void requestBlock();
    void downloadAnswered();
    void endDownload(Fetched stop);

    int blocksToDo();
    Load loadNextBlock();
    void loadBlocks();
    void uploadAnswered();
    void endUpload();

    SerialPort& port_;
    Clock clock_;
    std::chrono::milliseconds bound_{3000};
    QTimer lookTimer_;
    bool running_ = false;
    Kind kind_ = Kind::Download;

    // The wait for one 0x58, and the job's own copy of the last one: the
    // packet view is gone once pollPort moves on.
    bool awaiting_ = false;
    uint8_t awaitedType_ = 0;
    uint8_t awaitedPrn_ = 0;
    std::chrono::milliseconds deadline_{0};
    uint8_t reply_[payloadSize] = {};
    int replyLength_ = 0;
    bool replyReady_ = false; // a 0x58 was noted and not yet examined

    // Download: written beside the chosen file and renamed over it only when
    // a block came, so a download that gets nothing leaves the file as it was.
    std::unique_ptr<QSaveFile> saveFile_;
    ReceiverAlmanacState receiver_;
    int blockIndex_ = 0; // health page, satellites 1 to 32, ionosphere, UTC
    int blocksSaved_ = 0;
    bool writeFailed_ = false;

    // Upload.
    std::ifstream loadFile_;
    int blocksInFile_ = 0;
    int blocksLoaded_ = 0;
};
