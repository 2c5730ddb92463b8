// An almanac data file of any bytes, read block by block as the upload reads
// it. Every block read whole is one the receiver could take, written again
// it reads back the same, and the count of blocks agrees with the reading.
#include <cstdint>
#include <sstream>
#include <string>

#include "almanac/AlmanacFile.h"
#include "fuzz/Require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::istringstream in(file);
    int blocks = 0;
    AlmanacFileBlock block;
    AlmanacRead read;
    while ((read = readAlmanacBlock(in, block)) == AlmanacRead::Ok) {
        ++blocks;
        FUZZ_REQUIRE(blocks <= int(size)); // every block takes bytes
        FUZZ_REQUIRE(block.type >= 1 && block.type <= 5);
        FUZZ_REQUIRE(carriesPrn(block.type) ? block.prn >= 1 && block.prn <= 32 : block.prn == 0);

        uint8_t encoded[maxAlmanacBlockSize];
        const int n = encodeAlmanacBlock(block.type, block.prn, block.length, block.data, encoded);
        FUZZ_REQUIRE(n > 0 && n <= maxAlmanacBlockSize);
        std::istringstream again(std::string(reinterpret_cast<const char*>(encoded), std::size_t(n)));
        AlmanacFileBlock copy;
        FUZZ_REQUIRE(readAlmanacBlock(again, copy) == AlmanacRead::Ok);
        FUZZ_REQUIRE(copy.type == block.type && copy.prn == block.prn && copy.length == block.length);
        FUZZ_REQUIRE(std::string(copy.data, copy.data + copy.length) == std::string(block.data, block.data + block.length));
    }

    std::istringstream counted(file);
    const AlmanacFileCount count = countAlmanacBlocks(counted);
    FUZZ_REQUIRE(count.blocks == blocks);
    FUZZ_REQUIRE(count.stoppedEarly == (read != AlmanacRead::End));
    return 0;
}
