#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/SerialDevice.h"
#include "protocol/Framing.h"

constexpr int portQueueSize = 4096;

// Makes the device behind a device path; the program's own maker knows the
// system ports and the virtual receiver, a test puts in its own.
using DeviceMaker = std::function<std::unique_ptr<SerialDevice>(const std::string& path)>;
extern DeviceMaker makeDevice;

// 0 on success, -1 when the device is missing, busy or refuses the queue sizes.
// The system's reason ("Permission denied (its group is ...)") goes to
// standard error unless `sayWhy` is false, and into `reason` when given; what
// the far end said before it closed, if anything, into `words`.
int openPort(SerialPort& port, const std::string& devicePath, bool sayWhy = true, std::string* reason = nullptr,
             std::string* words = nullptr);
// 0 on success, -1 when the device refuses the settings.
int configurePort(SerialDevice* handle, uint32_t baudRate, uint8_t byteSize, Parity parity, StopBits stopBits);
int closePort(SerialPort& port);
