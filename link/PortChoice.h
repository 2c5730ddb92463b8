#pragma once

#include <cstdint>
#include <string>

// The port the user chose. `portNumber` 0 means none chosen yet; `portName`
// is "COM" and its digits, or (our extensions) a device path, "SIM" or a
// serial server's address ("tcp://host:4001", "rfc2217://host:2217").
struct ChosenPort {
    int32_t portNumber = 0;
    std::string portName;
};

// The first command-line argument: its third and fourth characters give the
// COM port number; an argument with a '/' is a device path, or a network
// address when it starts "tcp://" or "rfc2217://"; "SIM" in any case is the
// built-in virtual receiver.
void choosePortFromArgument(ChosenPort& chosen, const std::string& argument);
// The port dialog's COM1 to COM4 (index 0 to 3).
void chooseComPort(ChosenPort& chosen, int index);
// A port location the system reports ("\\.\COM5" on Windows, a device path
// elsewhere) or the virtual receiver, from the port dialog's further rows. A
// COM port keeps its number: "\\.\COM5" and "COM5" both choose COM5.
void chooseDevice(ChosenPort& chosen, const std::string& location);
// How the port dialog names a reported location: "COM5" for "\\.\COM5", a
// device path as it is.
std::string portDisplayName(const std::string& location);

bool isSimulatorName(const std::string& name);
// "tcp://..." or "rfc2217://...", in any case: a receiver behind a serial
// server, whatever follows (the device says what is wrong with it).
bool isNetworkName(const std::string& name);
// What openPort is given for a port name.
std::string devicePathFor(const std::string& name);
// How device paths look on this system, for the port dialog's field:
// "/dev/ttyUSB0 or /dev/pts/3".
std::string devicePathExamples();
// What to do about a device the system refused with `reason`: for a
// permission denied, the group to join (dialout on Debian), else nothing.
std::string openFailureAdvice(const std::string& devicePath, const std::string& reason);
// The port as the serial status text names it: "COM3", "ttyUSB0", "SIM",
// "tcp://host:4001".
std::string serialPortLabel(const ChosenPort& chosen);
