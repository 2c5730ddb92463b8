#pragma once

#include <cstdint>
#include <string>

// What the system tells about the device behind a path: enough to know, when
// a device that went away is back, whether it is the same one.
struct DeviceIdentity {
    bool present = false;        // something answers to the path
    bool pseudoTerminal = false; // its number goes to whichever program asks next
    std::string serialNumber;    // empty where the system tells none
    uint16_t vendor = 0;         // 0 where the system tells none
    uint16_t product = 0;

    bool operator==(const DeviceIdentity&) const = default;
};

// The device seen now may be taken for the one seen before: it is there, the
// numbers the system tells match, and neither is a pseudo-terminal (whose
// number says nothing about who holds the other end).
inline bool sameDevice(const DeviceIdentity& before, const DeviceIdentity& now)
{
    return now.present && !before.pseudoTerminal && !now.pseudoTerminal && before.serialNumber == now.serialNumber
        && before.vendor == now.vendor && before.product == now.product;
}

// "serial ABC123, vendor 0403, product 6001", or "no serial number, vendor or
// product" where the system tells none.
std::string describeDevice(const DeviceIdentity& device);
