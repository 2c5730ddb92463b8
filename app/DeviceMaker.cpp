#include "app/DeviceMaker.h"

#include "link/PortChoice.h"
#include "link/PortDriver.h"
#include "link/PortWatch.h"
#include "net/NetworkDevice.h"
#include "platform/QtSerialDevice.h"
#include "platform/SystemDeviceIdentity.h"
#include "platform/SystemClockReal.h"
#include "sim/SimulatedDevice.h"

void useSystemDevices()
{
    makeDevice = [](const std::string& path) -> std::unique_ptr<SerialDevice> {
        if (isSimulatorName(path))
            return makeSimulatedDevice();
        if (isNetworkName(path))
            return makeNetworkDevice(path);
        return std::make_unique<QtSerialDevice>(QString::fromStdString(path));
    };
    lookUpDevice = systemDeviceIdentity;
    static RealSystemClock machineClock;
    setSystemClock(&machineClock);
}
