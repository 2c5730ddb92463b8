#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "config/CommandRecords.h"
#include "protocol/Angles.h"

// Report 0xBB, the receiver's operating limits: the same 40 bytes as the
// command, sub-code 03 first.

constexpr int receiverConfigLength = 40;

// Nothing for a payload shorter than its 40 bytes.
std::optional<ReceiverConfig> parseReceiverConfig(const uint8_t* payload, int length);

// The lists of the Receiver Configuration dialog. A row's index is the
// receiver's code, so unused codes keep rows of their own.
extern const char* const receiverModeItems[5]; // ComboBox_RMode
extern const char* const dynamicsCodeItems[5]; // ComboBox_DCode
extern const char* const dgpsModeItems[4];     // ComboBox_DifMode
extern const char* const trackModeItems[3];    // ComboBox_TMode
constexpr const char* dontSetText = "Don't Set"; // shown while a list has no row


using ConfigText = std::array<char, 64>; // "%0.1f" of any single in degrees

// What the dialog shows for a report. Rows are -1 for a code beyond the
// list: no row, so that "&Set Options" sends FF for it, as for "Don't Set".
struct ReceiverConfigView {
    int receiverModeRow = -1; // ComboBox_RMode
    int dgpsModeRow = -1;     // ComboBox_DifMode
    int dynamicsCodeRow = -1; // ComboBox_DCode
    int trackModeRow = -1;    // ComboBox_TMode
    ConfigText elevationMask{};   // Edit_EMask, degrees
    ConfigText signalLevelMask{}; // Edit_SMask
    ConfigText pdopMask{};        // Edit_PMask
    ConfigText pdopSwitch{};      // Edit_PSwitch
    ConfigText dgpsAgeLimit{};    // Edit_DGPSAge, "%d"
};

ReceiverConfigView receiverConfigView(const ReceiverConfig& config);
