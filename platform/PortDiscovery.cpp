/*
 * Collects the system location of each serial port Qt reports and returns them sorted, without
 * repeats; with no ports the list is empty.
 */
#include "platform/PortDiscovery.h"

#include <QCollator>
#include <QSerialPortInfo>

#include <algorithm>

std::vector<QString> availablePortLocations()
{
    std::vector<QString> locations;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        locations.push_back(info.systemLocation());
    // Numbers in order: ttyUSB2 before ttyUSB10, COM9 before COM10.
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(locations.begin(), locations.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    // std::unique drops only neighbouring repeats, so it has to follow the sort.
    locations.erase(std::unique(locations.begin(), locations.end()), locations.end());
    return locations;
}
