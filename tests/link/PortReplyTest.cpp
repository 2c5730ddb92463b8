/*
 * Parses the receiver's text reply about its port into setting codes, then checks how such codes
 * are worded for the status and turned into line settings for the PC. The parser fills a
 * PortConfig in place and stops at the first part it cannot use, so the table cases pin down which
 * fields have changed by then and which keep their earlier value.
 */
#include <gtest/gtest.h>

#include "link/PortReply.h"

namespace {

struct ReplyCase {
    const char* name;
    const char* reply;
    // Codes held before parsing; a non-zero start shows which fields the reply left alone.
    PortConfig before;
    PortConfig expected; // baud, data bits, parity, stop bits
};

// Start-up state: all codes 0.
constexpr PortConfig zero{0, 0, 0, 0, 0};

// A reply gives stop bits before parity, while PortConfig holds parity first: "4800,7,2,O" becomes
// codes 6, 2, 1, 1. Fields read before a fault stay set, so six data bits still leave baud code 8.
// The rate is compared in sixteen bits: 75136 - 65536 = 9600, which is code 7. An unknown parity
// letter keeps the old parity, though the stop bits before it are stored.
const ReplyCase replyCases[] = {
    {"AllFields", "PR;x,0,y,19200,8,1,N,z,;;", zero, {0, 8, 3, 0, 0}},
    {"SevenOddTwo", "PRabc;x,1,y,4800,7,2,O,z", zero, {0, 6, 2, 1, 1}},
    {"LeadingBlanksInNumbers", "PR;A,0,C, 38400, 8, 2,E,", zero, {0, 9, 3, 2, 1}},
    {"FieldBNotZeroOrOne", "PR;x,2,y,19200,8,1,N,z,", zero, zero},
    {"NoSemicolon", "PR x,0,y,19200,8,1,N,z,", zero, zero},
    {"NoCommaAfterSemicolon", "PR;x", zero, zero},
    {"MissingCommaBeforeBaud", "PR;x,0y19200", zero, zero},
    {"UnknownBaudRate", "PR;x,0,y,9601,8,1,N,", zero, zero},
    {"BaudNotANumber", "PR;x,0,y,fast,8,1,N,", zero, zero},
    {"BaudComparedAsSixteenBits", "PR;x,0,y,75136,8,1,N,", zero, {0, 7, 3, 0, 0}},
    {"NoCommaAfterBaudKeepsBaud", "PR;x,0,y,19200", zero, {0, 8, 0, 0, 0}},
    {"NoCommaAfterDataBits", "PR;x,0,y,19200,8", zero, {0, 8, 0, 0, 0}},
    {"DataBitsSix", "PR;x,0,y,19200,6,1,N,", zero, {0, 8, 0, 0, 0}},
    {"StopBitsThree", "PR;x,0,y,19200,8,3,N,", zero, {0, 8, 3, 0, 0}},
    {"ParityX", "PR;x,0,y,19200,8,2,X,", {0, 7, 3, 2, 0}, {0, 8, 3, 2, 1}},
    {"NoCommaAfterParity", "PR;x,0,y,19200,8,1,O", {0, 7, 3, 2, 0}, {0, 8, 3, 2, 0}},
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class PortReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(PortReply, FillsTheFieldsItReaches)
{
    // Copied because the parameter is const and the parser writes into its argument.
    PortConfig codes = GetParam().before;
    parsePortReply(GetParam().reply, codes);
    EXPECT_EQ(codes.baudRate, GetParam().expected.baudRate);
    EXPECT_EQ(codes.dataBits, GetParam().expected.dataBits);
    EXPECT_EQ(codes.parity, GetParam().expected.parity);
    EXPECT_EQ(codes.stopBits, GetParam().expected.stopBits);
}

INSTANTIATE_TEST_SUITE_P(Replies, PortReply, testing::ValuesIn(replyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SerialStatus, TextsOfTheCodes)
{
    EXPECT_EQ(serialStatusText("COM1", {0, 7, 3, 0, 0}), "COM1 9600, 8-None-1");
    // All-zero codes still give a full text: rate code 0 reads "0000" and data bits code 0 reads
    // 5.
    EXPECT_EQ(serialStatusText("COM12", {0, 0, 0, 0, 0}), "COM12 0000, 5-None-1");
    EXPECT_EQ(serialStatusText("ttyUSB0", {0, 9, 2, 2, 1}), "ttyUSB0 38400, 7-Even-2");
}

TEST(SerialStatus, CodesZeroAndSevenBothRunAt9600)
{
    // The status shows code 0 as "0000", yet the PC's line needs a real rate and gets 9600, the
    // same as code 7.
    EXPECT_EQ(lineSettingsFor({0, 0, 3, 0, 0}).baudRate, 9600u);
    EXPECT_EQ(lineSettingsFor({0, 7, 3, 0, 0}).baudRate, 9600u);
    // After the port come rate code 4 for 1200, data bits code 2 for 7, parity code 1 for odd and
    // stop bits code 1 for two.
    const LineSettings odd = lineSettingsFor({0, 4, 2, 1, 1});
    EXPECT_EQ(odd.baudRate, 1200u);
    EXPECT_EQ(odd.byteSize, 7);
    EXPECT_EQ(odd.parity, Parity::Odd);
    EXPECT_EQ(odd.stopBits, StopBits::Two);
}

} // namespace
