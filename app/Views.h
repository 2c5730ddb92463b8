#pragma once

class ReceiverSession;
struct ViewData;

// The sky plot, signal levels and position scatter, drawing `data`.
void createViewWindows(ViewData& data);
void destroyViewWindows();

// Once a second, after the channel-aging pass: satellites of emptied rows
// go and the open views redraw.
void refreshViews(ReceiverSession& session);

// Every tick: the tracking window greys the rows whose data is old.
void markOldTrackingRows(const ReceiverSession& session);
