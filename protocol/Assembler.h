#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // 1 from a DLE and id to the frame's DLE ETX. Only such a frame is a
    // packet: bytes ended by DLE ETX without a start of their own are the
    // tail of a frame whose start was lost, and `packetId` is not theirs.
    int32_t inFrame = 0;
    uint8_t payload[payloadSize] = {};
};

// What one byte did to the assembler.
enum class AssembleStep : uint8_t {
    Stored,   // a payload byte, or a byte outside any frame
    Escape,   // a DLE waiting for the byte that says what it is
    Start,    // DLE and an id: a new packet begins (what was gathered is dropped)
    Complete, // DLE ETX: packetId, payload and packetLength hold a packet
    Unopened, // DLE ETX with no frame open: what was gathered is dropped
};

// A byte arriving at a full buffer first drops what was gathered; true when
// that lost a frame in progress (bytes outside any frame are no loss).
inline bool dropWhenFull(PacketAssembler& a)
{
    if (a.assembleLength < payloadSize)
        return false;
    const bool lostFrame = a.inFrame != 0;
    a.assembleLength = 0;
    a.packetId = 0;
    a.dlePending = 0;
    a.inFrame = 0;
    return lostFrame;
}

// The byte after a DLE. A DLE is only taken while the buffer has room, so
// no overrun comes here; the decoder's bulk path calls it for the DLE it
// held back rather than leave pending.
inline AssembleStep assembleAfterDle(PacketAssembler& a, uint8_t byte)
{
    if (byte == DLE) {
        a.payload[a.assembleLength++] = DLE;
        return AssembleStep::Stored;
    }
    if (byte == ETX) {
        if (a.inFrame == 0) {
            a.assembleLength = 0;
            return AssembleStep::Unopened;
        }
        a.inFrame = 0;
        a.packetLength = a.assembleLength;
        a.assembleLength = 0;
        return AssembleStep::Complete;
    }
    a.assembleLength = 0;
    a.packetId = byte;
    a.inFrame = 1;
    return AssembleStep::Start;
}

// Feeds one byte. A full buffer first drops everything gathered and then
// takes the byte afresh; `overran` tells a caller that counts that a frame
// in progress was lost.
inline AssembleStep assembleByte(PacketAssembler& a, uint8_t byte, bool& overran)
{
    overran = dropWhenFull(a);
    if (a.dlePending == 0) {
        if (byte == DLE) {
            a.dlePending = 1;
            return AssembleStep::Escape;
        }
        a.payload[a.assembleLength++] = byte;
        return AssembleStep::Stored;
    }
    a.dlePending = 0;
    return assembleAfterDle(a, byte);
}

inline bool assembleByte(PacketAssembler& a, uint8_t byte)
{
    bool overran;
    return assembleByte(a, byte, overran) == AssembleStep::Complete;
}

// For the decoder's bulk path, which sees to a full buffer and to DLE pairs
// itself: takes plain bytes from `at` on until a DLE, `end`, or a full
// buffer, exactly as assembleByte would one by one, and moves `at` past them. True when it stopped at a DLE, which then still
// finds room. The buffer must have room and no DLE be pending.
inline bool assemblePlainBytes(PacketAssembler& a, const uint8_t*& at, const uint8_t* end)
{
    const uint8_t* const from = at;
    uint8_t* const to = a.payload + a.assembleLength;
    const std::size_t left = std::size_t(end - from);
    const std::size_t room = std::size_t(payloadSize - a.assembleLength);
    const std::size_t most = left < room ? left : room;
    std::size_t taken = 0;
    bool metDle = false;
#if defined(__SSE2__)
    // Sixteen bytes at a time while the piece and the buffer both have them.
    // The block holding the DLE is merged with what the buffer held, so
    // bytes past the run keep what earlier packets left there.
    static constexpr uint8_t firstOnes[32] = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const __m128i dle = _mm_set1_epi8(char(DLE));
    for (; most - taken >= 16; taken += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + taken));
        const unsigned dles = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, dle)));
        if (dles != 0) {
            const int n = std::countr_zero(dles);
            const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(firstOnes + 16 - n));
            const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + taken));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + taken),
                             _mm_or_si128(_mm_and_si128(keep, v), _mm_andnot_si128(keep, old)));
            taken += std::size_t(n);
            metDle = true;
            break;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + taken), v);
    }
    if (!metDle)
#endif
    {
        const void* dle = std::memchr(from + taken, DLE, most - taken);
        const std::size_t n = dle ? std::size_t(static_cast<const uint8_t*>(dle) - (from + taken)) : most - taken;
        std::memcpy(to + taken, from + taken, n);
        taken += n;
        metDle = dle != nullptr;
    }
    a.assembleLength += int(taken);
    at = from + taken;
    return metDle;
}
