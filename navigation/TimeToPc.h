#pragma once

// Sets the PC's clock from `lastGpsSeconds` less the report's GPS-UTC offset,
// once the user has said yes to the times shown side by side, or shows the
// box that says why not: no GPS time, no position fix (`positionFix` is what
// the receiver's health says), a date before the build, an offset no
// receiver reports. For the GPS time that answers "Down&load Time To PC",
// inside the polling tick, which does not run again while a box is open.
void applyGpsTimeToPc(double lastGpsSeconds, float gpsUtcOffset, bool positionFix);
