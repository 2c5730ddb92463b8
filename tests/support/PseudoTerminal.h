#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>

#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

// A pseudo-terminal for tests of the real serial path: the program opens the
// slave as its serial device, the test plays the receiver on the master.
// Closing the master is a device pulled out.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            return;
        if (const char* name = ::ptsname(master_))
            slavePath_ = QString::fromLocal8Bit(name);
    }
    ~PseudoTerminal() { closeMaster(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool valid() const { return master_ >= 0 && !slavePath_.isEmpty(); }
    const QString& slavePath() const { return slavePath_; }
    void closeMaster()
    {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }
    bool writeMaster(const std::vector<uint8_t>& bytes)
    {
        return ::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    // What has arrived at the master so far, waiting up to `ms` for
    // `expected` bytes; the event loop runs meanwhile unless told not to
    // (the program's side writes from it).
    std::vector<uint8_t> readMaster(size_t expected, int ms, bool runEventLoop = true)
    {
        std::vector<uint8_t> got;
        QDeadlineTimer deadline(ms);
        while (got.size() < expected && !deadline.hasExpired()) {
            if (runEventLoop)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, 10) > 0 && (fd.revents & POLLIN)) {
                uint8_t buffer[512];
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n > 0)
                    got.insert(got.end(), buffer, buffer + n);
            }
        }
        return got;
    }

private:
    int master_ = -1;
    QString slavePath_;
};
