#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/SerialDevice.h"
#include "protocol/Assembler.h"

constexpr int readBufferSize = 8192;
constexpr int frameBufferSize = 512;

struct LinkFlags {
    int32_t txEnabled = 0;
    int32_t recordingOn = 0;
    int32_t detectResult = 0;
};

// One session's port with its receive assembler. The buffers are fixed so the
// receive path never allocates; the hooks are set once by whoever binds.
struct SerialPort {
    int32_t readCursor = 0;
    uint32_t bytesRemaining = 0;
    std::unique_ptr<SerialDevice> handle;
    PacketAssembler assembler;
    LinkFlags flags;
    // Told of every packet sendPacket lets through (the id and the payload,
    // unframed): the Tx lamp, and the event log's line for what the packet
    // changes in the receiver.
    std::function<void(const uint8_t* bytes, int32_t size)> txActivity;
    // Shown every byte read from the device, in the order read, before
    // anything else sees it: the stream share's clients.
    std::function<void(const uint8_t* bytes, int count)> receiveTap;
    uint8_t readBuffer[readBufferSize] = {};
    uint8_t frameBuffer[frameBufferSize] = {};
};

// One complete packet, a view into the port: valid only while the handler runs.
struct ReportPacket {
    int id = 0;
    const uint8_t* payload = nullptr;
    int length = 0;
};

// dispatchReport normally; the almanac transfer's own handler while it runs.
using PacketHandler = void (*)(const ReportPacket&);

// Reads what waits into readBuffer (up to readBufferSize bytes) and shows it
// to the port's receiveTap; every read of the device goes through here.
int readDevice(SerialPort& port);

void sendPacket(int32_t size, const uint8_t* bytes, SerialPort& port);
int writeFrame(int32_t size, const uint8_t* bytes, SerialPort& port);
int receiveByte(SerialPort& port);
// Reads what waits in the port into readBuffer; false when nothing came.
bool fillReadBuffer(SerialPort& port);

// Reads what waits and hands each complete packet to `handler`: a function,
// or a reference to anything callable (tests collect packets with a lambda).
template <typename Handler>
int pollPort(SerialPort& port, Handler&& handler)
{
    if (!fillReadBuffer(port))
        return 0;
    while (port.bytesRemaining > 0) {
        if (receiveByte(port) == 1) {
            const PacketAssembler& a = port.assembler;
            handler(ReportPacket{a.packetId, a.payload, a.packetLength});
        }
    }
    port.readCursor = 0;
    return 0;
}

// Frames a packet into `frame` (at least 2 * size + 3 bytes) and returns the
// frame's length. Shared by the link and the virtual receiver.
int encodeFrame(int32_t size, const uint8_t* bytes, uint8_t* frame);
