#pragma once

#include <string>

#include "platform/SerialDevice.h"

// The master side of a pseudo-terminal, as the virtual receiver's end of a
// serial line.
class PtyLine {
public:
    PtyLine() = default;
    ~PtyLine();
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    bool open(std::string& error);
    const std::string& path() const { return path_; }

    // Waits up to `milliseconds` for bytes; tells whether the other side
    // has the device open.
    bool waitPeer(int milliseconds, bool& readable);
    int read(unsigned char* buffer, int maxBytes);
    void write(const unsigned char* data, int length);
    // What the other side set with tcsetattr, where the system shows it
    // through the master; false where it does not.
    bool peerSettings(LineSettings& settings) const;

private:
    int fd_ = -1;
    std::string path_;
};
