#pragma once

#include <array>
#include <string_view>

#include "navigation/VelocityReport.h"

// What the Velocity group shows: its caption and hint, and per row the
// label (Label_Vel1..3) and the panel text (Panel_Vel1..3).
struct VelocityView {
    std::string_view groupCaption;
    std::string_view groupHint;
    std::string_view label[3];
    std::array<char, 48> value[3] = {};
};

// 0x43: signed values beside "X", "Y", "Z".
VelocityView ecefVelocityView(const Velocity& velocity);
// 0x56: magnitudes beside the direction words ("West" for -0.004, which
// shows 0.00: the word follows the sign, not the rounded text).
VelocityView enuVelocityView(const Velocity& velocity);
