#include "almanac/AlmanacTransfer.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstring>

#include "almanac/AlmanacReply.h"
#include "almanac/AlmanacWindow.h"
#include "link/LinkWindow.h"
#include "platform/Lamp.h"

AlmanacReplyCopy almanacReply;
int32_t almanacReplyReady = 0;
int32_t almanacReplyStatus = 0;
std::chrono::milliseconds almanacReplyBound{3000};

namespace {

std::chrono::milliseconds steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

bool transferRunning = false;

// The block the current wait is for: a reply to it is kept even when another
// 0x58 follows in the same poll.
struct Awaited {
    uint8_t type = 0;
    uint8_t prn = 0;
};
Awaited awaited;

bool matches(const AlmanacReplyCopy& reply, const Awaited& block)
{
    return reply.length >= almanacReplyHeaderLength && reply.payload[1] == block.type
        && reply.payload[2] == block.prn;
}

} // namespace

AlmanacClock almanacClock = steadyNow;
const char* const almanacFileFilter = "Data Files (*.dat)|*.dat|All Files (*.*)|*.*";

void almanacReplyHandler(const ReportPacket& packet)
{
    if (linkWindow)
        linkWindow->lightRxLamp();
    if (packet.id != 0x58)
        return;
    if (almanacReplyReady != 0 && matches(almanacReply, awaited))
        return;
    const int length = packet.length < payloadSize ? packet.length : payloadSize;
    std::memcpy(almanacReply.payload, packet.payload, static_cast<size_t>(length));
    almanacReply.length = length;
    almanacReplyReady = 1;
}

AlmanacWait awaitAlmanacReply(uint8_t dataType, uint8_t prn)
{
    awaited = {dataType, prn};
    const auto deadline = almanacClock() + almanacReplyBound;
    for (;;) {
        SerialPort& port = Form_Alm->port();
        pollPort(port, almanacReplyHandler);
        if (almanacReplyReady != 0) {
            almanacReplyReady = 0;
            if (matches(almanacReply, awaited)) {
                almanacReplyStatus = almanacReply.payload[0];
                return AlmanacWait::Answered;
            }
        }
        // The log repaints; clicks and keys wait until the transfer is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const auto remaining = deadline - almanacClock();
        if (remaining.count() <= 0 || !port.handle)
            return AlmanacWait::NoAnswer;
        // Returns as soon as a byte arrives: no fixed delay per reply.
        if (!port.handle->waitForData(static_cast<int>(remaining.count())))
            return AlmanacWait::NoAnswer;
    }
}

bool almanacTransferRunning()
{
    return transferRunning;
}

AlmanacTransferScope::AlmanacTransferScope()
{
    transferRunning = true;
    // The break sequence's steps touch the port and start the tick; they
    // resume after the transfer.
    if (linkWindow) {
        linkWindow->stopPollingTimer();
        breakWasRunning_ = linkWindow->breakTimerActive();
        linkWindow->stopBreakTimer();
    }
    almanacReplyReady = 0;
    Form_Alm->show();
    Form_Alm->raise();
    Form_Alm->activateWindow();
}

AlmanacTransferScope::~AlmanacTransferScope()
{
    if (linkWindow) {
        linkWindow->startPollingTimer();
        if (breakWasRunning_)
            linkWindow->startBreakTimer();
    }
    transferRunning = false;
}
