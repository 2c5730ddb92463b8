/*
 * Turns port arguments, dialog rows and discovered device locations into a ChosenPort, then checks
 * the stored name, the number and the label built from them. Command arguments run as a table
 * through one parameterised test, and the dialog and discovery cases as plain tests. The last
 * stage, from stored name to device path, is checked for names that must pass through unchanged
 * and for a prefix that must not be doubled.
 */
#include <gtest/gtest.h>

#include "link/PortChoice.h"

namespace {

struct ArgumentCase {
    const char* name;
    const char* argument;
    // The name as stored, which can differ from the argument: "xx3" is kept as "COM3".
    const char* portName;
    // 0 when the argument yields no COM number, as for paths, "SIM" and network addresses.
    int portNumber;
    const char* label;
};

// In a short argument the first two characters are ignored. The third is taken even when it is no
// digit: "COx" gives "COMx" with number 8, the low four bits of 'x' (0x78). The fourth counts only
// as a digit, so "CO4x" is COM4 while "xx12" is COM12. Device paths and network addresses are kept
// whole, and only their label is shortened, if at all.
const ArgumentCase argumentCases[] = {
    {"ThreeCharacters", "xx3", "COM3", 3, "COM3"},
    {"FourCharactersMakeTwelve", "xx12", "COM12", 12, "COM12"},
    {"ComNameKeepsItsNumber", "COM3", "COM3", 3, "COM3"},
    {"ComNameTwoDigits", "com12", "COM12", 12, "COM12"},
    {"FirstTwoIgnored", "ab1", "COM1", 1, "COM1"},
    {"FourthNotADigit", "CO4x", "COM4", 4, "COM4"},
    {"LetterThirdFailsToOpen", "COx", "COMx", 8, "COM8"},
    {"TooShort", "C1", "COM", 0, "COM0"},
    {"ZeroIsNoPort", "CO0", "COM0", 0, "COM0"},
    {"DevicePath", "/dev/ttyUSB0", "/dev/ttyUSB0", 0, "ttyUSB0"},
    {"PseudoTerminal", "/dev/pts/4", "/dev/pts/4", 0, "pts/4"},
    {"PathOutsideDev", "/tmp/line", "/tmp/line", 0, "line"},
    {"Simulator", "sim", "SIM", 0, "SIM"},
    {"RawNetwork", "tcp://host:4001", "tcp://host:4001", 0, "tcp://host:4001"},
    {"ComPortControl", "rfc2217://10.0.0.7:2217", "rfc2217://10.0.0.7:2217", 0, "rfc2217://10.0.0.7:2217"},
    {"NetworkSchemeInAnyCase", "TCP://Host:4001", "TCP://Host:4001", 0, "TCP://Host:4001"},
    {"NetworkWithoutPort", "tcp://host", "tcp://host", 0, "tcp://host"},
};

class PortArgument : public testing::TestWithParam<ArgumentCase> {};

TEST_P(PortArgument, ChoosesPort)
{
    const auto& c = GetParam();
    ChosenPort chosen;
    choosePortFromArgument(chosen, c.argument);
    EXPECT_EQ(chosen.portName, c.portName);
    EXPECT_EQ(chosen.portNumber, c.portNumber);
    EXPECT_EQ(serialPortLabel(chosen), c.label);
}

// GoogleTest finds this through the argument's namespace, so it has to stay beside ArgumentCase;
// failures then print the case name instead of raw bytes.
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

// Case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, PortArgument, testing::ValuesIn(argumentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PortDialogChoice, IndexGivesComPort)
{
    ChosenPort chosen;
    // Rows count from 0 and ports from 1, so row 1 is COM2.
    chooseComPort(chosen, 1);
    EXPECT_EQ(chosen.portName, "COM2");
    EXPECT_EQ(chosen.portNumber, 2);
    chooseDevice(chosen, "SIM");
    EXPECT_EQ(devicePathFor(chosen.portName), "SIM");
}

// Locations the port dialog lists, as each system reports them.
TEST(PortChoice, DiscoveredLocationsKeepTheirNameAndNumber)
{
    struct Case {
        const char* location;
        const char* shown;
        const char* portName;
        int portNumber;
        const char* label;
    };
    // The "\\.\" prefix is dropped from the stored name only before a COM name. CNCA0 keeps it
    // there, with number 0, and loses it in the label alone.
    const Case cases[] = {
        {"\\\\.\\COM5", "COM5", "COM5", 5, "COM5"},       // Windows
        {"\\\\.\\COM12", "COM12", "COM12", 12, "COM12"},
        {"COM7", "COM7", "COM7", 7, "COM7"},
        {"\\\\.\\CNCA0", "\\\\.\\CNCA0", "\\\\.\\CNCA0", 0, "CNCA0"}, // a Windows device of another name
        {"/dev/ttyUSB0", "/dev/ttyUSB0", "/dev/ttyUSB0", 0, "ttyUSB0"},
        {"/dev/cu.usbserial-1410", "/dev/cu.usbserial-1410", "/dev/cu.usbserial-1410", 0, "cu.usbserial-1410"},
        {"SIM", "SIM", "SIM", 0, "SIM"},
        {"tcp://[::1]:4001", "tcp://[::1]:4001", "tcp://[::1]:4001", 0, "tcp://[::1]:4001"},
    };
    for (const Case& c : cases) {
        // One loop body serves all rows, so the trace tells which location failed.
        SCOPED_TRACE(c.location);
        EXPECT_EQ(portDisplayName(c.location), c.shown);
        ChosenPort chosen;
        chooseDevice(chosen, c.location);
        EXPECT_EQ(chosen.portName, c.portName);
        EXPECT_EQ(chosen.portNumber, c.portNumber);
        EXPECT_EQ(serialPortLabel(chosen), c.label);
        // Never the prefix twice.
        EXPECT_EQ(devicePathFor(chosen.portName).find("\\\\.\\\\\\.\\"), std::string::npos);
    }
}

TEST(PortChoice, NetworkNamesByTheirScheme)
{
    // Case does not matter, and a bare scheme without host or port is enough.
    for (const char* name : {"tcp://h:1", "rfc2217://h:1", "Tcp://x", "RFC2217://", "tcp://"})
        EXPECT_TRUE(isNetworkName(name)) << name;
    // The scheme must stand at the very start and end in "://"; an empty name is no network name.
    for (const char* name : {"tcp:/h:1", "udp://h:1", "/dev/tcp://x", "COM3", "SIM", "rfc2217:h:1", ""})
        EXPECT_FALSE(isNetworkName(name)) << name;
    // The device is given the address as it was written, on every system.
    EXPECT_EQ(devicePathFor("rfc2217://host:2217"), "rfc2217://host:2217");
}

} // namespace
