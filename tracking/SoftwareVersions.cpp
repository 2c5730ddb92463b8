#include "tracking/SoftwareVersions.h"

#include <cstdio>

std::optional<SoftwareVersions> parseSoftwareVersions(const uint8_t* payload, int length)
{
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
    std::snprintf(view.navVersion.data(), view.navVersion.size(), "%d.%d", v.navMajor, v.navMinor);
    std::snprintf(view.version.data(), view.version.size(), "Ver %d.%d", v.navMajor, v.navMinor);
    std::snprintf(view.navDate.data(), view.navDate.size(), "%0d/%0d/%d", v.navDate[0], v.navDate[1], v.navDate[2]);
    std::snprintf(view.sigVersion.data(), view.sigVersion.size(), "%d.%d", v.sigMajor, v.sigMinor);
    std::snprintf(view.sigDate.data(), view.sigDate.size(), "%0d/%0d/%d", v.sigDate[0], v.sigDate[1], v.sigDate[2]);
    return view;
}

bool appliesEarlyFirmwareRule(const SoftwareVersions& versions, int32_t detectResult)
{
    return versions.navMajor <= 5 && detectResult != 1;
}
