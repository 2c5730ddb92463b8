#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "platform/SerialDevice.h"
#include "protocol/Assembler.h"
#include "sim/AlmanacStore.h"
#include "navigation/Geodesy.h"
#include "sim/LineModel.h"
#include "sim/SimClock.h"
#include "sim/SkyModel.h"

enum class ReceiverModel : uint8_t {
    Normal, // current firmware: every report, answers a break
    Early,  // firmware 5: single precision only, no 0x70/0x8E/0xBB/0xBC, no break reply
    Silent, // never sends anything
};

// Faults a test or the tool can switch on.
struct ReceiverFaults {
    int dropEveryNthReply = 0;         // 0: none; 1: every reply; n: every n-th reply
    bool splitFrames = false;          // reads end inside frames
    bool garbageBetweenFrames = false; // stray bytes before each frame
    bool shortPayloads = false;        // every report cut to half its payload
    bool rejectInitialTime = false;    // 0x2E always answered "N"
    bool ignoreAlmanac = false;        // 0x38 never answered
};

struct ReceiverOptions {
    ReceiverModel model = ReceiverModel::Normal;
    Geodetic place;           // radians, metres above the ellipsoid
    double speed = 0.0;       // m/s; above 0 the receiver drives a circle around the place
    double circleRadius = 300.0;
    ReceiverFaults faults;
    // Port 1 as found at power-on; unset: the model's factory settings.
    std::optional<PortSettings> port1;
    // Bytes take their time on the line at the program's rate, both ways.
    // Off, they cross at once.
    bool lineTiming = false;
    // Draws how long each reset takes to its first fix: the same seed, the
    // same times, on every system.
    uint32_t seed = 1;
};

// Seconds from a reset to the first fix, drawn evenly from these whole
// numbers: a cold start has to find every satellite and its data again.
struct AcquisitionRange {
    int least = 0;
    int most = 0;
};
constexpr AcquisitionRange coldAcquisition{35, 60};
constexpr AcquisitionRange warmAcquisition{10, 25};

// Greenwich, on the meridian.
Geodetic defaultPlace();

// A receiver of the RNBX family in software. It takes bytes from the line,
// answers commands, reports once a second as its I/O options say, and keeps
// its sky, channels and settings, all in the time its clock gives.
class VirtualReceiver {
public:
    static constexpr int channelCount = 8;
    static constexpr int outputCapacity = 32768;

    VirtualReceiver(const SimClock& clock, double gpsUtcOffset, const ReceiverOptions& options);

    // Brings the receiver up to the clock's time: channel changes and the
    // once-a-second reports that fell due.
    void advance();

    // The program's end of the line.
    void setProgramLine(const LineSettings& settings);
    const LineSettings& programLine() const { return programLine_; }
    void receive(const uint8_t* data, int length);
    void setBreak(bool on);
    // Sends the break reply now, as a released break would.
    void answerBreak();

    // Bytes on the wire towards the program.
    int pendingOutput() const { return outCount_; }
    int takeOutput(uint8_t* buffer, int maxBytes);
    void dropOutput() { outHead_ = outCount_ = 0; }

    ReceiverFaults& faults() { return options_.faults; }
    ReceiverModel model() const { return options_.model; }

    // What a test may want to see.
    struct ChannelState {
        uint8_t prn = 0;
        double trackedSince = 0;
    };
    Geodetic position() const;
    Enu velocity() const;
    double gpsTime() const { return clock_.now(); }
    uint16_t week() const;
    double timeOfWeek() const;
    bool hasTimeFromSky() const;
    bool inReset() const;
    // Whole seconds from the last reset to its first fix; 0 before any reset.
    int acquisitionSeconds() const { return acquisitionSeconds_; }
    int satellitesInFix(uint8_t* prns) const; // up to 8
    const ChannelState& channel(int c) const { return channels_[c]; }
    const PortSettings& port(int index) const { return ports_[index & 1]; }
    uint8_t ioOption(int index) const { return ioOptions_[index & 3]; }
    uint16_t datum() const { return datum_; }
    const uint8_t* filters() const { return filters_; }
    const uint8_t* receiverConfig() const { return config_; }
    const AlmanacStore& almanac() const { return almanac_; }
    Dops lastDops() const { return dops_; }

private:
    struct Fix {
        bool valid = false;
        bool twoD = false;
        int count = 0;
        uint8_t prns[channelCount] = {};
        Dops dops;
    };

    void restoreSettings();
    void stepSecond(double t);
    void updateChannels(double t);
    Fix computeFix(double t) const;
    double elevationMask() const;
    double signalMask() const;
    double pdopMask() const;
    Geodetic positionAt(double t) const;
    Enu velocityAt(double t) const;
    float timeOfFix(double t) const;
    bool hasTimeAt(double t) const { return t >= timeFromSkyAt_; }
    bool hasEphemeris(const ChannelState& c, double t) const;
    int drawAcquisitionSeconds(AcquisitionRange range);

    void handlePacket(uint8_t id, const uint8_t* p, int length);
    void reset(bool cold);
    void setPort(const uint8_t* p);
    void answerAlmanac(const uint8_t* p, int length);
    void sendTrackingStatus(int c, double t);
    void sendPositionAndVelocity(double t);

    // Output: `reply` marks answers to commands, which the drop fault counts.
    void sendReport(const uint8_t* packet, int size, bool reply);
    void emitWire(const uint8_t* bytes, int length, const PortSettings& at);
    void pushByte(uint8_t b);

    const SimClock& clock_;
    double gpsUtcOffset_;
    ReceiverOptions options_;

    PortSettings ports_[2];
    uint8_t ioOptions_[4] = {};
    uint16_t datum_ = 0;
    uint8_t filters_[4] = {};
    uint8_t config_[40] = {};
    AlmanacStore almanac_;
    bool almanacCollected_ = true;
    double almanacDueAt_ = 0;
    uint8_t errorBits_ = 0;
    uint8_t statusBits_ = 0;

    ChannelState channels_[channelCount];
    Dops dops_;
    double lastStep_ = 0;
    double silentUntil_ = 0;
    double timeFromSkyAt_ = 0;
    // Until then no satellite's data is complete after a reset: no fix.
    double ephemerisFrom_ = 0;
    int acquisitionSeconds_ = 0;
    std::mt19937 random_;

    LineSettings programLine_;
    LineGarbler inbound_;
    LineGarbler outbound_;
    bool breakOn_ = false;
    int replyCount_ = 0;

    // Receive assembler, the same rules as the program's.
    PacketAssembler in_;

    uint8_t out_[outputCapacity] = {};
    int outHead_ = 0;
    int outCount_ = 0;
};
