#pragma once

// Points the port driver at the program's devices: the system's serial ports
// and, for "SIM", the built-in virtual receiver; the watch over a lost device
// at what the system tells about its path; and the PC clock functions at the
// machine's clock.
void useSystemDevices();
