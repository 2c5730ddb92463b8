#include "replay/ReplayDevice.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

ReplayDevice::ReplayDevice(std::filesystem::path file, double speed, std::shared_ptr<ReplayClock> clock)
    : file_(std::move(file)), speed_(speed), clock_(std::move(clock))
{
}

bool ReplayDevice::open(std::string& error)
{
    if (open_)
        return true;
    std::error_code ec;
    if (std::filesystem::is_directory(file_, ec)) {
        error = std::strerror(EISDIR);
        return false;
    }
    errno = 0;
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        error = errno != 0 ? std::strerror(errno) : "cannot be read";
        return false;
    }
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = errno != 0 ? std::strerror(errno) : "read error";
        bytes_.clear();
        return false;
    }
    plan_ = planReplay(bytes_.data(), bytes_.size());
    open_ = true;
    started_ = false;
    paused_ = false;
    pausedFor_ = 0;
    delivered_ = 0;
    return true;
}

int ReplayDevice::percentDone() const
{
    if (bytes_.empty())
        return open_ ? 100 : 0;
    return int(delivered_ * 100 / bytes_.size());
}

void ReplayDevice::setPaused(bool paused)
{
    if (paused == paused_)
        return;
    const double now = clock_->now();
    if (paused)
        pausedAt_ = now;
    else
        pausedFor_ += now - pausedAt_;
    paused_ = paused;
}

double ReplayDevice::position() const
{
    if (!started_)
        return 0;
    if (speed_ <= 0)
        return std::numeric_limits<double>::infinity();
    const double now = paused_ ? pausedAt_ : clock_->now();
    return (now - startedAt_ - pausedFor_) * speed_;
}

int ReplayDevice::available() const
{
    if (!open_ || !started_)
        return 0;
    const uint64_t due = plan_.bytesDueAt(position());
    return due > delivered_ ? int(std::min<uint64_t>(due - delivered_, INT_MAX)) : 0;
}

bool ReplayDevice::setQueueSizes(int, int)
{
    return open_;
}

void ReplayDevice::purge()
{
    // The file is the receiver: nothing of it is thrown away.
}

bool ReplayDevice::setLine(const LineSettings&)
{
    return open_;
}

int ReplayDevice::bytesWaiting()
{
    if (open_ && !started_) {
        started_ = true;
        startedAt_ = paused_ ? pausedAt_ : clock_->now();
    }
    return available();
}

int ReplayDevice::read(uint8_t* buffer, int maxBytes)
{
    const int n = std::min(available(), std::max(maxBytes, 0));
    if (n <= 0)
        return 0;
    std::memcpy(buffer, bytes_.data() + delivered_, size_t(n));
    delivered_ += uint64_t(n);
    return n;
}

bool ReplayDevice::write(const uint8_t*, int)
{
    return open_;
}

bool ReplayDevice::flush()
{
    return open_;
}

bool ReplayDevice::setBreak(bool)
{
    return open_;
}

bool ReplayDevice::waitForData(int milliseconds)
{
    if (!open_)
        return false;
    if (available() > 0)
        return true;
    // Sleeps until the next bytes fall due, or for the whole wait when none
    // will (paused, or at the end).
    double wait = milliseconds / 1000.0;
    if (started_ && !paused_ && speed_ > 0 && !finished())
        wait = std::min(wait, std::max((plan_.nextDue(delivered_) - position()) / speed_, 0.0));
    clock_->sleep(wait);
    return available() > 0;
}

void ReplayDevice::close()
{
    open_ = false;
}
