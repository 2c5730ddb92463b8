#pragma once

#include "navigation/FirstFix.h"
#include "protocol/Framing.h"

class TForm_Main;

// A reset went out: the status strip says the fix is awaited.
void startFirstFix(TForm_Main& form, ResetKind kind);

// Seconds on the program's clock since the last cold reset it sent; nothing
// before one.
std::optional<double> secondsSinceColdReset();

// Every report: the first satellite selection with a 2-D or 3-D fix after a
// reset puts its time in the status strip and the log.
void noteFirstFix(TForm_Main& form, const ReportPacket& packet);

// The program starts with no reset timed.
void resetFirstFix();
