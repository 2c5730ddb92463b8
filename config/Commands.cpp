/*
 * Lays out the receiver's commands byte by byte and passes them to sendPacket. Fixed-size packets
 * go through the send template, which takes the length from the array; the almanac load, whose
 * length varies, calls sendPacket itself. Several ids serve both to ask and to set, and the
 * packet's length tells which: the bare id, or id and selector, asks, while a longer packet
 * carries new values. So an array's size is part of the command's meaning.
 */
#include "config/Commands.h"

#include <cstring>

#include "protocol/Codecs.h"
#include "protocol/Framing.h"

namespace {

// Byte 0 is the id; count is the payload length plus the id.
template <int N>
void send(SerialPort& port, const uint8_t (&packet)[N])
{
    // N counts the whole array, so a packet must be declared at exactly the size to be sent.
    sendPacket(N, packet, port);
}

void sendThreeSingles(SerialPort& port, uint8_t id, double a, double b, double c)
{
    // The id and three singles of 4 bytes, at offsets 1, 5 and 9: 1 + 3 * 4 = 13.
    uint8_t packet[13] = {id};
    writeSingle(a, packet + 1);
    writeSingle(b, packet + 5);
    writeSingle(c, packet + 9);
    send(port, packet);
}

void sendIdOnly(SerialPort& port, uint8_t id)
{
    const uint8_t packet[1] = {id};
    send(port, packet);
}

void sendIdAndByte(SerialPort& port, uint8_t id, uint8_t byte)
{
    const uint8_t packet[2] = {id, byte};
    send(port, packet);
}

} // namespace

// The letter K goes out as its ASCII code, so the packet is 1E 4B.
void sendColdReset(SerialPort& port) { sendIdAndByte(port, 0x1E, 'K'); }
void querySoftwareVersions(SerialPort& port) { sendIdOnly(port, 0x1F); }
void queryGpsTime(SerialPort& port) { sendIdOnly(port, 0x21); }
void sendApproxPositionXyz(SerialPort& port, double x, double y, double z) { sendThreeSingles(port, 0x23, x, y, z); }
void querySatelliteSelection(SerialPort& port) { sendIdOnly(port, 0x24); }
void sendWarmReset(SerialPort& port) { sendIdOnly(port, 0x25); }
void queryHealth(SerialPort& port) { sendIdOnly(port, 0x26); }

void sendApproxPositionLla(SerialPort& port, double latitude, double longitude, double altitude)
{
    sendThreeSingles(port, 0x2B, latitude, longitude, altitude);
}

void sendInitialTime(SerialPort& port, double timeOfWeek, uint16_t week)
{
    // The id, a 4-byte single and a 2-byte week: 1 + 4 + 2 = 7.
    uint8_t packet[7] = {0x2E};
    writeSingle(timeOfWeek, packet + 1);
    writeBE16(week, packet + 5);
    send(port, packet);
}

void sendExactPositionXyz(SerialPort& port, double x, double y, double z) { sendThreeSingles(port, 0x31, x, y, z); }

void sendExactPositionLla(SerialPort& port, double latitude, double longitude, double altitude)
{
    sendThreeSingles(port, 0x32, latitude, longitude, altitude);
}

// The bare id asks; sendIoOptions sends the same id with four option bytes after it.
void queryIoOptions(SerialPort& port) { sendIdOnly(port, 0x35); }

void sendIoOptions(SerialPort& port, const IoOptions& options)
{
    // The auxiliary byte has no settings of ours; it always goes out as 00.
    const uint8_t packet[5] = {0x35, options.position, options.velocity, options.timing, 0x00};
    send(port, packet);
}

void requestAlmanacBlock(SerialPort& port, uint8_t dataType, uint8_t satellite)
{
    // The second byte tells the two uses of 0x38 apart: 01 requests a block, 02 loads one.
    const uint8_t packet[4] = {0x38, 0x01, dataType, satellite};
    send(port, packet);
}

bool loadAlmanacBlock(SerialPort& port, uint8_t dataType, uint8_t satellite, uint8_t length, const uint8_t* data)
{
    // A file may hold blocks up to 255 bytes; cutting one short would load a
    // corrupt almanac page, so an oversized block is not sent at all.
    if (length > maxAlmanacData)
        return false;
    // Five header bytes and room for the largest block, 100 in all; the length check above keeps
    // the copy inside it.
    uint8_t packet[5 + maxAlmanacData] = {0x38, 0x02, dataType, satellite, length};
    if (length > 0)
        std::memcpy(packet + 5, data, length);
    // Only the filled part is sent, 15 bytes for a block of 10. The send template would send all
    // 100.
    sendPacket(5 + length, packet, port);
    return true;
}

void queryTrackingStatus(SerialPort& port) { sendIdAndByte(port, 0x3C, 0x00); }
void queryDgpsMode(SerialPort& port) { sendIdAndByte(port, 0x62, 0x04); }
void queryFilters(SerialPort& port) { sendIdOnly(port, 0x70); }

void sendFilters(SerialPort& port, bool positionVelocity, bool staticFilter, bool altitude)
{
    const uint8_t packet[5] = {0x70, uint8_t(positionVelocity ? 1 : 0), uint8_t(staticFilter ? 1 : 0),
                               uint8_t(altitude ? 1 : 0), 0x00};
    send(port, packet);
}

void queryReceiverConfig(SerialPort& port) { sendIdAndByte(port, 0xBB, 0x03); }

void sendReceiverConfig(SerialPort& port, const ReceiverConfig& config)
{
    // Fields we do not set go out as FF, which the receiver leaves unchanged.
    uint8_t packet[41];
    // Filled first, so each byte not assigned below stays FF.
    std::memset(packet, 0xFF, sizeof packet);
    // p numbers the payload from 0, one behind the packet: p[35] is packet[36].
    uint8_t* p = packet + 1;
    packet[0] = 0xBB;
    p[0] = 0x03;
    p[1] = config.receiverMode;
    p[2] = config.dgpsMode;
    p[3] = config.dynamicsCode;
    p[6] = config.trackMode;
    // The four singles fill p[15] to p[30] and are always sent. Their default in ReceiverConfig is
    // 0, not FF, so a caller must fill them in to keep the receiver's values.
    writeSingle(config.elevationMask, p + 15);
    writeSingle(config.signalLevelMask, p + 19);
    writeSingle(config.pdopMask, p + 23);
    writeSingle(config.pdopSwitch, p + 27);
    p[35] = config.dgpsAgeLimit;
    send(port, packet);
}

// receiverPort counts from 0, so 0 asks about port 1.
void queryPortConfig(SerialPort& port, uint8_t receiverPort) { sendIdAndByte(port, 0xBC, receiverPort); }

void sendPortConfig(SerialPort& port, const PortConfig& config)
{
    // Input and output rates are always the same; no flow control.
    const uint8_t packet[11] = {0xBC,
                                config.port,
                                config.baudRate,
                                config.baudRate,
                                config.dataBits,
                                config.parity,
                                config.stopBits,
                                0x00,
                                config.inputProtocol,
                                config.outputProtocol,
                                0x00};
    send(port, packet);
}

void queryDatum(SerialPort& port) { sendIdAndByte(port, 0x8E, 0x15); }

void sendDatum(SerialPort& port, int16_t index)
{
    uint8_t packet[4] = {0x8E, 0x15};
    // An index of -1 goes out as FF FF.
    writeBE16(index, packet + 2);
    send(port, packet);
}
