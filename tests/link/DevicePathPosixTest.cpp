#include <gtest/gtest.h>

#include "link/PortChoice.h"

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

} // namespace
