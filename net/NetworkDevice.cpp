/*
 * Makes a TCP connection to a serial server look like a serial line. open() connects and, for COM
 * port control, negotiates before it returns; after that pump() moves bytes from the socket into a
 * fixed inbox, and read(), bytesWaiting() and waitForData() work from there. With COM port
 * control, control_ takes the Telnet part out of what comes in and supplies the commands and
 * replies that go out. open_ and lost_ are separate on purpose: a dropped connection fails writes
 * at once, while pump() still delivers what had arrived.
 */
#include "net/NetworkDevice.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Whole seconds only: 3000 ms reads as "3 seconds", and a limit that is no multiple of 1000 would
// be rounded down in the message.
std::string connectFailure(const QTcpSocket& socket, const NetworkAddress& address)
{
    switch (socket.error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return "connection refused (nothing listens on port " + std::to_string(address.port) + " of "
            + address.host + ")";
    case QAbstractSocket::HostNotFoundError:
        return "host " + address.host + " not found";
    case QAbstractSocket::SocketTimeoutError:
        return "no answer from " + address.host + " within " + std::to_string(NetworkDevice::connectTimeoutMs / 1000)
            + " seconds";
    default:
        return socket.errorString().toStdString();
    }
}

// ', saying "Port already in use"', or nothing.
std::string saying(const std::string& words)
{
    return words.empty() ? std::string() : ", saying \"" + words + "\"";
}

// What is left to send is not worth waiting for longer than this.
constexpr int flushTimeoutMs = 2000;

} // namespace

NetworkDevice::NetworkDevice(std::string name)
    : name_(std::move(name))
{
    // One drop can raise both signals, and noteLost() acts on the first. An error while the socket
    // is still connected, such as a wait that timed out, is no loss, hence the check of the state.
    QObject::connect(&socket_, &QAbstractSocket::disconnected, &socket_, [this] { noteLost(); });
    QObject::connect(&socket_, &QAbstractSocket::errorOccurred, &socket_, [this](QAbstractSocket::SocketError) {
        if (socket_.state() != QAbstractSocket::ConnectedState)
            noteLost();
    });
}

NetworkDevice::~NetworkDevice()
{
    // Done while all members exist: left to the socket's destructor, a disconnected signal could
    // reach noteLost() after members declared behind socket_ are gone.
    close();
}

bool NetworkDevice::open(std::string& error)
{
    if (isOpen())
        return true;
    if (!parseNetworkAddress(name_, address_, error))
        return false;
    // Everything a former connection left is cleared, so that its unread bytes, negotiation and
    // closing words are not taken for the new one's.
    lost_ = false;
    control_ = comport::Client();
    inboxHead_ = inboxCount_ = 0;
    heardKept_ = 0;
    heardTotal_ = 0;
    socket_.abort();
    // Started before the connection, so both steps share it: if connecting takes 1200 ms, 1800 ms
    // are left for the server to agree.
    const QDeadlineTimer deadline(connectTimeoutMs);
    socket_.connectToHost(QString::fromStdString(address_.host), address_.port);
    if (!socket_.waitForConnected(connectTimeoutMs)) {
        error = connectFailure(socket_, address_);
        socket_.abort();
        return false;
    }
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Set before the negotiation because pump() does nothing without it; the failure path below
    // has to take it back.
    open_ = true;
    if (!address_.comPortControl)
        return true;
    opening_ = true;

    // Settings sent before the server agreed would be taken for data.
    uint8_t greeting[16];
    sendControl(greeting, control_.greeting(greeting));
    while (!control_.agreed() && !control_.refused() && !lost_ && !deadline.hasExpired()) {
        // sendControl() only queues the greeting; this wait also sends it, so open() needs no
        // running event loop.
        socket_.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
        pump();
    }
    opening_ = false;
    // A server may agree and close in one breath, its port being held.
    if (control_.agreed() && !lost_)
        return true;
    // Refusal comes first: a server that refuses and then closes is reported as refusing, which is
    // the more useful reason.
    if (control_.refused())
        error = "the server refuses COM port control (for a raw serial server, write tcp://)";
    else if (lost_)
        error = "the server closed the connection" + saying(closingWords());
    else
        error = "no COM port control from the server within " + std::to_string(connectTimeoutMs / 1000)
            + " seconds (for a raw serial server, write tcp://)";
    // Cleared before abort(), so that the signal it raises is not reported as a lost connection.
    open_ = false;
    socket_.abort();
    lost_ = false;
    return false;
}

bool NetworkDevice::isOpen() const
{
    return open_ && !lost_;
}

// Limits what the socket holds unread; the inbox keeps its own fixed size. With inputBytes 4096
// the limit is 8192. Zero is turned down because Qt takes a read buffer size of 0 as no limit.
bool NetworkDevice::setQueueSizes(int inputBytes, int /*outputBytes*/)
{
    if (!isOpen() || inputBytes <= 0)
        return false;
    // Escaped bytes take up to twice the room.
    socket_.setReadBufferSize(2 * qint64(inputBytes));
    return true;
}

void NetworkDevice::pump()
{
    if (!open_)
        return;
    for (;;) {
        // Unread bytes move to the front once less than a whole chunk fits behind them. With head
        // 8000 and count 5000 the end is at 13000, past 16384 - 4096 = 12288, so the 5000 bytes
        // move to 0 and a full chunk fits again.
        if (inboxHead_ > 0 && inboxHead_ + inboxCount_ > inboxBytes - chunkBytes) {
            std::memmove(inbox_, inbox_ + inboxHead_, static_cast<size_t>(inboxCount_));
            inboxHead_ = 0;
        }
        // No more than the socket holds: asked for more, it would fetch from
        // the system into a buffer it allocates.
        const qint64 room = std::min<qint64>(std::min(chunkBytes, inboxBytes - inboxHead_ - inboxCount_),
                                             socket_.bytesAvailable());
        // Also the way out when the inbox is full: the rest stays in the socket until read() makes
        // room.
        if (room <= 0)
            break;
        const qint64 n = socket_.read(reinterpret_cast<char*>(chunk_), room);
        if (n <= 0)
            break;
        uint8_t* end = inbox_ + inboxHead_ + inboxCount_;
        int data = static_cast<int>(n);
        if (address_.comPortControl) {
            // Decoding never makes more bytes than it reads.
            data = control_.receive(chunk_, static_cast<int>(n), end);
            // Cleared once sent, or the next chunk would send the same replies again.
            if (control_.replyLength() > 0) {
                sendControl(control_.replies(), control_.replyLength());
                control_.clearReplies();
            }
        } else {
            std::memcpy(end, chunk_, static_cast<size_t>(n));
        }
        inboxCount_ += data;
        // With 250 bytes kept and 20 new ones, 6 are copied and the total becomes 270. A total
        // above what is kept tells serverWords() that this was more than a short message.
        const std::size_t keep = std::min(serverWordsKept - heardKept_, static_cast<std::size_t>(data));
        std::memcpy(heard_ + heardKept_, end, keep);
        heardKept_ += keep;
        heardTotal_ += static_cast<uint64_t>(data);
    }
}

void NetworkDevice::sendControl(const uint8_t* bytes, int length)
{
    if (socket_.state() == QAbstractSocket::ConnectedState)
        socket_.write(reinterpret_cast<const char*>(bytes), length);
}

void NetworkDevice::purge()
{
    if (!isOpen())
        return;
    // Read through, so that the server's answers among the bytes are seen.
    do {
        inboxHead_ = inboxCount_ = 0;
        // One pass fills the inbox at most, so a backlog of 20000 raw bytes takes a pass of 16384,
        // one of 3616 and an empty one that ends the loop.
        pump();
    } while (inboxCount_ > 0);
    if (address_.comPortControl) {
        uint8_t command[comport::maxMessageBytes];
        sendControl(command, control_.command(comport::PurgeData, comport::purgeBoth, command));
    }
}

bool NetworkDevice::setLine(const LineSettings& settings)
{
    if (!isOpen() || !address_.comPortControl || !control_.agreed() || settings.byteSize < 5 || settings.byteSize > 8)
        return false;
    uint8_t commands[comport::Client::maxLineBytes];
    sendControl(commands, control_.line(settings, commands));
    // True means handed to the socket, not applied: the server's answer comes later, through
    // pump() into control_.
    return true;
}

int NetworkDevice::bytesWaiting()
{
    pump();
    return inboxCount_;
}

int NetworkDevice::read(uint8_t* buffer, int maxBytes)
{
    int total = 0;
    while (total < maxBytes) {
        // Refilled only when empty, so a request larger than the inbox is served in several
        // rounds. When the socket has nothing more either, the count so far is returned without
        // waiting.
        if (inboxCount_ == 0) {
            pump();
            if (inboxCount_ == 0)
                break;
        }
        const int n = std::min(maxBytes - total, inboxCount_);
        std::memcpy(buffer + total, inbox_ + inboxHead_, static_cast<size_t>(n));
        inboxHead_ += n;
        inboxCount_ -= n;
        total += n;
        if (inboxCount_ == 0)
            inboxHead_ = 0;
    }
    return total;
}

bool NetworkDevice::write(const uint8_t* data, int length)
{
    if (!isOpen() || length < 0)
        return false;
    if (!address_.comPortControl)
        return socket_.write(reinterpret_cast<const char*>(data), length) == length;
    // Telnet sends a data byte of 255 twice, so 512 bytes can grow to 1024. A write of 1300 bytes
    // goes in pieces of 512, 512 and 276; if a later piece fails, the earlier ones are already
    // queued.
    uint8_t escaped[2 * 512];
    for (int at = 0; at < length; at += 512) {
        const int n = telnet::escape(data + at, std::min(512, length - at), escaped);
        if (socket_.write(reinterpret_cast<const char*>(escaped), n) != n)
            return false;
    }
    return true;
}

bool NetworkDevice::flush()
{
    if (!isOpen())
        return false;
    const QDeadlineTimer deadline(flushTimeoutMs);
    while (isOpen() && socket_.bytesToWrite() > 0 && !deadline.hasExpired())
        socket_.waitForBytesWritten(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
    // True means the socket's own buffer is empty and the system has the bytes, not that they have
    // left the far port.
    return isOpen() && socket_.bytesToWrite() == 0;
}

bool NetworkDevice::setBreak(bool on)
{
    if (!isOpen() || !address_.comPortControl || !control_.agreed())
        return false;
    uint8_t command[comport::maxMessageBytes];
    sendControl(command, control_.command(comport::SetControl,
                                          on ? comport::controlBreakOn : comport::controlBreakOff, command));
    return true;
}

bool NetworkDevice::waitForData(int milliseconds)
{
    if (bytesWaiting() > 0)
        return true;
    if (!isOpen())
        return false;
    // Answers of the server alone are no data: wait on for the rest.
    const QDeadlineTimer deadline(milliseconds);
    while (isOpen()) {
        // Also sends what waits to be written.
        socket_.waitForReadyRead(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)));
        if (bytesWaiting() > 0)
            return true;
        // Tested after the wait, so a time of 0 still looks at the socket once.
        if (deadline.hasExpired())
            break;
    }
    // The loop also ends when the connection drops, and bytes that came before that still count.
    return bytesWaiting() > 0;
}

void NetworkDevice::close()
{
    // Cleared first, so that noteLost() ignores the signal from abort(): closing on purpose is no
    // loss. lost_ keeps its value until the next open().
    open_ = false;
    socket_.abort();
    inboxHead_ = inboxCount_ = 0;
}

void NetworkDevice::noteLost()
{
    if (!open_ || lost_)
        return;
    lost_ = true;
    if (opening_)
        return; // open() says why it failed
    // What happens next is for the link to say: it may connect again.
    pump();
    // Taken after pump(), since a server's last words may still have been in the socket when it
    // closed.
    const std::string words = closingWords();
    const std::string said = words.empty() ? std::string() : "; the server said \"" + words + "\"";
    std::fprintf(stderr, "Skyvane32: lost the connection to %s (%s)%s.\n", name_.c_str(),
                 qPrintable(socket_.errorString()), said.c_str());
    std::fflush(stderr);
}

std::string NetworkDevice::closingWords() const
{
    return serverWords(heard_, heardKept_, heardTotal_);
}

std::unique_ptr<SerialDevice> makeNetworkDevice(const std::string& name)
{
    if (!hasNetworkScheme(name))
        return nullptr;
    return std::make_unique<NetworkDevice>(name);
}
