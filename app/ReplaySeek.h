#pragma once

#include <cstdint>

class AgingPace;
class ReplayDevice;
class TForm_Main;

// Moves `form`'s replay to `target` bytes into its file: the windows start
// afresh, the file up to there is decoded into them without painting each
// report, and the replay goes on, paced, from there, paused if it was. No
// packet is lost or taken twice where the link reads on. Returns where it
// reads on: the end of the last frame (or line-time piece) at or before
// `target`. Channel aging runs by the file's time on `aging`, from the
// file's start, and the replay carries it on from there.
uint64_t seekReplay(TForm_Main& form, ReplayDevice& device, uint64_t target, AgingPace& aging);
