#pragma once

#include <string>
#include <vector>

// A device row of the port dialog.
struct PortRow {
    std::string name;     // as the row shows it: "COM2", "/dev/ttyUSB0"
    std::string device;   // what is opened for it: "/dev/ttyS1"
    bool present = false; // the system reports it
};

// "COM1" to "COM4" first, whether the system reports them or not, then every
// other port it reports (system locations, in order), each device once: a
// reported port that is a COM row's device ("/dev/ttyS0" for COM1) is that
// row, not one of its own.
std::vector<PortRow> portRows(const std::vector<std::string>& reported);

// Beside the row: its device where the name does not say it, and that it is
// not present ("/dev/ttyS1, not present"); empty for a port that is there
// under its own name.
std::string portRowNote(const PortRow& row);

// The row that opens `port` as rememberPort was given it ("COM2",
// "/dev/ttyS1", "\\.\COM5"); −1 when none does.
int portRowOf(const std::vector<PortRow>& rows, const std::string& port);
