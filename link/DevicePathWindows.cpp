#include "link/PortChoice.h"

// The \\.\ prefix lets COM10 and above open.
std::string devicePathFor(const std::string& name)
{
    if (name.find('/') != std::string::npos || isSimulatorName(name))
        return name;
    return "\\\\.\\" + name;
}
