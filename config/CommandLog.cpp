#include "config/CommandLog.h"

#include <cctype>
#include <charconv>

namespace {

// A command that changes the receiver: its id, the byte after the id where
// that tells it apart (-1 for any), and the fewest bytes it has. A packet of
// the id that is shorter, or of another byte after the id, only asks.
struct Change {
    uint8_t id;
    int subCode;
    int32_t shortest;
    const char* what;
};

constexpr Change changes[] = {
    {0x1E, -1, 1, "Cold reset"},
    {0x23, -1, 13, "Approximate ECEF position"},
    {0x25, -1, 1, "Warm reset"},
    {0x2B, -1, 13, "Approximate LLA position"},
    {0x2E, -1, 7, "Initial time"},
    {0x31, -1, 13, "Exact ECEF position"},
    {0x32, -1, 13, "Exact LLA position"},
    {0x35, -1, 2, "I/O options"},
    {0x38, 0x02, 5, "Almanac block"},
    {0x70, -1, 2, "Filters"},
    {0x8E, 0x15, 3, "Datum"},
    {0xBB, -1, 3, "Receiver configuration"},
    {0xBC, 0x00, 3, "Serial port 1 configuration"},
    {0xBC, 0x01, 3, "Serial port 2 configuration"},
};

// Ids that only ask, whatever follows them.
constexpr uint8_t queries[] = {0x1F, 0x21, 0x24, 0x26, 0x3C, 0x62};

const Change* changeOf(const uint8_t* bytes, int32_t size)
{
    for (const Change& c : changes) {
        if (c.id != bytes[0] || size < c.shortest)
            continue;
        if (c.subCode >= 0 && bytes[1] != c.subCode)
            continue;
        return &c;
    }
    return nullptr;
}

bool knownId(uint8_t id)
{
    for (const Change& c : changes)
        if (c.id == id)
            return true;
    for (uint8_t q : queries)
        if (q == id)
            return true;
    return false;
}

void appendHex(std::string& out, uint8_t value)
{
    char digits[2];
    const auto r = std::to_chars(digits, digits + 2, value, 16);
    if (r.ptr == digits + 1)
        out += '0';
    for (const char* d = digits; d != r.ptr; ++d)
        out += char(std::toupper(static_cast<unsigned char>(*d)));
}

} // namespace

std::string commandLogLine(const uint8_t* bytes, int32_t size)
{
    if (size < 1)
        return {};
    std::string out;
    if (const Change* change = changeOf(bytes, size)) {
        out = change->what;
    } else if (knownId(bytes[0])) {
        return {};
    } else {
        out = "Packet ";
        appendHex(out, bytes[0]);
    }
    out += " sent:";
    for (int32_t i = 0; i < size; ++i) {
        out += ' ';
        appendHex(out, bytes[i]);
    }
    return out;
}
