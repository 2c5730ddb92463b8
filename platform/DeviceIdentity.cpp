/*
 * Words a device's identity for a person, with vendor and product as four hexadecimal digits.
 */
#include "platform/DeviceIdentity.h"

#include <charconv>

namespace {

std::string hex4(uint16_t value)
{
    char digits[4];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    const auto length = static_cast<size_t>(end - digits);
    // to_chars writes no leading zeros, so they are added: 0x403 comes out as "403" and becomes
    // "0403".
    return std::string(4 - length, '0') + std::string(digits, length);
}

} // namespace

std::string describeDevice(const DeviceIdentity& device)
{
    if (device.serialNumber.empty() && device.vendor == 0 && device.product == 0)
        return "no serial number, vendor or product";
    return (device.serialNumber.empty() ? std::string("no serial number") : "serial " + device.serialNumber)
        + ", vendor " + hex4(device.vendor) + ", product " + hex4(device.product);
}
