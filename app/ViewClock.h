#pragma once

class ReplayControls;

// The program's clock for the views and the data age, which a session is
// given: it only goes forward; the machine's steady clock, and in `replay`
// the receiver's own time reached in the file, so that ten minutes of
// history are ten minutes of the receiver's, whatever the replay's speed.
double programViewSeconds(const ReplayControls* replay);
