#include "link/PortChoice.h"

// Windows grants a COM port to any user; what refuses it is another holder.
std::string openFailureAdvice(const std::string&, const std::string&)
{
    return {};
}

// The \\.\ prefix lets COM10 and above open.
std::string devicePathFor(const std::string& name)
{
    // A path, the virtual receiver, or a location the system gave whole.
    if (name.find('/') != std::string::npos || isSimulatorName(name) || name.rfind("\\\\.\\", 0) == 0)
        return name;
    return "\\\\.\\" + name;
}

std::string devicePathExamples()
{
    return "COM7 or COM12";
}
