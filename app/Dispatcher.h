#pragma once

#include "protocol/Framing.h"

class TForm_Main;

// The packet handler of the polling tick: lights the Rx lamp and hands each
// report to the main window's session, whose signals the windows show.
void dispatchReport(TForm_Main& form, const ReportPacket& packet);

// The windows show what the main window's session says: what a report or
// an aging pass shows, the first fix, a failed recording, and the clock set
// from the GPS time when asked.
void bindReportDisplays(TForm_Main& form);
