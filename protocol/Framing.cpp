/*
 * Turns packets into DLE-framed bytes for the device and feeds received bytes to the assembler.
 * Going out, sendPacket checks txEnabled and tells the activity hook, then writeFrame builds the
 * frame in the port's own buffer. Coming in, fillReadBuffer must load the read buffer before
 * receiveByte takes bytes from it one by one.
 */
#include "protocol/Framing.h"

int encodeFrame(int32_t size, const uint8_t* bytes, uint8_t* frame)
{
    int length = 0;
    frame[length++] = DLE;
    for (int32_t i = 0; i < size; ++i) {
        // Doubling keeps a data byte 0x10 from being read as the start of a control pair: 8E 10
        // goes out as 10 8E 10 10 10 03.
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
    if (port.flags.txEnabled == 0)
        return;
    if (port.txActivity)
        port.txActivity(bytes, size);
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

// Call only while bytesRemaining is above zero: it is unsigned and would wrap around.
int receiveByte(SerialPort& port)
{
    const uint8_t byte = port.readBuffer[port.readCursor];
    ++port.readCursor;
    --port.bytesRemaining;
    return assembleByte(port.assembler, byte) ? 1 : 0;
}

bool fillReadBuffer(SerialPort& port)
{
    if (!port.handle || !port.handle->isOpen())
        return false;
    if (port.handle->bytesWaiting() <= 0)
        return false;
    const int count = readDevice(port);
    // A negative count becomes 0 here, as the cast would turn it into a huge number of bytes.
    port.bytesRemaining = count > 0 ? static_cast<uint32_t>(count) : 0;
    port.readCursor = 0;
    return port.bytesRemaining > 0;
}

int readDevice(SerialPort& port)
{
    const int count = port.handle->read(port.readBuffer, readBufferSize);
    if (count > 0 && port.receiveTap)
        port.receiveTap(port.readBuffer, count);
    return count;
}
