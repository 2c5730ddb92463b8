#pragma once

// "Down&load Time To PC": raised by the menu command, lowered by the next
// 0x41 once it has set the clock or said why not.
extern bool timeToPcRequested;

// Sets the PC's clock from `lastGpsSeconds` less the report's GPS-UTC offset,
// or shows the box that says why not. Called by showGpsTime only, inside the
// polling tick, which does not run again while a box is open.
void applyGpsTimeToPc(double lastGpsSeconds, float gpsUtcOffset);
