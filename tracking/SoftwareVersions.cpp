/*
 * Decodes the firmware version report, formats its numbers for the panels and decides whether the
 * early-firmware restriction is due. The functions hold no state: the caller passes in the current
 * detectResult and acts on the answer.
 */
#include "tracking/SoftwareVersions.h"

#include "platform/NumberText.h"

std::optional<SoftwareVersions> parseSoftwareVersions(const uint8_t* payload, int length)
{
    // Guards all ten fixed-offset reads below; bytes beyond the tenth are ignored.
    if (length < softwareVersionsLength)
        return std::nullopt;
    SoftwareVersions v;
    v.navMajor = payload[0];
    v.navMinor = payload[1];
    v.navDate[0] = payload[2];
    v.navDate[1] = payload[3];
    v.navDate[2] = payload[4];
    v.sigMajor = payload[5];
    v.sigMinor = payload[6];
    v.sigDate[0] = payload[7];
    v.sigDate[1] = payload[8];
    v.sigDate[2] = payload[9];
    return v;
}

SoftwareVersionsView softwareVersionsView(const SoftwareVersions& v)
{
    SoftwareVersionsView view;
    // "%d.%d", "Ver %d.%d", "%0d/%0d/%d"
    NumberText(view.navVersion).integer(v.navMajor).letter('.').integer(v.navMinor);
    // The longest text, "Ver 255.255", has 11 characters and fits the 16 of its array, as does a
    // date of "255/255/255".
    NumberText(view.version).text("Ver ").integer(v.navMajor).letter('.').integer(v.navMinor);
    NumberText(view.navDate).integer(v.navDate[0]).letter('/').integer(v.navDate[1]).letter('/').integer(v.navDate[2]);
    NumberText(view.sigVersion).integer(v.sigMajor).letter('.').integer(v.sigMinor);
    NumberText(view.sigDate).integer(v.sigDate[0]).letter('/').integer(v.sigDate[1]).letter('/').integer(v.sigDate[2]);
    return view;
}

bool appliesEarlyFirmwareRule(const SoftwareVersions& versions, int32_t detectResult)
{
    // Version 5.9 with detectResult 0 gives true; 6.0, or a detectResult already 1, gives false.
    return versions.navMajor <= 5 && detectResult != 1;
}
