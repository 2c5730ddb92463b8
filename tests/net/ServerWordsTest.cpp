// What a serial server said before it closed a connection: shown only when
// the connection carried a short text and nothing else, cleaned and bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/ServerWords.h"

namespace {

using namespace std::string_literals;

std::string wordsOf(const std::string& bytes, uint64_t total = 0)
{
    const size_t kept = std::min(bytes.size(), serverWordsKept);
    return serverWords(reinterpret_cast<const uint8_t*>(bytes.data()), kept, total ? total : bytes.size());
}

TEST(ServerWords, AShortTextAloneIsShownCleaned)
{
    struct Row {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    const std::string longText(300, 'x');
    const Row rows[] = {
        {"a line", "Port already in use\r\n", "Port already in use"},
        {"control characters and blank runs", "\r\n\x1b[1mBusy:\t\tport\x07 2001\x00 taken\r\n\r\n"s,
         "[1mBusy: port 2001 taken"},
        {"nothing", "", ""},
        {"blanks only", " \r\n\t", ""},
        {"punctuation only", "*** --- ***", ""},
        {"a receiver's packet", std::string("\x10\x46\x00\x00\x10\x03", 6), ""},
        {"text with a DLE in it", "Port \x10 in use", ""},
        {"garble", "\x93\xc1\xfe\x02\x88\x9a\xf3\x01 ab\xd5\xe7", ""},
        {"a long text", std::string(120, 'w'), std::string(100, 'w') + "..."},
        {"more than was kept", longText, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(wordsOf(row.bytes), row.shown);
    }
    // Only the first bytes are kept; a connection that carried more was a
    // stream, whatever it began with.
    EXPECT_EQ(wordsOf("Port already in use\r\n", 5000), "");
}

} // namespace
