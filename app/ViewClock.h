#pragma once

#include <functional>

// Seconds on the clock the views and the data age read. It only goes
// forward: the machine's steady clock, and in a replay the receiver's own
// time reached in the file, so that ten minutes of history are ten minutes
// of the receiver's, whatever the replay's speed.
double viewSeconds();

// Tests step a clock of their own; an empty function restores the real one.
void setViewClock(std::function<double()> clock);
