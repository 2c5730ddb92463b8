#pragma once

class Application;

// Once a second, after the channel-aging pass: satellites of emptied rows
// go and the open views redraw.
void refreshViews(Application& app);

// Every tick: the tracking window greys the rows whose data is old.
void markOldTrackingRows(Application& app);
