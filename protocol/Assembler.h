#pragma once

#include <cstdint>
#include <cstring>

constexpr uint8_t DLE = 0x10;
constexpr uint8_t ETX = 0x03;
constexpr int payloadSize = 512;

// The receive assembler: frames in, one packet at a time out. The link, the
// virtual receiver and the decoder all run bytes through this one state
// table. `payload` is never cleared, so bytes past the current packet still
// hold what earlier packets left there.
struct PacketAssembler {
    int32_t assembleLength = 0;
    int32_t packetLength = 0;
    int32_t dlePending = 0;
    int32_t packetId = 0;
    uint8_t payload[payloadSize] = {};
};

// What one byte did to the assembler.
enum class AssembleStep : uint8_t {
    Stored,   // a payload byte, or a byte outside any frame
    Escape,   // a DLE waiting for the byte that says what it is
    Start,    // DLE and an id: a new packet begins (what was gathered is dropped)
    Complete, // DLE ETX: packetId, payload and packetLength hold a packet
};

// Feeds one byte. A full buffer first drops everything gathered and then
// takes the byte afresh; `overran` tells a caller that counts.
inline AssembleStep assembleByte(PacketAssembler& a, uint8_t byte, bool& overran)
{
    overran = false;
    if (a.assembleLength >= payloadSize) {
        a.assembleLength = 0;
        a.packetId = 0;
        a.dlePending = 0;
        overran = true;
    }
    if (a.dlePending == 0) {
        if (byte == DLE) {
            a.dlePending = 1;
            return AssembleStep::Escape;
        }
        a.payload[a.assembleLength++] = byte;
        return AssembleStep::Stored;
    }
    a.dlePending = 0;
    if (byte == DLE) {
        a.payload[a.assembleLength++] = DLE;
        return AssembleStep::Stored;
    }
    if (byte == ETX) {
        a.packetLength = a.assembleLength;
        a.assembleLength = 0;
        return AssembleStep::Complete;
    }
    a.assembleLength = 0;
    a.packetId = byte;
    return AssembleStep::Start;
}

inline bool assembleByte(PacketAssembler& a, uint8_t byte)
{
    bool overran;
    return assembleByte(a, byte, overran) == AssembleStep::Complete;
}

// Takes the plain payload bytes at the front of `data` in one go: those
// before the next DLE, as long as the buffer holds them. Gives how many it
// took; 0 when the next byte needs assembleByte (a DLE, a pending DLE or a
// full buffer). Each byte taken is exactly what assembleByte would store.
inline int assemblePlainRun(PacketAssembler& a, const uint8_t* data, int count)
{
    if (a.dlePending != 0 || count == 0 || data[0] == DLE)
        return 0;
    int room = payloadSize - a.assembleLength;
    int n = count < room ? count : room;
    const void* dle = std::memchr(data, DLE, std::size_t(n));
    const int taken = dle ? int(static_cast<const uint8_t*>(dle) - data) : n;
    std::memcpy(a.payload + a.assembleLength, data, std::size_t(taken));
    a.assembleLength += taken;
    return taken;
}
