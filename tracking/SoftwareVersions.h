#pragma once

#include <array>
#include <cstdint>
#include <optional>

// Report 0x45, versions and release dates of the navigation and the signal
// processor's firmware.
struct SoftwareVersions {
    uint8_t navMajor = 0, navMinor = 0;
    uint8_t navDate[3] = {}; // three numbers shown in this order
    uint8_t sigMajor = 0, sigMinor = 0;
    uint8_t sigDate[3] = {};
};

constexpr int softwareVersionsLength = 10;

// Nothing for a payload shorter than 10 bytes.
std::optional<SoftwareVersions> parseSoftwareVersions(const uint8_t* payload, int length);

struct SoftwareVersionsView {
    std::array<char, 16> navVersion{}; // Panel_NavVersion, "%d.%d"
    std::array<char, 16> version{};    // the main window's Panel_Version, "Ver %d.%d"
    std::array<char, 16> navDate{};    // Panel_NavDate, "%0d/%0d/%d"
    std::array<char, 16> sigVersion{}; // Panel_SigVersion
    std::array<char, 16> sigDate{};    // Panel_SigDate
};

SoftwareVersionsView softwareVersionsView(const SoftwareVersions& versions);

// Navigation firmware of major version 5 or less cannot take the GPS,
// filter and serial-port configuration. True when this report is to set
// detectResult to 1 and disable those three menu items: the restriction is
// not applied yet (detectResult is not already 1). Nothing lifts it again.
bool appliesEarlyFirmwareRule(const SoftwareVersions& versions, int32_t detectResult);
