/*
 * Reads, counts and encodes the blocks of an almanac data file. A block is read in two steps on
 * one stream and one struct, so the body step is valid only directly after a header step that
 * returned Ok. Counting repeats both steps until one gives something else.
 */
#include "almanac/AlmanacFile.h"

#include <cstring>

namespace {

bool readByte(std::istream& in, uint8_t& byte)
{
    // get() returns an int, so a data byte of 0xFF stays distinct from the end of the file.
    const auto c = in.get();
    if (c == std::istream::traits_type::eof())
        return false;
    byte = static_cast<uint8_t>(c);
    return true;
}

} // namespace

bool carriesPrn(uint8_t type)
{
    return type == 1 || type == 2;
}

AlmanacRead readAlmanacBlockHeader(std::istream& in, AlmanacFileBlock& block)
{
    uint8_t byte = 0;
    // Skips whatever precedes a marker, including the two zero bytes at the start. Running out
    // here is End; running out later is CutShort.
    do {
        if (!readByte(in, byte))
            return AlmanacRead::End;
    } while (byte != almanacBlockStart);

    if (!readByte(in, block.type))
        return AlmanacRead::CutShort;
    if (carriesPrn(block.type)) {
        if (!readByte(in, block.prn))
            return AlmanacRead::CutShort;
        if (block.prn < 1 || block.prn > 32)
            return AlmanacRead::BadPrn;
    } else if (block.type >= 3 && block.type <= 5) {
        // Callers reuse the struct, so a satellite left by an earlier block must be cleared.
        block.prn = 0;
    } else {
        return AlmanacRead::BadType;
    }
    return AlmanacRead::Ok;
}

AlmanacRead readAlmanacBlockBody(std::istream& in, AlmanacFileBlock& block)
{
    if (!readByte(in, block.length))
        return AlmanacRead::CutShort;
    // A one-byte length cannot exceed the 255-byte array.
    in.read(reinterpret_cast<char*>(block.data), block.length);
    if (in.gcount() != block.length)
        return AlmanacRead::CutShort;
    uint8_t end = 0;
    if (!readByte(in, end))
        return AlmanacRead::CutShort;
    return end == almanacBlockEnd ? AlmanacRead::Ok : AlmanacRead::BadEndMarker;
}

AlmanacRead readAlmanacBlock(std::istream& in, AlmanacFileBlock& block)
{
    const AlmanacRead header = readAlmanacBlockHeader(in, block);
    return header == AlmanacRead::Ok ? readAlmanacBlockBody(in, block) : header;
}

// Leaves the stream at its end or at the bad block; rewind and clear it before reading again.
AlmanacFileCount countAlmanacBlocks(std::istream& in)
{
    AlmanacFileCount count;
    AlmanacFileBlock block;
    for (;;) {
        const AlmanacRead read = readAlmanacBlock(in, block);
        if (read != AlmanacRead::Ok) {
            count.stoppedEarly = read != AlmanacRead::End;
            return count;
        }
        ++count.blocks;
    }
}

// Ten data bytes make 15 bytes for type 2 and 14 for type 4, which has no satellite byte.
int encodeAlmanacBlock(uint8_t type, uint8_t prn, uint8_t length, const uint8_t* data, uint8_t* out)
{
    int size = 0;
    out[size++] = almanacBlockStart;
    out[size++] = type;
    if (carriesPrn(type))
        out[size++] = prn;
    out[size++] = length;
    // With length 0, data may be null, which memcpy does not allow.
    if (length > 0)
        std::memcpy(out + size, data, length);
    size += length;
    out[size++] = almanacBlockEnd;
    return size;
}

