#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/SerialDevice.h"

constexpr uint8_t DLE = 0x10;
constexpr uint8_t ETX = 0x03;
constexpr int readBufferSize = 8192;
constexpr int payloadSize = 512;
constexpr int frameBufferSize = 512;

// The one open port with its receive assembler. The buffers are fixed so the
// receive path never allocates; `payload` is never cleared, so bytes past the
// current packet still hold what earlier packets left there.
struct SerialPort {
    int32_t readCursor = 0;
    int32_t assembleLength = 0;
    uint32_t bytesRemaining = 0;
    int32_t packetLength = 0;
    int32_t dlePending = 0;
    std::unique_ptr<SerialDevice> handle;
    int32_t packetId = 0;
    uint8_t readBuffer[readBufferSize] = {};
    uint8_t payload[payloadSize] = {};
    uint8_t frameBuffer[frameBufferSize] = {};
};

// One complete packet, a view into the port: valid only while the handler runs.
struct ReportPacket {
    int id = 0;
    const uint8_t* payload = nullptr;
    int length = 0;
};

using PacketHandler = std::function<void(const ReportPacket&)>;

struct LinkFlags {
    int32_t txEnabled = 0;
    int32_t recordingOn = 0;
    int32_t detectResult = 0;
};

extern LinkFlags linkFlags;
extern SerialPort serialPort;

// Called by sendPacket for every packet it lets through; the main window
// points it at its Tx lamp.
extern void (*txActivity)();

void sendPacket(int32_t size, const uint8_t* bytes, SerialPort& port);
int writeFrame(int32_t size, const uint8_t* bytes, SerialPort& port);
int pollPort(SerialPort& port, const PacketHandler& handler);
int receiveByte(SerialPort& port);

// Frames a packet into `frame` (at least 2 * size + 3 bytes) and returns the
// frame's length. Shared by the link and the virtual receiver.
int encodeFrame(int32_t size, const uint8_t* bytes, uint8_t* frame);
