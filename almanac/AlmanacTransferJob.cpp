/*
 * Runs a transfer from a timer, so the event loop stays free between looks. await() notes the
 * expected block and a deadline and starts the timer; look() polls the port, whose packets pass
 * through keepReply(), and hands a match or a timeout to the download or upload step. That step
 * awaits the next block or ends the transfer. There is one reply buffer, so one block is
 * outstanding at a time.
 */
#include "almanac/AlmanacTransferJob.h"

#include <QSaveFile>

#include <cstring>

#include "almanac/AlmanacReply.h"

namespace {

std::chrono::milliseconds steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// A reply of a few dozen bytes takes tens of milliseconds at 9600 baud; a
// look each millisecond adds little to that and costs nothing between looks.
constexpr int lookIntervalMs = 1;

} // namespace

AlmanacTransferJob::AlmanacTransferJob(SerialPort& port, QObject* parent)
    : QObject(parent), port_(port), clock_(steadyNow)
{
    lookTimer_.setInterval(lookIntervalMs);
    lookTimer_.setTimerType(Qt::PreciseTimer);
    connect(&lookTimer_, &QTimer::timeout, this, &AlmanacTransferJob::look);
}

// Defined where QSaveFile is complete, as deleting it through the unique_ptr requires.
AlmanacTransferJob::~AlmanacTransferJob() = default;

void AlmanacTransferJob::setClock(Clock clock)
{
    // An empty clock restores the steady one, so clock_ can always be called.
    clock_ = clock ? std::move(clock) : Clock(steadyNow);
}

void AlmanacTransferJob::begin(Kind kind)
{
    running_ = true;
    kind_ = kind;
    awaiting_ = false;
    replyReady_ = false;
    emit busyChanged(true);
}

void AlmanacTransferJob::end(int result)
{
    lookTimer_.stop();
    awaiting_ = false;
    // Cleared before the signals, so a slot connected to finished can start the next transfer.
    running_ = false;
    emit busyChanged(false);
    emit finished(kind_, result);
}

void AlmanacTransferJob::await(uint8_t type, uint8_t prn)
{
    awaitedType_ = type;
    awaitedPrn_ = prn;
    // Fixed once per block: replies for other blocks do not extend the wait.
    deadline_ = clock_() + bound_;
    awaiting_ = true;
    lookTimer_.start();
}

bool AlmanacTransferJob::replyMatches() const
{
    return replyLength_ >= almanacReplyHeaderLength && reply_[1] == awaitedType_ && reply_[2] == awaitedPrn_;
}

void AlmanacTransferJob::keepReply(const ReportPacket& packet)
{
    emit packetSeen();
    if (packet.id != 0x58)
        return;
    // The awaited reply is kept even when another 0x58 follows in the same read.
    if (replyReady_ && replyMatches())
        return;
    const int length = packet.length < payloadSize ? packet.length : payloadSize;
    std::memcpy(reply_, packet.payload, static_cast<size_t>(length));
    replyLength_ = length;
    replyReady_ = true;
}

void AlmanacTransferJob::look()
{
    if (!awaiting_)
        return;
    pollPort(port_, [this](const ReportPacket& packet) { keepReply(packet); });
    if (replyReady_) {
        // Cleared even for a reply to another block, which is then dropped while the wait goes on.
        replyReady_ = false;
        if (replyMatches()) {
            // Both are reset before answered(), because that may call await() for the next block
            // and restart them.
            awaiting_ = false;
            lookTimer_.stop();
            answered();
            return;
        }
    }
    // Tested after the reply, so an answer found in the last look still counts.
    if (clock_() >= deadline_ || !port_.handle) {
        awaiting_ = false;
        lookTimer_.stop();
        notAnswered();
    }
}

void AlmanacTransferJob::answered()
{
    if (kind_ == Kind::Download)
        downloadAnswered();
    else
        uploadAnswered();
}

void AlmanacTransferJob::notAnswered()
{
    // There is no retry: one unanswered block ends the transfer, though a download keeps the
    // blocks already saved.
    log(almanacNoAnswer);
    if (kind_ == Kind::Download)
        endDownload(Fetched::NoAnswer);
    else
        endUpload();
}
