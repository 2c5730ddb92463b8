#pragma once

#include <cstdint>
#include <optional>

// Report 0x8F-15, the receiver's datum, and the datum list. A row's index is
// the receiver's datum index; the names are for display only, and repeated
// names ("European", "Old Hawaiian") are different datums.

constexpr int datumCount = 180;
extern const char* const datumNames[datumCount];

// 43 payload bytes, the sub-code first; only the index at bytes 1 and 2 is read.
constexpr int datumReportLength = 43;

struct DatumReport {
    uint16_t index = 0;
};

// Nothing for a payload shorter than its 43 bytes.
std::optional<DatumReport> parseDatum(const uint8_t* payload, int length);

// The list's row for an index, -1 for one beyond the list (no row shown).
int datumRow(uint16_t index);
// The name Panel_Datum shows: the row's name, or empty beyond the list.
const char* datumNameText(uint16_t index);
