#pragma once

struct LinkFlags;

// The windows as the program starts them, in one place: every control a
// report has written to shows what it showed before reports came, and the
// report layer's memory, the views' history and the data age start afresh.
void resetDisplays(LinkFlags& linkFlags);
