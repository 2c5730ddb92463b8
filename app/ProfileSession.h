#pragma once

#include "protocol/Framing.h"

// The Profile menu's work: reading every setting the receiver reports, then
// saving them, setting them beside a profile file, or sending back those
// that differ. The replies are gathered as the dispatcher decodes them, and
// the polling tick moves the work on, so nothing waits in a loop of its own.

void saveProfile();    // "&Save Profile..."
void compareProfile(); // "&Compare with Receiver..."
void restoreProfile(); // "&Restore Profile..."
// "&Restore" of the profile window: its profile, as "&Restore Profile..."
// sends one chosen.
void restoreShownProfile();

// A report, as the dispatcher hands it on.
void noteProfileReport(const ReportPacket& packet);
// Each polling tick, after the port proof has moved on.
void checkProfileSession(double now);

// True while the receiver's settings are being read or restored.
bool profileSessionRunning();
// Ends whatever runs, as a new main window starts.
void forgetProfileSession();

// Profile files ("Profile Files (*.json)|*.json|All Files (*.*)|*.*").
extern const char* const profileFileFilter;
