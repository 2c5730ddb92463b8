#pragma once

#include <cstdint>

// Report 0x4E into the Time From PC dialog's lamp, whether the dialog is
// shown or not.
void showTimeAccepted(const uint8_t* payload, int length);
