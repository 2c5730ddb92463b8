#pragma once

#include <string>

#include "platform/DeviceIdentity.h"

// Asks the system about the device behind `location` (a device path, a link
// to one, or a name such as COM3) without opening it.
DeviceIdentity systemDeviceIdentity(const std::string& location);
