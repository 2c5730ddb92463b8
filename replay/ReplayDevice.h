#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SerialDevice.h"
#include "replay/ReplayClock.h"
#include "replay/ReplayPlan.h"

// A record file (or any raw capture) played back as the serial line: the
// bytes come in as the plan paces them, `speed` seconds of receiver time per
// second (0: as fast as the link reads), and whatever the program sends goes
// nowhere. Any line settings and breaks are taken.
//
// Nothing comes in until the link first asks what waits (the first poll of
// the tick): the break sequence reads its reply before that and finds a
// silent receiver, so no recorded byte is lost to it.
//
// The file is read as the replay goes, a piece at a time, so its size does
// not matter. Only a regular file is taken: a FIFO or a device may never end
// and cannot be opened without blocking.
class ReplayDevice : public SerialDevice {
public:
    ReplayDevice(std::filesystem::path file, double speed, std::shared_ptr<ReplayClock> clock);

    const std::filesystem::path& file() const { return file_; }
    double speed() const { return speed_; }
    uint64_t size() const { return size_; }
    // The file's size on disk now, which a recording still going on makes
    // larger than size() (the size when it was opened or last sought);
    // size() when it cannot be told.
    uint64_t sizeOnDisk() const;
    uint64_t delivered() const { return delivered_; }
    // Bytes read from the file and not yet handed to the link.
    uint64_t held() const { return read_ - delivered_; }
    // Complete frames read from the file so far; all of them once finished.
    uint64_t frames() const { return planner_.frames(); }
    // Whole per cent of the file handed to the link; 100 once all of it is.
    int percentDone() const;
    bool started() const { return started_; }
    // The file's own time, in seconds from its start, at the byte before
    // `offset` (a packet that ends there): the receiver's time at any speed.
    // Known for the bytes of the last reads; before them, the earliest known.
    double secondsAt(uint64_t offset) const;
    bool finished() const { return open_ && delivered_ >= size_; }
    bool paused() const { return paused_; }
    // The replay's clock stands while paused; bytes already due stay due,
    // but as fast as it goes, what lies past the frame in hand waits too.
    void setPaused(bool paused);
    // Goes on from where the replay stands at the new speed (0: as fast as
    // the link reads).
    void setSpeed(double speed);

    // Bytes of the file with the time they fall due, handed over by seek().
    using SeekSink = std::function<void(const uint8_t* bytes, std::size_t count, double due)>;
    // Starts the file again and hands `sink` its bytes up to `target` at
    // once, in order, each piece with its due time, up to the last piece
    // that ends there or before; the link reads on from the byte after,
    // paced from that piece's time (once started, as before). Paused stays
    // paused. Returns where the link reads on.
    uint64_t seek(uint64_t target, const SeekSink& sink);

    bool open(std::string& error) override;
    bool isOpen() const override { return open_; }
    bool setQueueSizes(int inputBytes, int outputBytes) override;
    void purge() override;
    bool setLine(const LineSettings& settings) override;
    int bytesWaiting() override;
    int read(uint8_t* buffer, int maxBytes) override;
    bool write(const uint8_t* data, int length) override;
    bool flush() override;
    bool setBreak(bool on) override;
    bool waitForData(int milliseconds) override;
    void close() override;
    bool playback() const override { return true; }

private:
    // Seconds of the plan reached: `base_`, and while running the clock's
    // time since `baseAt_` times the speed.
    double position() const;
    // The plan's time at the bytes handed to the link: where a new speed or
    // a pause at full speed takes over.
    double reached() const;
    // Marks released but not yet reached by the link go back to the plan.
    void takeBackUndelivered();
    // Keeps the released mark, the newest of a ring.
    void release(const ReplayMark& mark);
    // Bytes due now and not yet handed over, reading on as far as needed.
    int available();
    // Reads the next piece of the file into the plan; false at its end.
    bool readMore();

    std::filesystem::path file_;
    double speed_;
    std::shared_ptr<ReplayClock> clock_;
    std::ifstream in_;
    uint64_t size_ = 0;
    std::vector<uint8_t> held_; // the file's bytes from `heldFrom_` to `read_`
    uint64_t heldFrom_ = 0;
    uint64_t read_ = 0;
    uint64_t due_ = 0;
    // The marks let out lately, oldest first from `releasedFirst_`: more
    // than one read's worth of the shortest frames.
    std::array<ReplayMark, 4096> released_{};
    std::size_t releasedFirst_ = 0;
    std::size_t releasedCount_ = 0;
    ReplayPlanner planner_;
    bool open_ = false;
    bool started_ = false;
    bool paused_ = false;
    double base_ = 0;
    double baseAt_ = 0;
    uint64_t delivered_ = 0;
};

