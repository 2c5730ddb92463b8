/*
 * Lays out report records as the byte packets of the virtual receiver. The encoders are stateless:
 * they write the id, then put the fields at fixed offsets, and return the number of bytes used.
 * Multi-byte fields go through shared write helpers, while single-byte fields are stored directly.
 * Because the offsets are written out by hand, a field that is added or resized means moving the
 * later ones and changing the returned size.
 */
#include "sim/ReportEncoders.h"

#include <bit>
#include <cstring>

#include "protocol/Codecs.h"

namespace {

void putDouble(double value, uint8_t* p)
{
    // bit_cast hands over the exact bit pattern of the double, so only the byte order changes and
    // no precision is lost.
    writeBE64(std::bit_cast<uint64_t>(value), p);
}

} // namespace

int encodeGpsTime(const GpsTimeReport& r, uint8_t* packet)
{
    packet[0] = 0x41;
    writeSingle(r.timeOfWeek, packet + 1);
    writeBE16(r.week, packet + 5);
    writeSingle(r.gpsUtcOffset, packet + 7);
    // One id byte, two singles of 4 bytes and a 2-byte week: 1 + 4 + 2 + 4 = 11.
    return 11;
}

// Shares its record with the double form but leaves out clockBias. A single has 24 significant
// bits, so a coordinate near 6,400,000 is kept in steps of 0.5.
int encodeEcefPosition(const EcefPositionReport& r, uint8_t* packet)
{
    packet[0] = 0x42;
    writeSingle(r.x, packet + 1);
    writeSingle(r.y, packet + 5);
    writeSingle(r.z, packet + 9);
    writeSingle(r.timeOfFix, packet + 13);
    return 17;
}

int encodeEcefPositionDouble(const EcefPositionReport& r, uint8_t* packet)
{
    packet[0] = 0x83;
    putDouble(r.x, packet + 1);
    putDouble(r.y, packet + 9);
    putDouble(r.z, packet + 17);
    putDouble(r.clockBias, packet + 25);
    // The time of fix stays a single even in the double form, hence 1 + 4 × 8 + 4 = 37 bytes.
    writeSingle(r.timeOfFix, packet + 33);
    return 37;
}

int encodeLlaPosition(const LlaPositionReport& r, uint8_t* packet)
{
    packet[0] = 0x4A;
    writeSingle(r.latitude, packet + 1);
    writeSingle(r.longitude, packet + 5);
    writeSingle(r.altitude, packet + 9);
    writeSingle(r.clockBias, packet + 13);
    writeSingle(r.timeOfFix, packet + 17);
    return 21;
}

int encodeLlaPositionDouble(const LlaPositionReport& r, uint8_t* packet)
{
    packet[0] = 0x84;
    putDouble(r.latitude, packet + 1);
    putDouble(r.longitude, packet + 9);
    putDouble(r.altitude, packet + 17);
    putDouble(r.clockBias, packet + 25);
    writeSingle(r.timeOfFix, packet + 33);
    return 37;
}

namespace {

// The two velocity reports differ only in their id and in what v1 to v3 mean, so one layout serves
// both and the caller must fill the axes to suit the id.
int encodeVelocity(uint8_t id, const VelocityReport& r, uint8_t* packet)
{
    packet[0] = id;
    writeSingle(r.v1, packet + 1);
    writeSingle(r.v2, packet + 5);
    writeSingle(r.v3, packet + 9);
    writeSingle(r.clockBiasRate, packet + 13);
    writeSingle(r.timeOfFix, packet + 17);
    return 21;
}

} // namespace

int encodeEcefVelocity(const VelocityReport& r, uint8_t* packet)
{
    return encodeVelocity(0x43, r, packet);
}

int encodeEnuVelocity(const VelocityReport& r, uint8_t* packet)
{
    return encodeVelocity(0x56, r, packet);
}

int encodeSoftwareVersions(const SoftwareVersionsReport& r, uint8_t* packet)
{
    // The array order is the wire order. Every field is a single byte, so the array can be copied
    // as it is, without byte swapping.
    const uint8_t bytes[11] = {0x45, r.navMajor, r.navMinor, r.navMonth, r.navDay, r.navYear,
                               r.sigMajor, r.sigMinor, r.sigMonth, r.sigDay, r.sigYear};
    std::memcpy(packet, bytes, sizeof bytes);
    return 11;
}

int encodeHealth(const HealthReport& r, uint8_t* packet)
{
    packet[0] = 0x46;
    packet[1] = r.status;
    packet[2] = r.errorBits;
    return 3;
}

int encodeMachineStatus(const MachineStatusReport& r, uint8_t* packet)
{
    packet[0] = 0x4B;
    packet[1] = r.machineId;
    packet[2] = r.statusBits;
    packet[3] = r.flags;
    return 4;
}

int encodeTimeAccepted(bool accepted, uint8_t* packet)
{
    packet[0] = 0x4E;
    packet[1] = accepted ? 'Y' : 'N';
    return 2;
}

int encodeIoOptions(const IoOptionsReport& r, uint8_t* packet)
{
    packet[0] = 0x55;
    packet[1] = r.position;
    packet[2] = r.velocity;
    packet[3] = r.timing;
    packet[4] = r.auxiliary;
    return 5;
}

int encodeTrackingStatus(const TrackingStatusReport& r, uint8_t* packet)
{
    packet[0] = 0x5C;
    packet[1] = r.prn;
    // The channel takes the upper five bits and the slot the lower three: channel 2 in slot 5
    // gives 0x15. Channels above 31 lose their high bits in the cast.
    packet[2] = static_cast<uint8_t>((r.channel << 3) | (r.slot & 7));
    packet[3] = r.acquisition;
    packet[4] = r.ephemeris;
    writeSingle(r.signalLevel, packet + 5);
    writeSingle(r.lastMeasurement, packet + 9);
    writeSingle(r.elevation, packet + 13);
    writeSingle(r.azimuth, packet + 17);
    packet[21] = r.oldData;
    packet[22] = r.integerMs;
    packet[23] = r.badData;
    packet[24] = r.dataCollection;
    return 25;
}

int encodeSatelliteSelection(const SatelliteSelectionReport& r, uint8_t* packet)
{
    // The count has to fit both the four-bit field of the next byte and the 15 entries of prns, so
    // larger values are cut to 15.
    const int count = r.count > 15 ? 15 : r.count;
    packet[0] = 0x6D;
    // Count in the high nibble, manual flag in bit 3, dimension in the low three bits: six
    // satellites chosen automatically in 3-D (4) give 0x64, and chosen manually 0x6C.
    packet[1] = static_cast<uint8_t>((count << 4) | (r.manual ? 8 : 0) | (r.dimension & 7));
    writeSingle(r.pdop, packet + 2);
    writeSingle(r.hdop, packet + 6);
    writeSingle(r.vdop, packet + 10);
    writeSingle(r.tdop, packet + 14);
    for (int i = 0; i < count; ++i)
        packet[18 + i] = r.prns[i];
    // The size varies with the list: six satellites make 24 bytes, and the limit of 15 makes 33.
    return 18 + count;
}

int encodeFilters(const FiltersReport& r, uint8_t* packet)
{
    packet[0] = 0x70;
    packet[1] = r.pvFilter;
    packet[2] = r.staticFilter;
    packet[3] = r.altitudeFilter;
    packet[4] = r.reserved;
    return 5;
}

int encodeDgpsMode(uint8_t mode, uint8_t* packet)
{
    packet[0] = 0x82;
    packet[1] = mode;
    return 2;
}

int encodeAlmanacReply(const AlmanacReply& r, uint8_t* packet)
{
    packet[0] = 0x58;
    packet[1] = r.status;
    packet[2] = r.dataType;
    packet[3] = r.prn;
    packet[4] = r.length;
    // An empty block may come with a null pointer; the reply is then just the five header bytes.
    // The longest block, 255 bytes, makes a packet of 260, within maxReportSize.
    if (r.length > 0 && r.data != nullptr)
        std::memcpy(packet + 5, r.data, r.length);
    return 5 + r.length;
}

int encodeDatum(const DatumParametersReport& r, uint8_t* packet)
{
    packet[0] = 0x8F;
    // The second byte is a sub-code, so the fields start at offset 2; five doubles from offset 4
    // end at 44.
    packet[1] = 0x15;
    writeBE16(r.index, packet + 2);
    putDouble(r.dx, packet + 4);
    putDouble(r.dy, packet + 12);
    putDouble(r.dz, packet + 20);
    putDouble(r.semiMajorAxis, packet + 28);
    putDouble(r.eccentricitySquared, packet + 36);
    return 44;
}

int encodeReceiverConfig(const uint8_t* payload40, uint8_t* packet)
{
    packet[0] = 0xBB;
    // Copies a fixed 40 bytes, so the caller's buffer must hold at least that many.
    std::memcpy(packet + 1, payload40, 40);
    return 41;
}

int encodePortConfig(const PortConfigReport& r, uint8_t* packet)
{
    const uint8_t bytes[11] = {0xBC, r.port, r.inputBaud, r.outputBaud, r.dataBits, r.parity,
                               r.stopBits, r.flowControl, r.inputProtocol, r.outputProtocol,
                               r.reserved};
    std::memcpy(packet, bytes, sizeof bytes);
    return 11;
}
