#pragma once

#include <cstdint>

class TForm_Main;

// One polling tick on the given main window. A tick entered while another
// runs (a message box opened by a decoder) returns at once.
void runPollingTick(TForm_Main& form);

// The channel-aging pass of the rotation: rows of silent channels emptied.
// In a replay the passes go by the file's own time instead (the ones due by
// now, if any), so that a paused or ended replay keeps its rows.
void ageChannelRows(TForm_Main& form);
// In a replay, the passes due by `fileSeconds` of the file's time, before
// the report that ends there is dispatched: a fast replay ages its channels
// between its reports as the receiver's seconds go by. Live, nothing.
void ageReplayChannels(TForm_Main& form, double fileSeconds);
