/*
 * Turns an argument or a dialog choice into a ChosenPort, and a ChosenPort back into a label.
 * choosePortFromArgument hands anything with a '/' and the virtual receiver's name to
 * chooseDevice, and works out a COM port from single characters itself. portName and portNumber
 * are set together: chooseDevice leaves the number at 0 for whatever is not a COM port.
 * serialPortLabel therefore goes by the form of portName first and falls back on the number last.
 */
#include "link/PortChoice.h"

#include <algorithm>
#include <cctype>

bool isSimulatorName(const std::string& name)
{
    return name.size() == 3 && std::toupper(static_cast<unsigned char>(name[0])) == 'S'
        && std::toupper(static_cast<unsigned char>(name[1])) == 'I'
        && std::toupper(static_cast<unsigned char>(name[2])) == 'M';
}

bool isNetworkName(const std::string& name)
{
    // Only the name is lowered, so prefixes must be given in lower case. The size test comes first
    // because std::equal reads as many characters of the name as the prefix has.
    const auto startsWith = [&name](const std::string& prefix) {
        return name.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), name.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return startsWith("tcp://") || startsWith("rfc2217://");
}

void choosePortFromArgument(ChosenPort& chosen, const std::string& argument)
{
    std::string& portName = chosen.portName;
    int32_t& portNumber = chosen.portNumber;
    if (argument.find('/') != std::string::npos || isSimulatorName(argument)) {
        chooseDevice(chosen, argument);
        return;
    }
    // "COM3" and "COM12" name their port; read by the character rule alone
    // they would open "COMM3", which exists nowhere.
    const bool comForm = argument.size() >= 4 && argument.size() <= 5
        && std::toupper(static_cast<unsigned char>(argument[0])) == 'C'
        && std::toupper(static_cast<unsigned char>(argument[1])) == 'O'
        && std::toupper(static_cast<unsigned char>(argument[2])) == 'M'
        && std::all_of(argument.begin() + 3, argument.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (comForm) {
        // Dropping the 'C' moves the digits to the third and fourth places, where the rule below
        // looks: "COM12" becomes "OM12" and gives 10 * 1 + 2 = 12. The shortened text no longer
        // starts with "COM", so this recurses once.
        choosePortFromArgument(chosen, argument.substr(1));
        return;
    }
    portName = "COM";
    portNumber = 0;
    // Too short to hold a third character: the name stays "COM" and the number 0, which means no
    // port is chosen.
    if (argument.size() < 3)
        return;
    const char first = argument[2];
    portName += first;
    // The low four bits of an ASCII digit are its value: '7' is 0x37 and gives 7.
    portNumber = first & 0x0F;
    if (argument.size() >= 4 && std::isdigit(static_cast<unsigned char>(argument[3]))) {
        portName += argument[3];
        portNumber = 10 * (first & 0x0F) + (argument[3] & 0x0F);
    }
}

// The name gets a single character, so the index must stay within 0 to 8; 3 gives "COM4", while 9
// would give "COM:".
void chooseComPort(ChosenPort& chosen, int index)
{
    chosen.portNumber = index + 1;
    chosen.portName = "COM";
    chosen.portName += static_cast<char>('1' + index);
}

namespace {

const std::string devicePrefix = "\\\\.\\";

// The number of "COMn" (any case), 0 when the name is no COM port.
int comNumber(const std::string& name)
{
    // At least one digit is required, since all_of accepts an empty range and stoi throws on an
    // empty text. At most three keeps stoi within int.
    if (name.size() < 4 || name.size() > 6 || !std::equal(name.begin(), name.begin() + 3, "COM",
                                                          [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }))
        return 0;
    if (!std::all_of(name.begin() + 3, name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return 0;
    return std::stoi(name.substr(3));
}

std::string withoutDevicePrefix(const std::string& location)
{
    return location.rfind(devicePrefix, 0) == 0 ? location.substr(devicePrefix.size()) : location;
}

} // namespace

void chooseDevice(ChosenPort& chosen, const std::string& location)
{
    const std::string bare = withoutDevicePrefix(location);
    if (const int number = comNumber(bare); number > 0) {
        chosen.portName = "COM" + std::to_string(number);
        chosen.portNumber = number;
        return;
    }
    // The location is kept with its device prefix, which serialPortLabel looks for later. Any
    // spelling of the virtual receiver becomes "SIM", because that function compares it exactly.
    chosen.portName = isSimulatorName(location) ? std::string("SIM") : location;
    chosen.portNumber = 0;
}

std::string portDisplayName(const std::string& location)
{
    const std::string bare = withoutDevicePrefix(location);
    if (const int number = comNumber(bare); number > 0)
        return "COM" + std::to_string(number);
    return location;
}

std::string serialPortLabel(const ChosenPort& chosen)
{
    const std::string& portName = chosen.portName;
    if (isNetworkName(portName))
        return portName;
    // A Windows device other than a COM port, by its name.
    if (portName.rfind(devicePrefix, 0) == 0)
        return withoutDevicePrefix(portName);
    // The device's name under /dev ("ttyUSB0", "pts/3"), else the file's name.
    if (portName.rfind("/dev/", 0) == 0)
        return portName.substr(5);
    if (portName.find('/') != std::string::npos)
        return portName.substr(portName.find_last_of('/') + 1);
    if (portName == "SIM")
        return portName;
    // Built from the number, not the name, so with no port chosen yet the label is "COM0".
    return "COM" + std::to_string(chosen.portNumber);
}
