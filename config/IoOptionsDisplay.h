#pragma once

#include <cstdint>

// Report 0x55 into the I/O Options dialog and the main window's Label_Datum
// and Label_TimeMode.
void decodeIoOptions(const uint8_t* payload, int length);
// Report 0x8F-15 into the dialog's datum list and the main window's Panel_Datum.
void decodeDatum(const uint8_t* payload, int length);
