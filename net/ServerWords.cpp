/*
 * Decides in a first pass whether a connection's opening bytes are a readable message, and in a
 * second pass tidies them into one line.
 */
#include "net/ServerWords.h"

namespace {

constexpr uint8_t dle = 0x10;

bool printable(uint8_t c)
{
    return c >= 0x20 && c < 0x7F;
}

bool blank(uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string serverWords(const uint8_t* first, std::size_t kept, uint64_t total)
{
    if (total == 0 || total > kept || kept > serverWordsKept)
        return {};
    // Nine in ten must be readable: of 20 bytes, 18 pass and 17 do not.
    std::size_t readable = 0;
    bool alphanumeric = false;
    for (std::size_t i = 0; i < kept; ++i) {
        const uint8_t c = first[i];
        if (c == dle)
            return {};
        readable += printable(c) || blank(c) ? 1 : 0;
        alphanumeric = alphanumeric || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    }
    // A stray control character or two is cleaned away; garble is no text.
    if (!alphanumeric || readable * 10 < kept * 9)
        return {};
    std::string words;
    bool gap = false;
    for (std::size_t i = 0; i < kept; ++i) {
        const uint8_t c = first[i];
        if (!printable(c) || c == ' ') {
            // Only noted here and written before the next character, so blanks at either end
            // vanish.
            gap = !words.empty();
            continue;
        }
        // The pending blank counts too: 99 characters and a gap already reach 100, and the text is
        // cut.
        if (words.size() + (gap ? 1 : 0) >= serverWordsShown) {
            words += "...";
            return words;
        }
        if (gap)
            words += ' ';
        words += static_cast<char>(c);
        gap = false;
    }
    return words;
}
