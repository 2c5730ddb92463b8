#pragma once

#include <cstdint>

// The colour names the windows are written in, as 0xRRGGBB. No Qt here, so
// pure display code can name colours too.
enum TColor : uint32_t {
    clBlack = 0x000000,
    clWindowText = 0x000001, // system colours get values no plain colour uses
    clWindow = 0xFFFFFF,
    clLime = 0x00FF00,
    clYellow = 0xFFFF00,
    clRed = 0xFF0000,
    clGray = 0x808080,
    clInactiveCaption = 0xBFCDDB,
    clInactiveCaptionText = 0x434E54,
};
