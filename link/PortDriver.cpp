/*
 * Opens, configures and closes the serial device behind a link. openPort clears the receive state,
 * drops the old device, makes and prepares a new one, and hands it to the link only once it is
 * open and has accepted its queue sizes. It starts the line at 9600 baud, 8 data bits, no parity
 * and one stop bit, and records the matching codes in the link.
 */
#include "link/PortDriver.h"

#include <charconv>
#include <cstdio>

#include "link/PortChoice.h"
#include "link/ReceiverLink.h"

int openPort(ReceiverLink& link, const std::string& devicePath, bool sayWhy, std::string* reason, std::string* words)
{
    SerialPort& port = link.port;
    port.readCursor = 0;
    port.bytesRemaining = 0;
    port.assembler.assembleLength = 0;
    port.assembler.packetLength = 0;
    port.assembler.dlePending = 0;
    port.assembler.inFrame = 0; // a frame the old line began is not this line's
    // The old device is released before the new one is made, so a failed open leaves the port with
    // no handle.
    port.handle.reset();

    std::unique_ptr<SerialDevice> device = link.devices.makeDevice ? link.devices.makeDevice(devicePath) : nullptr;
    std::string error = "no such device";
    // When no device could be made, open is never called and the error keeps its preset text.
    if (!device || !device->open(error)) {
        const std::string advice = openFailureAdvice(devicePath, error);
        const std::string why = advice.empty() ? error : error + " (" + advice + ")";
        if (sayWhy)
            std::fprintf(stderr, "skyvane32: cannot open %s: %s\n", devicePath.c_str(), why.c_str());
        if (reason)
            *reason = why;
        if (words && device)
            *words = device->closingWords();
        return -1;
    }
    if (!device->setQueueSizes(portQueueSize, portQueueSize)) {
        char size[16];
        // to_chars writes no terminating null, so the text's length comes from the end pointer it
        // returns.
        char* sizeEnd = std::to_chars(size, size + sizeof size, portQueueSize).ptr;
        const std::string why = "refuses " + std::string(size, size_t(sizeEnd - size)) + "-byte queues";
        if (sayWhy)
            std::fprintf(stderr, "skyvane32: %s %s\n", devicePath.c_str(), why.c_str());
        if (reason)
            *reason = why;
        device->close();
        return -1;
    }
    device->purge();
    configurePort(device.get(), 9600, 8, Parity::None, StopBits::One);
    // The same line as just configured, in codes: 7 is 9600 baud and 3 is 8 data bits. Change both
    // together.
    link.pcPortSettings = PortConfig{0, 7, 3, 0, 0, 0, 0};
    // Ownership passes to the port here, after the last use of the local pointer; the host is told
    // only once the handle is in place.
    port.handle = std::move(device);
    link.host.deviceOpened();
    return 0;
}

int configurePort(SerialDevice* handle, uint32_t baudRate, uint8_t byteSize, Parity parity, StopBits stopBits)
{
    if (!handle || !handle->isOpen())
        return -1;
    LineSettings line;
    line.baudRate = baudRate;
    line.byteSize = byteSize;
    line.parity = parity;
    line.stopBits = stopBits;
    return handle->setLine(line) ? 0 : -1;
}

// The handle stays set after closing, so a non-null handle alone does not mean an open port;
// isOpen has to be asked as well.
int closePort(SerialPort& port)
{
    if (port.handle) {
        port.handle->purge();
        port.handle->close();
    }
    return 0;
}
