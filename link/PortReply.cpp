#include "link/PortReply.h"

#include <cstring>

namespace {

// A decimal number at the start of a field, leading blanks skipped.
// Wraps like the 32-bit number it stands for.
bool readNumber(const char* p, uint32_t& value)
{
    while (*p == ' ')
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + static_cast<uint32_t>(*p - '0');
        ++p;
    }
    return true;
}

} // namespace

void parsePortReply(const char* reply, PortConfig& codes)
{
    const char* p = std::strchr(reply, ';');
    if (!p)
        return;
    p = std::strchr(p, ',');
    if (!p || (p[1] != '0' && p[1] != '1'))
        return;
    p = std::strchr(p + 1, ','); // end of field B
    if (!p)
        return;
    p = std::strchr(p + 1, ','); // end of field C
    if (!p)
        return;
    const char* field = p + 1; // field D: baud rate

    uint32_t number = 0;
    if (!readNumber(field, number))
        return;
    switch (static_cast<uint16_t>(number)) {
    case 110: codes.baudRate = 1; break;
    case 300: codes.baudRate = 2; break;
    case 600: codes.baudRate = 3; break;
    case 1200: codes.baudRate = 4; break;
    case 2400: codes.baudRate = 5; break;
    case 4800: codes.baudRate = 6; break;
    case 9600: codes.baudRate = 7; break;
    case 19200: codes.baudRate = 8; break;
    case 38400: codes.baudRate = 9; break;
    default: return;
    }

    p = std::strchr(field, ','); // end of field D
    if (!p)
        return;
    field = p + 1; // field E: data bits
    p = std::strchr(field, ',');
    if (!p || !readNumber(field, number))
        return;
    if (number == 7)
        codes.dataBits = 2;
    else if (number == 8)
        codes.dataBits = 3;
    else
        return;

    field = p + 1; // field F: stop bits
    p = std::strchr(field, ',');
    if (!p || !readNumber(field, number))
        return;
    if (number == 1)
        codes.stopBits = 0;
    else if (number == 2)
        codes.stopBits = 1;
    else
        return;

    field = p + 1; // field G: parity
    p = std::strchr(field, ',');
    if (!p)
        return;
    switch (*field) {
    case 'N': codes.parity = 0; break;
    case 'O': codes.parity = 1; break;
    case 'E': codes.parity = 2; break;
    default: return;
    }
}
