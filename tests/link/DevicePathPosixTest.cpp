#include <gtest/gtest.h>

#include "link/PortChoice.h"
#include "link/PortRows.h"

namespace {

// COMn is /dev/ttyS(n-1); any other port name keeps the Windows form, which
// names no device here, so opening it fails.
TEST(DevicePath, ComPortsAreTheSerialDevices)
{
    const struct {
        const char* name;
        const char* path;
    } rows[] = {
        {"COM1", "/dev/ttyS0"},
        {"COM3", "/dev/ttyS2"},
        {"COM12", "/dev/ttyS11"},
        {"COMx", "\\\\.\\COMx"},
        {"COM", "\\\\.\\COM"},
        {"COM0", "\\\\.\\COM0"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/dev/pts/4", "/dev/pts/4"},
        {"/tmp/line", "/tmp/line"},
        {"SIM", "SIM"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(devicePathFor(row.name), row.path) << row.name;
}

// The port dialog's device rows: COM1 to COM4 whatever the system reports,
// a reported port that is one of them not again, and the rows the system
// does not report marked.
TEST(PortRows, EachDeviceOnceAndTheAbsentMarked)
{
    const std::vector<PortRow> rows = portRows({"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyUSB0", "/dev/ttyUSB0"});
    std::vector<std::string> shown;
    for (const PortRow& row : rows)
        shown.push_back(row.name + " | " + portRowNote(row));
    EXPECT_EQ(shown, (std::vector<std::string>{"COM1 | /dev/ttyS0", "COM2 | /dev/ttyS1, not present",
                                               "COM3 | /dev/ttyS2", "COM4 | /dev/ttyS3, not present",
                                               "/dev/ttyUSB0 | "}));

    // The row that opens a remembered port, by its name or its device.
    const struct {
        const char* port;
        int row;
    } remembered[] = {
        {"COM3", 2}, {"/dev/ttyS2", 2}, {"COM2", 1}, {"/dev/ttyUSB0", 4},
        {"/dev/pts/3", -1}, {"COM77", -1}, {"SIM", -1}, {"", -1},
    };
    for (const auto& r : remembered)
        EXPECT_EQ(portRowOf(rows, r.port), r.row) << r.port;
}

} // namespace
