#pragma once

#include "views/ViewData.h"

// What the sky plot, signal levels and position scatter draw; the
// dispatcher feeds it every report.
extern ViewData viewData;

void createViewWindows();
void destroyViewWindows();

// Once a second, after the channel-aging pass: satellites of emptied rows
// go, the open views redraw, and the tracking window greys the rows whose
// data is old.
void refreshViews();
