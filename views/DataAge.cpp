#include "views/DataAge.h"

#include <charconv>
#include <algorithm>

std::string_view noDataText(double silentSeconds, std::array<char, 32>& room)
{
    constexpr std::string_view head = "No data for ";
    char* p = std::copy(head.begin(), head.end(), room.begin());
    // A day is more than any silence worth counting on; the clamp keeps it an integer.
    const long seconds = silentSeconds > 0 ? long(std::min(silentSeconds, 1e9)) : 0;
    p = std::to_chars(p, room.end() - 2, seconds).ptr;
    *p++ = ' ';
    *p++ = 's';
    return {room.data(), std::size_t(p - room.data())};
}
