/*
 * Treats each setting code of a PortConfig as an index into a constant table and returns the line
 * value or the text found there. Every index is checked first: a code outside its table gives
 * empty text, while lineSettingsFor falls back to 9600 baud, 8 data bits, no parity and one stop
 * bit. validCodes applies the same bounds to all four codes at once, so a caller can tell a real
 * setting from a fallback.
 */
#include "link/PortCodes.h"

#include <array>

namespace {

struct BaudRow {
    uint32_t rate;
    const char* text;
};

// A row's index is its code, so moving or inserting a row changes the meaning of the codes after
// it.
constexpr std::array<BaudRow, 10> baudRows{{
    {9600, "0000"}, {110, "110"}, {300, "300"}, {600, "600"}, {1200, "1200"},
    {2400, "2400"}, {4800, "4800"}, {9600, "9600"}, {19200, "19200"}, {38400, "38400"},
}};
constexpr std::array<const char*, 4> dataBitsTexts{"5", "6", "7", "8"};
constexpr std::array<const char*, 3> parityTexts{"None", "Odd", "Even"};
constexpr std::array<const char*, 2> stopBitsTexts{"1", "2"};

template <size_t N>
const char* lookup(const std::array<const char*, N>& table, uint8_t code)
{
    return code < N ? table[code] : "";
}

} // namespace

bool validCodes(const PortConfig& c)
{
    return c.baudRate < baudRows.size() && c.dataBits < dataBitsTexts.size()
        && c.parity < parityTexts.size() && c.stopBits < stopBitsTexts.size();
}

LineSettings lineSettingsFor(const PortConfig& c)
{
    LineSettings line;
    line.baudRate = c.baudRate < baudRows.size() ? baudRows[c.baudRate].rate : 9600;
    // Codes 0 to 3 give 5 to 8 bits, so code 2 gives 5 + 2 = 7; a larger code counts as 3.
    line.byteSize = static_cast<uint8_t>(5 + (c.dataBits < 4 ? c.dataBits : 3));
    line.parity = c.parity == 1 ? Parity::Odd : c.parity == 2 ? Parity::Even : Parity::None;
    line.stopBits = c.stopBits == 1 ? StopBits::Two : StopBits::One;
    return line;
}

const char* baudRateText(uint8_t code)
{
    return code < baudRows.size() ? baudRows[code].text : "";
}
const char* dataBitsText(uint8_t code) { return lookup(dataBitsTexts, code); }
const char* parityText(uint8_t code) { return lookup(parityTexts, code); }
const char* stopBitsText(uint8_t code) { return lookup(stopBitsTexts, code); }

std::string lineSettingsText(const PortConfig& c)
{
    return std::string(baudRateText(c.baudRate)) + ", " + dataBitsText(c.dataBits) + "-" + parityText(c.parity) + "-" +
           stopBitsText(c.stopBits);
}

std::string serialStatusText(const std::string& portLabel, const PortConfig& c)
{
    return portLabel + " " + lineSettingsText(c);
}
