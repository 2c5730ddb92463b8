#pragma once

#include <cstdint>
#include <optional>

#include "config/CommandRecords.h"

// Report 0x55, the receiver's output options: the same four bytes as
// command 0x35.

constexpr int ioOptionsLength = 4;

// Nothing for a payload shorter than its 4 bytes.
std::optional<IoOptions> parseIoOptions(const uint8_t* payload, int length);

// What the I/O Options dialog and the main window show for a report. The
// radio groups' item indices; the ECEF bits are never read, so a clear LLA
// or ENU bit shows the ECEF choice.
struct IoOptionsView {
    int format = 0;    // RadioGroup_Format: 0 "XYZ ECEF", 1 "LLA"
    int altOut = 0;    // RadioGroup_AltOut: 0 "HAE (datum)", 1 "MSL geoid"
    int altIn = 0;     // RadioGroup_AltIn
    int precision = 0; // RadioGroup_Precision: 0 "single", 1 "double"
    int velocity = 0;  // RadioGroup_Velocity: 0 "XYZ ECEF output", 1 "ENU output"
    int timing = 0;    // RadioGroup_Timing: 0 "GPS time", 1 "UTC time"
    // The main window's altitude reference; both empty while the output is ECEF.
    const char* labelDatum = "";
    const char* labelDatumHint = "";
    const char* labelTimeMode = ""; // "GPS" or "UTC"
};

IoOptionsView ioOptionsView(const IoOptions& options);

// The dialog's choices, item indices as above; -1 where nothing is chosen.
struct IoOptionsChoices {
    int format = -1, altOut = -1, altIn = -1, precision = -1, velocity = -1, timing = -1;
};

// The command's bytes, or nothing while a group has no choice: the sums
// would then carry a -1 and mean nothing to the receiver (before the first
// 0x55 no group is chosen).
std::optional<IoOptions> ioOptionsFromChoices(const IoOptionsChoices& choices);

// The box that says why "&Set Options" sent nothing.
constexpr const char* ioOptionsIncompleteText =
    "Choose one item in each group first: the receiver's options have not been read yet. Nothing was sent.";
constexpr const char* ioOptionsIncompleteCaption = "Skyvane32";
