/*
 * Checks the translation between a receiver's port codes and the rows of the dialog's lists, in
 * both directions. Table cases test each list's pair of functions alone; the later tests parse
 * whole reports into a PortConfig, view it as control names and texts, and build the configuration
 * to send from chosen rows. Row -1 stands for a list with nothing chosen throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/PortConfigView.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One list's two tables: the code a report brings to the row shown, and the
// row chosen to the code sent.
struct ListCase {
    const char* name;
    // Gives -1 for a code that has no row.
    int (*position)(uint8_t code);
    // Must accept -1 too, since an unset list still has to yield a byte to send.
    uint8_t (*code)(int position);
    std::vector<std::pair<int, int>> received; // code → position
    std::vector<std::pair<int, int>> sent;     // position → code
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// The two directions are not exact inverses. Input protocol codes 8 and 3 both show row 3, but row
// 3 sends 8; output codes 4 and 3 share row 3, which sends 4. Data bits has the single row 0 for
// code 3, and when unset it sends 2, where the other lists tested unset send 0xFF.
const ListCase listCases[] = {
    {"BaudRate", baudRatePosition, baudRateCode,
     {{0, 0}, {1, 1}, {7, 7}, {8, 8}, {9, 9}, {10, -1}, {0xFF, -1}},
     {{0, 0}, {8, 8}, {9, 9}, {-1, 0xFF}}},
    {"DataBits", dataBitsPosition, dataBitsCode,
     {{3, 0}, {2, -1}, {0, -1}, {4, -1}},
     {{0, 3}, {-1, 2}}},
    {"Parity", parityPosition, parityCode, {{0, 0}, {1, 1}, {2, 2}, {3, -1}}, {{0, 0}, {2, 2}, {-1, 0xFF}}},
    {"StopBits", stopBitsPosition, stopBitsCode, {{0, 0}, {1, 1}, {2, -1}}, {{1, 1}, {-1, 0xFF}}},
    {"InputProtocol", inputProtocolPosition, inputProtocolCode,
     {{0, 0}, {1, 1}, {2, 2}, {8, 3}, {3, 3}, {4, -1}, {7, -1}, {9, -1}},
     {{0, 0}, {1, 1}, {2, 2}, {3, 8}, {-1, 0xFF}}},
    {"OutputProtocol", outputProtocolPosition, outputProtocolCode,
     {{0, 0}, {2, 2}, {4, 3}, {3, 3}, {5, -1}, {8, -1}},
     {{0, 0}, {2, 2}, {3, 4}, {-1, 0xFF}}},
};

class PortLists : public testing::TestWithParam<ListCase> {};

TEST_P(PortLists, CodesAndPositions)
{
    const ListCase& c = GetParam();
    // The pairs hold int so that -1 and 0xFF stay distinct; the code is narrowed only for the
    // call.
    for (const auto& [code, position] : c.received)
        EXPECT_EQ(c.position(static_cast<uint8_t>(code)), position) << "code " << code;
    for (const auto& [position, code] : c.sent)
        EXPECT_EQ(c.code(position), code) << "position " << position;
}

INSTANTIATE_TEST_SUITE_P(Tables, PortLists, testing::ValuesIn(listCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Copies only the first count entries, in order, so a test also fails when a control is missing,
// extra or out of place.
std::vector<std::pair<std::string, std::string>> shownOf(const PortConfigView& v)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < v.count; ++i)
        out.emplace_back(v.lists[static_cast<size_t>(i)].control, v.lists[static_cast<size_t>(i)].text);
    return out;
}

TEST(PortConfigReport, ParsedAndShownByControl)
{
    // Byte 0 is the port, bytes 1 and 2 both carry the baud code, then come data bits, parity and
    // stop bits; bytes 7 and 8 are the input and output protocols. For port 1 the view leaves the
    // protocols out, so four controls are expected instead of six.
    const Bytes port1{0x00, 0x08, 0x08, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00};
    const auto c1 = parsePortConfig(port1.data(), 10);
    ASSERT_TRUE(c1);
    EXPECT_EQ(shownOf(portConfigView(*c1)), (std::vector<std::pair<std::string, std::string>>{
                                                {"ComboBox_BaudRate", "19200"},
                                                {"ComboBox_DataBits", "8"},
                                                {"ComboBox_Parity", "None"},
                                                {"ComboBox_StopBits", "1"}}));

    // Baud code 0x0C lies beyond the list and data bits code 2 has no row, so both read "not set"
    // while the remaining fields are still shown.
    const Bytes port2{0x01, 0x0C, 0x0C, 0x02, 0x02, 0x01, 0x00, 0x08, 0x04, 0x00};
    const auto c2 = parsePortConfig(port2.data(), 10);
    ASSERT_TRUE(c2);
    EXPECT_EQ(shownOf(portConfigView(*c2)), (std::vector<std::pair<std::string, std::string>>{
                                                {"ComboBox_Port2BaudRate", "not set"},
                                                {"ComboBox_Port2DataBits", "not set"},
                                                {"ComboBox_Port2Parity", "Even"},
                                                {"ComboBox_Port2StopBits", "2"},
                                                {"ComboBox_Port2Input", "RTCM"},
                                                {"ComboBox_Port2Output", "NMEA"}}));

    // One byte short of the ten, the report is rejected whole rather than read in part.
    EXPECT_FALSE(parsePortConfig(port1.data(), 9));
}

TEST(PortConfigCommands, FromTheLists)
{
    // Baud row 8 is code 8 and data bits row 0 is code 3. Port 1 has no protocol choice here, so
    // both protocols come out as 2.
    const PortConfig p1 = port1Config({8, 0, 0, 0});
    EXPECT_EQ((Bytes{p1.port, p1.baudRate, p1.dataBits, p1.parity, p1.stopBits, p1.inputProtocol, p1.outputProtocol}),
              (Bytes{0, 8, 3, 0, 0, 2, 2}));
    // Unset baud becomes 0xFF and unset data bits 2; protocol rows 3 and 3 become codes 8 and 4.
    const PortConfig p2 = port2Config({-1, -1, 2, 1}, 3, 3);
    EXPECT_EQ((Bytes{p2.port, p2.baudRate, p2.dataBits, p2.parity, p2.stopBits, p2.inputProtocol, p2.outputProtocol}),
              (Bytes{1, 0xFF, 2, 2, 1, 8, 4}));

    // A null result means that all four rows are chosen.
    EXPECT_EQ(missingPort1Choice({8, 0, 0, 0}), nullptr);
    EXPECT_STREQ(missingPort1Choice({-1, 0, 0, 0}), "Baud Rate");
    // With parity and stop bits both missing, only the first in list order is named.
    EXPECT_STREQ(missingPort1Choice({8, 0, -1, -1}), "Parity");
    EXPECT_STREQ(missingPort1Choice({8, 0, 0, -1}), "Stop Bits");
}

} // namespace
