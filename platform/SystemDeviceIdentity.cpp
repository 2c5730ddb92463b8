#include "platform/SystemDeviceIdentity.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace {

// Unix 98 pseudo-terminals, and the BSD form of the system that names them
// ttys000 (its real ports are cu.* and tty.*).
bool isPseudoTerminalPath(const QString& path)
{
    if (path.startsWith(QLatin1String("/dev/pts/")))
        return true;
    return path.size() > 9 && path.startsWith(QLatin1String("/dev/ttys")) && path.at(9).isDigit();
}

} // namespace

DeviceIdentity systemDeviceIdentity(const std::string& location)
{
    const QString name = QString::fromStdString(location);
    const QFileInfo file(name);
    // Links (the system's by-id names, a test's own) stand for what they
    // point at.
    const QString target = file.exists() ? file.canonicalFilePath() : QString();

    DeviceIdentity identity;
    identity.present = !target.isEmpty();
    identity.pseudoTerminal = isPseudoTerminalPath(target);
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        const bool here = port.portName() == name || port.systemLocation() == name
            || (!target.isEmpty() && port.systemLocation() == target);
        if (!here)
            continue;
        identity.present = true;
        identity.serialNumber = port.serialNumber().toStdString();
        identity.vendor = port.hasVendorIdentifier() ? port.vendorIdentifier() : 0;
        identity.product = port.hasProductIdentifier() ? port.productIdentifier() : 0;
        break;
    }
    return identity;
}
