#include <gtest/gtest.h>

#include "link/PortChoice.h"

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

} // namespace
