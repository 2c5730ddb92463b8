/*
 * Sends the receiver the queries and setting commands that profiles need. Settings go out from the
 * payload bytes of the file, decoded just far enough to fill each command. Port 1 has a function
 * of its own, which can refuse and give the reason.
 */
#include "app/ProfileCommands.h"

#include "config/Commands.h"
#include "config/ReceiverConfigReport.h"
#include "link/BreakSequence.h"
#include "link/PortChoice.h"
#include "link/PortCodes.h"
#include "link/PortConfigView.h"
#include "link/PortProof.h"
#include "link/ReceiverLink.h"
#include "protocol/Codecs.h"

void queryProfileSettings(SerialPort& port)
{
    querySoftwareVersions(port);
    queryIoOptions(port);
    queryDatum(port);
    queryReceiverConfig(port);
    queryFilters(port);
    // Port numbers count from 0 here: 0 is Serial Port 1 and 1 is Serial Port 2.
    queryPortConfig(port, 0);
    queryPortConfig(port, 1);
}

// Precondition: the payload is valid for its setting, long enough for the bytes read by position
// and accepted by its parser.
void sendProfileSetting(SerialPort& port, ProfileSetting setting, const ProfilePayload& payload)
{
    const uint8_t* p = payload.bytes.data();
    switch (setting) {
    case ProfileSetting::IoOptions:
        // The auxiliary byte always goes out as 00.
        sendIoOptions(port, IoOptions{p[0], p[1], p[2], 0});
        break;
    case ProfileSetting::Datum:
        // Skips the first byte and reads the next two, high byte first, as a signed number: FF FE
        // gives -2.
        sendDatum(port, int16_t(readBE16(p + 1)));
        break;
    case ProfileSetting::ReceiverConfig:
        sendReceiverConfig(port, *parseReceiverConfig(p, payload.length));
        break;
    case ProfileSetting::Filters:
        sendFilters(port, p[0] != 0, p[1] != 0, p[2] != 0);
        break;
    case ProfileSetting::Port2:
        sendPortConfig(port, *parsePortConfig(p, payload.length));
        break;
    case ProfileSetting::Port1:
        break;
    }
}

QString sendPort1Setting(ReceiverLink& link, const ProfilePayload& payload)
{
    PortConfig config = *parsePortConfig(payload.bytes.data(), payload.length);
    // These three replace what the file holds before the checks, so validCodes judges the very
    // configuration that changePort1 gets.
    config.port = 0;
    config.inputProtocol = 2;
    config.outputProtocol = 2;
    // Both refusals return before changePort1, so a returned reason means that nothing was
    // changed.
    if (rawLinkOpen(link.port))
        return QString::fromStdString(serialPortLabel(link.chosen)) +
               QStringLiteral(" is a raw network stream: line settings cannot reach the receiver's port through it, "
                              "so Serial Port 1 was not sent.");
    if (!validCodes(config))
        return QStringLiteral("The PC's port has no line settings to match those of Serial Port 1 in the profile, so "
                              "they were not sent.");
    changePort1(link, config);
    return {};
}
