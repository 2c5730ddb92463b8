#include "sim/tool/PtyLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

PtyLine::~PtyLine()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool PtyLine::open(std::string& error)
{
    fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd_ < 0 || ::grantpt(fd_) != 0 || ::unlockpt(fd_) != 0) {
        error = std::strerror(errno);
        return false;
    }
    const char* name = ::ptsname(fd_);
    if (name == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    path_ = name;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    // Raw from the start, so nothing echoes or translates before the other
    // side sets its own mode.
    termios t{};
    if (::tcgetattr(fd_, &t) == 0) {
        ::cfmakeraw(&t);
        ::cfsetispeed(&t, B9600);
        ::cfsetospeed(&t, B9600);
        ::tcsetattr(fd_, TCSANOW, &t);
    }
    // A master whose slave was never opened does not report the hang-up that
    // tells us nobody is there; open and close the slave once so it does.
    const int slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave >= 0)
        ::close(slave);
    return true;
}

bool PtyLine::waitPeer(int milliseconds, bool& readable)
{
    pollfd p{fd_, POLLIN, 0};
    readable = false;
    if (::poll(&p, 1, milliseconds) < 0)
        return true; // interrupted: ask again next time
    // With nobody on the other side the master reports a hang-up.
    if (p.revents & POLLHUP) {
        // poll() returns at once on a hang-up: wait here instead.
        ::usleep(static_cast<useconds_t>(milliseconds) * 1000);
        return false;
    }
    readable = (p.revents & POLLIN) != 0;
    return true;
}

int PtyLine::read(unsigned char* buffer, int maxBytes)
{
    const ssize_t n = ::read(fd_, buffer, static_cast<size_t>(maxBytes));
    return n > 0 ? static_cast<int>(n) : 0;
}

void PtyLine::write(const unsigned char* data, int length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(length));
        if (n <= 0) {
            if (n < 0 && errno == EAGAIN) {
                pollfd p{fd_, POLLOUT, 0};
                ::poll(&p, 1, 50);
                continue;
            }
            return; // the other side went away; what was not sent is lost
        }
        data += n;
        length -= static_cast<int>(n);
    }
}

bool PtyLine::peerSettings(LineSettings& settings) const
{
    termios t{};
    if (::tcgetattr(fd_, &t) != 0)
        return false;
    struct Rate {
        speed_t code;
        uint32_t baud;
    };
    static const Rate rates[] = {{B110, 110},     {B300, 300},     {B600, 600},   {B1200, 1200},
                                 {B2400, 2400},   {B4800, 4800},   {B9600, 9600}, {B19200, 19200},
                                 {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
    const speed_t speed = ::cfgetospeed(&t);
    settings.baudRate = 0;
    for (const Rate& r : rates)
        if (r.code == speed)
            settings.baudRate = r.baud;
    switch (t.c_cflag & CSIZE) {
    case CS5: settings.byteSize = 5; break;
    case CS6: settings.byteSize = 6; break;
    case CS7: settings.byteSize = 7; break;
    default: settings.byteSize = 8; break;
    }
    settings.parity = !(t.c_cflag & PARENB) ? Parity::None : (t.c_cflag & PARODD) ? Parity::Odd : Parity::Even;
    settings.stopBits = (t.c_cflag & CSTOPB) ? StopBits::Two : StopBits::One;
    return true;
}
