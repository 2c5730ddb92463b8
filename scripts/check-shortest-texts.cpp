// Holds shortestText to std::to_chars: every float, or the float bit
// patterns FIRST to LAST (hexadecimal); or COUNT doubles of each family
// below (random bits, round decimals and their neighbours, short decimals
// of any size and their neighbours, whole numbers, powers of two and their
// neighbours, subnormals), from a fixed seed.
//   c++ -std=c++20 -O2 -pthread -I. scripts/check-shortest-texts.cpp -o check
//   ./check float [FIRST LAST]      ./check double [COUNT]
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ShortestText.h"

namespace {

std::atomic<uint64_t> failures{0};

template <typename T>
void compare(T v)
{
    char want[64], got[64];
    const char* wantEnd = std::to_chars(want, want + sizeof want, v).ptr;
    const char* gotEnd = shortestText(got, v);
    if (std::string_view(want, std::size_t(wantEnd - want)) != std::string_view(got, std::size_t(gotEnd - got))) {
        if (failures++ < 10)
            std::printf("%a: want %.*s got %.*s\n", double(v), int(wantEnd - want), want, int(gotEnd - got), got);
    }
}

template <typename Work>
void inParallel(Work work)
{
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w)
        workers.emplace_back(work, w, threads);
    for (auto& w : workers)
        w.join();
}

void floats(uint64_t first, uint64_t last)
{
    inParallel([=](unsigned w, unsigned threads) {
        for (uint64_t b = first + w; b <= last; b += threads)
            compare(std::bit_cast<float>(uint32_t(b)));
    });
    std::printf("floats %llx to %llx: ", (unsigned long long)first, (unsigned long long)last);
}

void doubles(uint64_t count)
{
    inParallel([=](unsigned w, unsigned threads) {
        std::mt19937_64 random(12345 + w);
        for (uint64_t i = w; i < count; i += threads) {
            const uint64_t r = random();
            compare(std::bit_cast<double>(r));                                   // any bits
            const double round = double(int64_t(r % 2000000001) - 1000000000) / 1e4;
            compare(round);                                                      // round decimals
            compare(std::nextafter(round, HUGE_VAL));                            // and their neighbours,
            compare(std::nextafter(round, -HUGE_VAL));                           // an end near a round one
            char shortText[32]; // a few digits at any scale, and its neighbours
            std::snprintf(shortText, sizeof shortText, "%llue%d", (unsigned long long)(r >> 44) % 100000,
                          int((r >> 8) % 640) - 330);
            const double shortDecimal = std::strtod(shortText, nullptr);
            compare(shortDecimal);
            compare(std::nextafter(shortDecimal, HUGE_VAL));
            compare(std::nextafter(shortDecimal, -HUGE_VAL));
            compare(std::ldexp(double(r >> 11), -int(r % 64)));                  // whole numbers and halves
            compare(std::bit_cast<double>((r & 0x7FF0000000000000ull) | (r % 3))); // 2^n and next up
            compare(std::bit_cast<double>((r & 0x7FF0000000000000ull) - (r % 3))); // and next down
            compare(std::bit_cast<double>(r % 100000));                         // small subnormals
        }
    });
    std::printf("%llu doubles of each family: ", (unsigned long long)count);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "float")
        floats(argc == 4 ? std::strtoull(argv[2], nullptr, 16) : 0, argc == 4 ? std::strtoull(argv[3], nullptr, 16) : 0xFFFFFFFF);
    else if (mode == "double")
        doubles(argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 100000000);
    else {
        std::fprintf(stderr, "usage: %s float [FIRST LAST] | double [COUNT]\n", argv[0]);
        return 2;
    }
    std::printf("%llu differ\n", (unsigned long long)failures.load());
    return failures ? 1 : 0;
}
