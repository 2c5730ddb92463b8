#include "app/DeviceMaker.h"

// Before any Qt header: the receiver is plain C++ and may use names Qt
// reserves as macros.
#include "sim/SimulatedDevice.h"

#include "link/PortChoice.h"
#include "link/PortDriver.h"
#include "platform/QtSerialDevice.h"

void useSystemDevices()
{
    makeDevice = [](const std::string& path) -> std::unique_ptr<SerialDevice> {
        if (isSimulatorName(path))
            return makeSimulatedDevice();
        return std::make_unique<QtSerialDevice>(QString::fromStdString(path));
    };
}
