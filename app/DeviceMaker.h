#pragma once

#include "link/PortDriver.h"

// Points the PC clock functions at the machine's clock, and gives the
// program's devices for the link: the system's serial ports and, for "SIM",
// the built-in virtual receiver; the watch over a lost device looks at what
// the system tells about its path.
LinkDevices useSystemDevices();
