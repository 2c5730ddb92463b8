#pragma once

class ReceiverSession;

// The program's two timers fired by hand as a virtual clock moves 200 ms a
// step: the break sequence's every other step while it runs, the polling
// tick from the step after it was started (by the break sequence, or on a
// raw line at once).
class VirtualTicks {
public:
    // The timers of `session`; of the program's session when none is given.
    explicit VirtualTicks(ReceiverSession* session = nullptr) : session_(session) {}

    void reset();
    // One 200 ms step; the clock has already moved.
    void step();

private:
    ReceiverSession* session_ = nullptr;
    int step_ = 0;
    int rnbxStartedAt_ = -1;
};
