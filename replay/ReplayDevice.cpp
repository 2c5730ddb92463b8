#include "replay/ReplayDevice.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

// A piece of the file read at a time.
constexpr std::size_t pieceSize = 64 * 1024;
// Due bytes held for the link before reading on: more than a poll takes.
constexpr uint64_t dueAhead = 64 * 1024;

// Why `file` cannot be replayed; empty when it is a regular file. Looks
// before opening, so a FIFO is refused without blocking on it.
std::string notReplayable(const std::filesystem::path& file)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec)
        return ec.message();
    switch (status.type()) {
    case fs::file_type::regular: return {};
    case fs::file_type::directory: return std::strerror(EISDIR);
    case fs::file_type::fifo: return "Is a FIFO, not a regular file";
    case fs::file_type::socket: return "Is a socket, not a regular file";
    case fs::file_type::character: return "Is a character device, not a regular file";
    case fs::file_type::block: return "Is a block device, not a regular file";
    default: return "Not a regular file";
    }
}

} // namespace

ReplayDevice::ReplayDevice(std::filesystem::path file, double speed, std::shared_ptr<ReplayClock> clock)
    : file_(std::move(file)), speed_(speed), clock_(std::move(clock))
{
}

bool ReplayDevice::open(std::string& error)
{
    if (open_)
        return true;
    error = notReplayable(file_);
    if (!error.empty())
        return false;
    errno = 0;
    in_.open(file_, std::ios::binary);
    if (!in_) {
        error = errno != 0 ? std::strerror(errno) : "cannot be read";
        return false;
    }
    std::error_code ec;
    size_ = std::filesystem::file_size(file_, ec);
    if (ec) {
        error = ec.message();
        in_.close();
        return false;
    }
    open_ = true;
    return true;
}

uint64_t ReplayDevice::sizeOnDisk() const
{
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(file_, ec);
    return ec ? size_ : size;
}

int ReplayDevice::percentDone() const
{
    if (size_ == 0)
        return open_ ? 100 : 0;
    return int(delivered_ * 100 / size_);
}

void ReplayDevice::setPaused(bool paused)
{
    if (paused == paused_)
        return;
    if (paused) {
        if (speed_ > 0) {
            base_ = position();
        } else {
            takeBackUndelivered();
            base_ = reached();
        }
    } else
        baseAt_ = clock_->now();
    paused_ = paused;
}

void ReplayDevice::setSpeed(double speed)
{
    if (speed == speed_)
        return;
    if (started_ && !paused_) {
        // What fell due at the old speed and is not taken yet goes at the new.
        takeBackUndelivered();
        base_ = speed_ > 0 ? std::min(position(), reached()) : reached();
        baseAt_ = clock_->now();
    }
    speed_ = speed;
}

void ReplayDevice::takeBackUndelivered()
{
    std::deque<ReplayMark>& ready = planner_.ready();
    while (releasedCount_ > 1) {
        const ReplayMark last = released_[(releasedFirst_ + releasedCount_ - 1) % released_.size()];
        const uint64_t before = released_[(releasedFirst_ + releasedCount_ - 2) % released_.size()].end;
        if (before < delivered_)
            break;
        ready.push_front(last);
        --releasedCount_;
        due_ = before;
    }
}

double ReplayDevice::position() const
{
    if (!started_)
        return 0;
    if (paused_)
        return base_;
    if (speed_ <= 0)
        return std::numeric_limits<double>::infinity();
    return base_ + (clock_->now() - baseAt_) * speed_;
}

double ReplayDevice::reached() const
{
    return delivered_ > 0 ? secondsAt(delivered_) : 0.0;
}

void ReplayDevice::release(const ReplayMark& mark)
{
    released_[(releasedFirst_ + releasedCount_) % released_.size()] = mark;
    if (releasedCount_ < released_.size())
        ++releasedCount_;
    else
        releasedFirst_ = (releasedFirst_ + 1) % released_.size();
}

uint64_t ReplayDevice::seek(uint64_t target, const SeekSink& sink)
{
    if (!open_)
        return 0;
    // From the start: the pace of any byte depends on the times before it.
    in_.clear();
    in_.seekg(0);
    size_ = sizeOnDisk();
    planner_ = ReplayPlanner();
    held_.clear();
    heldFrom_ = read_ = due_ = delivered_ = 0;
    releasedFirst_ = releasedCount_ = 0;

    std::deque<ReplayMark>& ready = planner_.ready();
    for (;;) {
        if (ready.empty()) {
            if (!readMore())
                break;
            continue;
        }
        const ReplayMark mark = ready.front();
        if (mark.end > target)
            break;
        sink(held_.data() + (delivered_ - heldFrom_), std::size_t(mark.end - delivered_), mark.due);
        delivered_ = due_ = mark.end;
        release(mark);
        ready.pop_front();
    }
    // Before the first poll the break sequence may still read the line: the
    // replay goes on when the link first asks, as it starts.
    base_ = reached();
    baseAt_ = clock_->now();
    return delivered_;
}

bool ReplayDevice::readMore()
{
    if (read_ >= size_)
        return false;
    // What the link has taken goes before the buffer grows.
    const std::size_t taken = std::size_t(delivered_ - heldFrom_);
    if (taken > 0 && taken >= held_.size() / 2) {
        held_.erase(held_.begin(), held_.begin() + std::ptrdiff_t(taken));
        heldFrom_ = delivered_;
    }
    const std::size_t want = std::size_t(std::min<uint64_t>(pieceSize, size_ - read_));
    const std::size_t at = held_.size();
    held_.resize(at + want);
    in_.read(reinterpret_cast<char*>(held_.data() + at), std::streamsize(want));
    const auto got = std::size_t(std::max<std::streamsize>(in_.gcount(), 0));
    held_.resize(at + got);
    read_ += got;
    planner_.feed(held_.data() + at, got);
    // A file cut shorter since it was opened, or one that cannot be read
    // on, ends where it ends.
    if (got < want)
        size_ = read_;
    if (read_ >= size_)
        planner_.finish();
    return true;
}

int ReplayDevice::available()
{
    if (!open_ || !started_)
        return 0;
    const double now = position();
    std::deque<ReplayMark>& ready = planner_.ready();
    while (due_ - delivered_ < dueAhead) {
        if (ready.empty()) {
            if (!readMore())
                break;
        } else if (ready.front().due <= now) {
            due_ = ready.front().end;
            release(ready.front());
            ready.pop_front();
        } else {
            break;
        }
    }
    return int(std::min<uint64_t>(due_ - delivered_, INT_MAX));
}

double ReplayDevice::secondsAt(uint64_t offset) const
{
    if (releasedCount_ == 0)
        return 0;
    const auto mark = [this](std::size_t i) -> const ReplayMark& {
        return released_[(releasedFirst_ + i) % released_.size()];
    };
    // The first mark whose bytes reach past the packet's last byte.
    std::size_t low = 0, high = releasedCount_;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (mark(middle).end < offset)
            low = middle + 1;
        else
            high = middle;
    }
    return mark(std::min(low, releasedCount_ - 1)).due;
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
        base_ = reached(); // 0, unless a seek came first
        baseAt_ = clock_->now();
    }
    return available();
}

int ReplayDevice::read(uint8_t* buffer, int maxBytes)
{
    const int n = std::min(available(), std::max(maxBytes, 0));
    if (n <= 0)
        return 0;
    std::memcpy(buffer, held_.data() + (delivered_ - heldFrom_), std::size_t(n));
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
    // will (paused, or at the end). With nothing due, the plan's next mark,
    // if there is one, lies ahead.
    double wait = milliseconds / 1000.0;
    const std::deque<ReplayMark>& ready = planner_.ready();
    if (started_ && !paused_ && speed_ > 0 && !ready.empty())
        wait = std::min(wait, std::max((ready.front().due - position()) / speed_, 0.0));
    clock_->sleep(wait);
    return available() > 0;
}

void ReplayDevice::close()
{
    open_ = false;
    in_.close();
}
