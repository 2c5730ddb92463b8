#pragma once

#include <QString>

#include <vector>

// The serial ports the system reports, as system locations (/dev/ttyUSB0,
// COM5), sorted with numbers in order.
std::vector<QString> availablePortLocations();
