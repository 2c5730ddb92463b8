#include "protocol/Framing.h"

LinkFlags linkFlags;
SerialPort serialPort;
void (*txActivity)() = nullptr;

int encodeFrame(int32_t size, const uint8_t* bytes, uint8_t* frame)
{
    int length = 0;
    frame[length++] = DLE;
    for (int32_t i = 0; i < size; ++i) {
        if (bytes[i] == DLE)
            frame[length++] = DLE;
        frame[length++] = bytes[i];
    }
    frame[length++] = DLE;
    frame[length++] = ETX;
    return length;
}

void sendPacket(int32_t size, const uint8_t* bytes, SerialPort& port)
{
    if (linkFlags.txEnabled == 0)
        return;
    if (txActivity)
        txActivity();
    writeFrame(size, bytes, port);
}

int writeFrame(int32_t size, const uint8_t* bytes, SerialPort& port)
{
    // 254 bytes of 0x10 is the most the frame buffer can carry.
    if (size < 0 || 2 * size + 3 > frameBufferSize)
        return 0;
    const int length = encodeFrame(size, bytes, port.frameBuffer);
    if (port.handle && port.handle->isOpen())
        port.handle->write(port.frameBuffer, length);
    return 0;
}

int receiveByte(SerialPort& port)
{
    const uint8_t byte = port.readBuffer[port.readCursor];
    ++port.readCursor;
    --port.bytesRemaining;

    if (port.assembleLength >= payloadSize) {
        port.assembleLength = 0;
        port.packetId = 0;
        port.dlePending = 0;
    }

    if (port.dlePending == 0) {
        if (byte == DLE) {
            port.dlePending = 1;
        } else {
            port.payload[port.assembleLength++] = byte;
        }
        return 0;
    }

    port.dlePending = 0;
    if (byte == DLE) {
        port.payload[port.assembleLength++] = DLE;
        return 0;
    }
    if (byte == ETX) {
        port.packetLength = port.assembleLength;
        port.assembleLength = 0;
        return 1;
    }
    port.assembleLength = 0;
    port.packetId = byte;
    return 0;
}

int pollPort(SerialPort& port, const PacketHandler& handler)
{
    if (!port.handle || !port.handle->isOpen())
        return 0;
    if (port.handle->bytesWaiting() <= 0)
        return 0;
    const int count = port.handle->read(port.readBuffer, readBufferSize);
    port.bytesRemaining = count > 0 ? static_cast<uint32_t>(count) : 0;
    while (port.bytesRemaining > 0) {
        if (receiveByte(port) == 1) {
            const ReportPacket packet{port.packetId, port.payload, port.packetLength};
            handler(packet);
        }
    }
    port.readCursor = 0;
    return 0;
}
