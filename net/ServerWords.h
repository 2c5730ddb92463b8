#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What a serial server says before it closes a connection it took ("Port
// already in use"), from the first data bytes of the connection and how
// many it carried in all. Empty unless the connection carried a short text
// and nothing else: a receiver's packets begin with DLE and run on. Runs of
// control characters and blanks become one blank; a long text is cut to
// `serverWordsShown` characters and "...".
constexpr std::size_t serverWordsKept = 256;
constexpr std::size_t serverWordsShown = 100;
std::string serverWords(const uint8_t* first, std::size_t kept, uint64_t total);
