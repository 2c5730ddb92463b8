#pragma once

#include <thread>

// The system's font set-up (reading its configuration and its list of
// fonts), which the first text measured waits for, begun on a thread of its
// own as the program starts: it runs while Qt connects to the display.
// Where the system has no such set-up it does nothing.
class FontsEarly {
public:
    FontsEarly();
    ~FontsEarly();
    FontsEarly(const FontsEarly&) = delete;
    FontsEarly& operator=(const FontsEarly&) = delete;

    // Until the set-up is done. Text measured before then would set the
    // fonts up a second time rather than wait.
    void wait();

private:
    std::thread loading_;
};
