#include <gtest/gtest.h>

#include "link/PortChoice.h"
#include "link/PortRows.h"

namespace {

// Port names open through \\.\, so that COM10 and above open too; paths and
// the virtual receiver stay as they are.
TEST(DevicePath, ComPortsOpenThroughTheDeviceNamespace)
{
    const struct {
        const char* name;
        const char* path;
    } rows[] = {
        {"COM1", "\\\\.\\COM1"},
        {"COM3", "\\\\.\\COM3"},
        {"COM12", "\\\\.\\COM12"},
        {"COMx", "\\\\.\\COMx"},
        {"COM0", "\\\\.\\COM0"},
        {"\\\\.\\COM7", "\\\\.\\COM7"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"SIM", "SIM"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(devicePathFor(row.name), row.path) << row.name;
}

// The port dialog's device rows: COM1 to COM4 whatever the system reports,
// each port once, and the rows the system does not report marked.
TEST(PortRows, EachPortOnceAndTheAbsentMarked)
{
    const std::vector<PortRow> rows = portRows({"\\\\.\\COM1", "\\\\.\\COM5", "COM5"});
    std::vector<std::string> shown;
    for (const PortRow& row : rows)
        shown.push_back(row.name + " | " + portRowNote(row));
    EXPECT_EQ(shown, (std::vector<std::string>{"COM1 | ", "COM2 | not present", "COM3 | not present",
                                               "COM4 | not present", "COM5 | "}));
    EXPECT_EQ(portRowOf(rows, "COM5"), 4);
    EXPECT_EQ(portRowOf(rows, "\\\\.\\COM5"), 4);
    EXPECT_EQ(portRowOf(rows, "COM2"), 1);
    EXPECT_EQ(portRowOf(rows, "COM9"), -1);
}

} // namespace
