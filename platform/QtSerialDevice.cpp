#include "platform/QtSerialDevice.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>

#include "platform/SerialDrain.h"
#include "platform/SystemDeviceIdentity.h"

namespace {

// Devices this process holds. Lock files and exclusive mode keep other
// processes out, but not necessarily a second open from this one (a process
// running as root passes the system's exclusive mode).
std::set<QString>& claimedDevices()
{
    static std::set<QString> claimed;
    return claimed;
}

QString claimKeyFor(const QString& location)
{
    const QFileInfo info(location);
    const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
    return canonical.isEmpty() ? location : canonical;
}

// What is left of a frame after the line stops accepting it is not worth
// waiting for longer than the write time-out of 10 ms per byte, plus a margin.
constexpr int flushMarginMs = 500;
constexpr int flushMsPerByte = 10;

} // namespace

QtSerialDevice::QtSerialDevice(const QString& location)
    : location_(location)
{
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this](QSerialPort::SerialPortError error) { onError(error); });
}

QtSerialDevice::~QtSerialDevice()
{
    close();
}

bool QtSerialDevice::open(std::string& error)
{
    if (isOpen())
        return true;
    const QString key = claimKeyFor(location_);
    if (claimedDevices().count(key) != 0) {
        error = std::strerror(EBUSY);
        return false;
    }
    lost_ = false;
    port_.setPortName(location_);
    if (!port_.open(QIODevice::ReadWrite)) {
        // QSerialPort reports another holder's lock file as a permission
        // error; on a device we may read and write, it means busy.
        const QFileInfo info(location_);
        if (port_.error() == QSerialPort::PermissionError && info.exists() && info.isReadable() && info.isWritable())
            error = std::strerror(EBUSY);
        else
            error = port_.errorString().toStdString();
        port_.clearError();
        return false;
    }
    claimKey_ = key;
    claimedDevices().insert(claimKey_);
    // Now, while it is there: once it is gone the system tells nothing.
    identity_ = systemDeviceIdentity(location_.toStdString());
    return true;
}

bool QtSerialDevice::isOpen() const
{
    return port_.isOpen() && !lost_;
}

bool QtSerialDevice::setQueueSizes(int inputBytes, int /*outputBytes*/)
{
    // QSerialPort's output buffer grows as needed; only the input side has a
    // size to set.
    if (!isOpen() || inputBytes <= 0)
        return false;
    port_.setReadBufferSize(inputBytes);
    return true;
}

void QtSerialDevice::purge()
{
    if (isOpen())
        port_.clear(QSerialPort::AllDirections);
}

bool QtSerialDevice::setLine(const LineSettings& settings)
{
    if (!isOpen() || settings.byteSize < 5 || settings.byteSize > 8)
        return false;
    const auto dataBits = static_cast<QSerialPort::DataBits>(settings.byteSize);
    QSerialPort::Parity parity = QSerialPort::NoParity;
    if (settings.parity == Parity::Odd)
        parity = QSerialPort::OddParity;
    else if (settings.parity == Parity::Even)
        parity = QSerialPort::EvenParity;
    const auto stopBits = settings.stopBits == StopBits::Two ? QSerialPort::TwoStop : QSerialPort::OneStop;

    const bool ok = port_.setFlowControl(QSerialPort::NoFlowControl)
        && port_.setBaudRate(static_cast<qint32>(settings.baudRate))
        && port_.setDataBits(dataBits)
        && port_.setParity(parity)
        && port_.setStopBits(stopBits);
    // Lines without modem signals (a pseudo-terminal) refuse these; the
    // settings above still hold, so that is not a failure.
    port_.setDataTerminalReady(true);
    port_.setRequestToSend(true);
    port_.clearError();
    return ok;
}

int QtSerialDevice::bytesWaiting()
{
    if (!isOpen())
        return 0;
    port_.clearError();
    return static_cast<int>(std::min<qint64>(port_.bytesAvailable(), INT_MAX));
}

int QtSerialDevice::read(uint8_t* buffer, int maxBytes)
{
    if (!isOpen() || maxBytes <= 0)
        return 0;
    const qint64 n = port_.read(reinterpret_cast<char*>(buffer), maxBytes);
    return n > 0 ? static_cast<int>(n) : 0;
}

bool QtSerialDevice::write(const uint8_t* data, int length)
{
    if (!isOpen() || length < 0)
        return false;
    // QSerialPort copies into its write buffer and sends from the event loop
    // (or from waitForData), so the caller's buffer is free at once.
    return port_.write(reinterpret_cast<const char*>(data), length) == length;
}

bool QtSerialDevice::flush()
{
    if (!isOpen())
        return false;
    QDeadlineTimer deadline(flushMarginMs + flushMsPerByte * port_.bytesToWrite());
    while (isOpen() && port_.bytesToWrite() > 0 && !deadline.hasExpired())
        port_.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
    if (!isOpen() || port_.bytesToWrite() > 0)
        return false;
    return drainSerialOutput(port_);
}

bool QtSerialDevice::setBreak(bool on)
{
    if (!isOpen())
        return false;
    return port_.setBreakEnabled(on);
}

bool QtSerialDevice::waitForData(int milliseconds)
{
    if (!isOpen())
        return false;
    if (port_.bytesAvailable() > 0)
        return true;
    // Also sends what waits in the write buffer.
    port_.waitForReadyRead(milliseconds);
    return isOpen() && port_.bytesAvailable() > 0;
}

void QtSerialDevice::close()
{
    if (port_.isOpen()) {
        if (!lost_)
            port_.clear(QSerialPort::AllDirections);
        port_.close();
    }
    release();
}

void QtSerialDevice::release()
{
    if (!claimKey_.isEmpty()) {
        claimedDevices().erase(claimKey_);
        claimKey_.clear();
    }
}

void QtSerialDevice::onError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ResourceError || lost_ || !port_.isOpen())
        return;
    lost_ = true;
    // Whether it is opened again is for the link to say.
    std::fprintf(stderr, "Skyvane32: lost the serial device %s (%s).\n", qPrintable(location_),
                 qPrintable(port_.errorString()));
    std::fflush(stderr);
    // Closed later: this runs inside QSerialPort's own handling of the error.
    QMetaObject::invokeMethod(&port_, [this] {
        if (lost_ && port_.isOpen())
            port_.close();
    }, Qt::QueuedConnection);
}
