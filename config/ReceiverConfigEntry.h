#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "config/CommandRecords.h"
#include "config/FloatText.h"

// What the Receiver Configuration dialog holds when "&Set Options" is
// pressed: the four lists' rows (-1 for none) and the five edits' texts.
struct ReceiverConfigEntries {
    int receiverModeRow = -1;
    int dgpsModeRow = -1;
    int dynamicsCodeRow = -1;
    int trackModeRow = -1;
    std::string_view elevationMask;   // degrees
    std::string_view signalLevelMask; // AMU
    std::string_view pdopMask;
    std::string_view pdopSwitch;
    std::string_view dgpsAgeLimit;    // seconds
};

// The five edits' labels, in the order of conversion.
extern const char* const receiverConfigEditLabels[5];

// The record to send, or the box for the first text that is refused. Texts
// are converted in the order elevation mask, signal level mask, PDOP mask,
// PDOP switch, DGPS age limit; a text that is not a number is refused before
// any number out of range. Each may be -1 (leave as it is); otherwise the
// elevation mask is 0 to 90 degrees, the PDOP mask above 0 and the other
// masks not negative (a receiver would take 120 degrees and never see a
// satellite, or a PDOP mask of 0 and never fix). A PDOP switch above the
// PDOP mask is refused when both are given. The age limit
// is truncated toward zero and must then be 0 to 255: its byte would
// otherwise carry only the low eight bits (300 s would go out as 44 s).
std::variant<ReceiverConfig, EntryRefusal> receiverConfigFromEntries(const ReceiverConfigEntries& entries,
                                                                     std::string_view decimalSeparator);

// "'300' is not a valid DGPS age limit: ..." naming the allowed range.
std::string dgpsAgeOutOfRangeText(std::string_view text);
