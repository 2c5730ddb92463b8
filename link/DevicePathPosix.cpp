#include "link/PortChoice.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>

std::string openFailureAdvice(const std::string& devicePath, const std::string& reason)
{
    struct stat info;
    if (reason != std::strerror(EACCES) || ::stat(devicePath.c_str(), &info) != 0)
        return {};
    const group* owner = ::getgrgid(info.st_gid);
    if (!owner)
        return {};
    const std::string name = owner->gr_name;
    return "its group is " + name + ": join it with 'sudo usermod -aG " + name + " $USER' and log in again";
}

// COMn is the n-th serial port: /dev/ttyS(n-1). A name that is not a COM
// port keeps the Windows form, which names no device here, so opening fails.
std::string devicePathFor(const std::string& name)
{
    // A path, the virtual receiver, or a location the system gave whole.
    if (name.find('/') != std::string::npos || isSimulatorName(name) || name.rfind("\\\\.\\", 0) == 0)
        return name;
    const bool digits = name.size() >= 4 && name.size() <= 5 && name.compare(0, 3, "COM") == 0
        && std::isdigit(static_cast<unsigned char>(name[3]))
        && (name.size() == 4 || std::isdigit(static_cast<unsigned char>(name[4])));
    if (digits) {
        const int number = std::stoi(name.substr(3));
        if (number >= 1)
            return "/dev/ttyS" + std::to_string(number - 1);
    }
    return "\\\\.\\" + name;
}

std::string devicePathExamples()
{
    return "/dev/ttyUSB0 or /dev/pts/3";
}
