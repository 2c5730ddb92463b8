#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/DeviceIdentity.h"
#include "platform/SerialDevice.h"
#include "protocol/Framing.h"

struct ReceiverLink;

constexpr int portQueueSize = 4096;

// Makes the device behind a device path; the program's own maker knows the
// system ports and the virtual receiver, a test puts in its own.
using DeviceMaker = std::function<std::unique_ptr<SerialDevice>(const std::string& path)>;
// What the system shows at a device path now, without opening it. The
// program asks the system; tests put in their own. None: nothing is reopened.
using DeviceLookup = std::function<DeviceIdentity(const std::string& path)>;

// What a link is made with: who makes its devices, who looks at a device
// path, and each of the three pauses around a switch of the PC's port
// settings (a test's devices need none).
struct LinkDevices {
    DeviceMaker makeDevice;
    DeviceLookup lookUpDevice;
    std::chrono::milliseconds switchPause{50};
};

// Opens the link's port with the link's device maker. 0 on success, -1 when
// the device is missing, busy or refuses the queue sizes.
// The system's reason ("Permission denied (its group is ...)") goes to
// standard error unless `sayWhy` is false, and into `reason` when given; what
// the far end said before it closed, if anything, into `words`.
int openPort(ReceiverLink& link, const std::string& devicePath, bool sayWhy = true, std::string* reason = nullptr,
             std::string* words = nullptr);
// 0 on success, -1 when the device refuses the settings.
int configurePort(SerialDevice* handle, uint32_t baudRate, uint8_t byteSize, Parity parity, StopBits stopBits);
int closePort(SerialPort& port);
