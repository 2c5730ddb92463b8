/*
 * Picks a device by its name when the link asks for one: simulator names first, then network
 * names, and what is left is taken as a serial port's path.
 */
#include "app/DeviceMaker.h"

#include "link/PortChoice.h"
#include "net/NetworkDevice.h"
#include "platform/QtSerialDevice.h"
#include "platform/SystemDeviceIdentity.h"
#include "platform/SystemClockReal.h"
#include "sim/SimulatedDevice.h"

LinkDevices useSystemDevices()
{
    LinkDevices devices;
    devices.makeDevice = [](const std::string& path) -> std::unique_ptr<SerialDevice> {
        if (isSimulatorName(path))
            return makeSimulatedDevice();
        if (isNetworkName(path))
            return makeNetworkDevice(path);
        return std::make_unique<QtSerialDevice>(QString::fromStdString(path));
    };
    devices.lookUpDevice = systemDeviceIdentity;
    // Static because its address is handed on and must outlive this call.
    static RealSystemClock machineClock;
    setSystemClock(&machineClock);
    return devices;
}
