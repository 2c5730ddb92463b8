#pragma once

#include <QSerialPort>
#include <QString>

#include "platform/SerialDevice.h"

// The real serial line through QSerialPort. `location` is what the system
// calls the port: a device path (/dev/ttyUSB0, /dev/pts/5) or a name such as
// COM3 on Windows.
//
// QSerialPort fills its buffer from the event loop; a loop that runs none
// calls waitForData() to let bytes in and pending writes out.
//
// A device that goes away under us (an adapter pulled out) closes the port:
// from then on reads deliver nothing, writes fail, and standard error has said
// once what happened.
class QtSerialDevice : public SerialDevice {
public:
    explicit QtSerialDevice(const QString& location);
    ~QtSerialDevice() override;
    QtSerialDevice(const QtSerialDevice&) = delete;
    QtSerialDevice& operator=(const QtSerialDevice&) = delete;

    QString location() const { return location_; }
    // True once the device has been lost while open.
    bool lost() const override { return lost_; }
    DeviceIdentity identity() const override { return identity_; }

    bool open(std::string& error) override;
    bool isOpen() const override;
    bool setQueueSizes(int inputBytes, int outputBytes) override;
    void purge() override;
    bool setLine(const LineSettings& settings) override;
    int bytesWaiting() override;
    int read(uint8_t* buffer, int maxBytes) override;
    bool write(const uint8_t* data, int length) override;
    bool flush() override;
    bool setBreak(bool on) override;
    bool waitForData(int milliseconds) override;
    void close() override;

private:
    void onError(QSerialPort::SerialPortError error);
    void release();

    QString location_;
    QString claimKey_;
    QSerialPort port_;
    bool lost_ = false;
    DeviceIdentity identity_;
};
