#pragma once

#include "protocol/Framing.h"

// The packet handler of the polling tick: lights the Rx lamp, hands each
// report to the report layer and writes what it shows into the windows.
void dispatchReport(const ReportPacket& packet);
