/*
 * Simulates a GPS receiver at the far end of a serial line, in the time its clock gives. advance()
 * steps through whole seconds: a step updates the channels, computes a fix from them and, when the
 * fix is valid, sends the position and velocity reports that the I/O options select. receive()
 * feeds bytes to the packet assembler and passes finished commands to handlePacket, which works on
 * the channels as the last step left them. Reports from both paths go through sendReport, which
 * frames them into the ring buffer that takeOutput empties. reset() clears state and sets
 * deadlines; silence, time and ephemeris then follow from comparing the clock with these.
 */
#include "sim/VirtualReceiver.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstring>
#include <limits>

#include "protocol/Codecs.h"
#include "protocol/Framing.h"
#include "sim/BreakReply.h"
#include "sim/ReportEncoders.h"

namespace {

using std::numbers::pi;
constexpr double secondsPerWeek = 604800.0;
// As a deadline this has already passed: `t < never` is false and `t >= never` is true for every
// real time.
constexpr double never = -std::numeric_limits<double>::infinity();

// A channel finds its satellite's signal this long after it is assigned,
// and has the ephemeris this long after that.
constexpr double acquireSeconds = 2.0;
constexpr double ephemerisSeconds = 4.0;
// Silent after a reset, then searching the sky again.
constexpr double resetSilenceSeconds = 2.0;
// Sky time is known this long after a reset. Before that hasTimeAt is false, so there is no fix
// and time fields carry their "unknown" values.
constexpr double warmTimeSeconds = 6.0;
constexpr double coldTimeSeconds = 20.0;
// A channel is assigned within a second of the silence's end.
static_assert(warmAcquisition.least >= resetSilenceSeconds + 1 + acquireSeconds + ephemerisSeconds
              && warmAcquisition.least >= warmTimeSeconds && coldAcquisition.least >= coldTimeSeconds
              && warmAcquisition.least <= warmAcquisition.most && coldAcquisition.least <= coldAcquisition.most
              && warmAcquisition.most < coldAcquisition.least);
// A full almanac takes 12.5 minutes to come down from the sky.
constexpr double almanacCollectSeconds = 750.0;
// Reports for seconds that passed while nobody looked are not all made up:
// a real port would have lost them too.
constexpr int maxCatchUpSeconds = 4;

} // namespace

Geodetic defaultPlace()
{
    return {51.4779 * pi / 180.0, -0.0015 * pi / 180.0, 46.0};
}

// Starts in the middle of normal operation rather than at a cold start, so a fix can be there at
// once. Settings must be restored before the first computeFix, which reads its masks and its mode
// from config_.
VirtualReceiver::VirtualReceiver(const SimClock& clock, double gpsUtcOffset,
                                 const ReceiverOptions& options)
    : clock_(clock), gpsUtcOffset_(gpsUtcOffset), options_(options), random_(options.seed)
{
    ports_[0] = PortSettings{7, 3, 0, 0, protocolRnbx, protocolRnbx};
    if (options_.model == ReceiverModel::Early)
        ports_[0].parity = 1; // the early firmware leaves the factory at 9600-8-O-1
    // Comes after the model's own default so that an explicit setting wins for the early firmware
    // too.
    if (options_.port1)
        ports_[0] = *options_.port1;
    ports_[1] = PortSettings{7, 3, 0, 0, 8, 4};
    restoreSettings();

    const double t = clock_.now();
    // With all three deadlines in the past the receiver is not silent, knows the time and is held
    // back only by each channel's own tracking time.
    silentUntil_ = never;
    timeFromSkyAt_ = never;
    ephemerisFrom_ = never;
    almanac_.collect(static_cast<uint16_t>(std::floor(t / secondsPerWeek)), gpsUtcOffset_);
    // It has been running for a while: channels locked, fix at hand.
    updateChannels(t);
    // Backdated well beyond the 6 seconds hasEphemeris asks for; otherwise the computeFix below
    // would find no usable satellite.
    for (auto& c : channels_)
        c.trackedSince = t - 600.0;
    // The current second counts as done, so the first periodic report comes with the next whole
    // second.
    lastStep_ = std::floor(t);
    dops_ = computeFix(t).dops;
}

// Shared by the constructor and a cold reset. It leaves ports_ and options_.place alone, so a cold
// reset changes neither the line settings nor the position.
void VirtualReceiver::restoreSettings()
{
    const uint8_t io[4] = {0x02, 0x02, 0x00, 0x00}; // LLA, HAE, single; ENU; GPS time
    std::memcpy(ioOptions_, io, 4);
    datum_ = 0;
    const uint8_t filters[4] = {1, 1, 0, 0};
    std::memcpy(filters_, filters, 4);

    std::memset(config_, 0, sizeof config_);
    config_[0] = 0x03;
    config_[1] = 0;    // automatic 2-D/3-D
    config_[2] = 3;    // DGPS auto
    config_[3] = 1;    // land
    config_[6] = 1;    // standard all-in-view
    // The masks are kept as singles in their packet layout: elevation in radians at 15, signal
    // level at 19, PDOP at 23. The mask functions read these bytes back at each use, so a 0xBB
    // command takes effect with the next fix.
    writeSingle(5.0 * pi / 180.0, config_ + 15);
    writeSingle(4.0, config_ + 19);
    writeSingle(12.0, config_ + 23);
    writeSingle(8.0, config_ + 27);
    config_[35] = 30;
}

// ---- time and motion -------------------------------------------------------

uint16_t VirtualReceiver::week() const
{
    return static_cast<uint16_t>(std::floor(clock_.now() / secondsPerWeek));
}

// Seconds since the week began: a clock at 2 * 604800 + 100 gives 100.
double VirtualReceiver::timeOfWeek() const
{
    const double t = clock_.now();
    return t - std::floor(t / secondsPerWeek) * secondsPerWeek;
}

bool VirtualReceiver::hasTimeFromSky() const
{
    return hasTimeAt(clock_.now());
}

bool VirtualReceiver::inReset() const
{
    return clock_.now() < silentUntil_;
}

Geodetic VirtualReceiver::position() const
{
    return positionAt(clock_.now());
}

Enu VirtualReceiver::velocity() const
{
    return velocityAt(clock_.now());
}

// Depends only on t, the place and the motion options, so reports and look angles computed for the
// same second agree without any stored position.
Geodetic VirtualReceiver::positionAt(double t) const
{
    if (options_.speed > 0) {
        const double r = options_.circleRadius;
        // The angle grows by speed / radius each second: 30 m/s on 300 m is 0.1 rad/s, one turn in
        // about 63 seconds. It starts at north and runs clockwise.
        const double a = std::fmod(options_.speed * t / r, 2.0 * pi);
        return offsetGeodetic(options_.place, r * std::sin(a), r * std::cos(a), 0.0);
    }
    // Standing still: the fix wanders by a metre or two.
    return offsetGeodetic(options_.place, 1.5 * std::sin(t / 13.0), 1.2 * std::sin(t / 17.0 + 1.0),
                          2.0 * std::sin(t / 11.0 + 2.0));
}

// The time derivative of the offsets in positionAt, for the circle and for the wander alike.
// Change the two together, or the reported velocity no longer fits the reported track.
Enu VirtualReceiver::velocityAt(double t) const
{
    if (options_.speed > 0) {
        const double a = std::fmod(options_.speed * t / options_.circleRadius, 2.0 * pi);
        return {options_.speed * std::cos(a), -options_.speed * std::sin(a), 0.0};
    }
    return {1.5 / 13.0 * std::cos(t / 13.0), 1.2 / 17.0 * std::cos(t / 17.0 + 1.0),
            2.0 / 11.0 * std::cos(t / 11.0 + 2.0)};
}

// Time of week for the position and velocity reports, or -1 while the time is unknown.
float VirtualReceiver::timeOfFix(double t) const
{
    if (!hasTimeAt(t))
        return -1.0f;
    // The offset is taken off before wrapping, so a time just after the week's start falls into
    // the week before: 5 seconds in with an offset of 13 gives -8, which the floor turns into
    // 604792.
    const double scale = (ioOptions_[2] & 1) ? t - gpsUtcOffset_ : t;
    return static_cast<float>(scale - std::floor(scale / secondsPerWeek) * secondsPerWeek);
}

// ---- masks -------------------------------------------------------------------

double VirtualReceiver::elevationMask() const
{
    return readSingle(config_ + 15);
}

double VirtualReceiver::signalMask() const
{
    return readSingle(config_ + 19);
}

double VirtualReceiver::pdopMask() const
{
    return readSingle(config_ + 23);
}

// ---- stepping ----------------------------------------------------------------

void VirtualReceiver::advance()
{
    const double now = std::floor(clock_.now());
    // Nothing is repeated for the time gone back over; stepping resumes one second after the new
    // time.
    if (now < lastStep_) { // the host's clock went back
        lastStep_ = now;
        return;
    }
    // Both ends are included, so at most five seconds run. With lastStep_ 100 and now 110 the loop
    // covers 106 to 110, and 101 to 105 are lost.
    for (double s = std::max(lastStep_ + 1, now - maxCatchUpSeconds); s <= now; s += 1.0)
        stepSecond(s);
    lastStep_ = now;
}

void VirtualReceiver::stepSecond(double t)
{
    // Only a cold reset clears almanacCollected_, so this runs once for each such reset, when the
    // collection time is over.
    if (!almanacCollected_ && t >= almanacDueAt_) {
        almanac_.collect(static_cast<uint16_t>(std::floor(t / secondsPerWeek)), gpsUtcOffset_);
        almanacCollected_ = true;
    }
    // Must run before computeFix, which uses the channels as they stand. It also runs during the
    // silence, when it keeps them empty.
    updateChannels(t);
    if (t < silentUntil_)
        return;
    const Fix fix = computeFix(t);
    // Kept even when the fix is not valid, so lastDops() can show the values that failed the PDOP
    // mask, or zeros when there was no solution.
    dops_ = fix.dops;
    if (fix.valid)
        sendPositionAndVelocity(t);
}

// Works in two passes: channels whose satellite has set are freed first, then free ones are
// filled. A tracked satellite keeps its channel until it sets, even if a higher one is waiting.
void VirtualReceiver::updateChannels(double t)
{
    if (t < silentUntil_) {
        for (auto& c : channels_)
            c = ChannelState{};
        return;
    }
    const Geodetic here = positionAt(t);
    // Indexed by PRN, which runs from 1 to satelliteCount; entry 0 is unused because PRN 0 marks a
    // free channel.
    bool tracked[satelliteCount + 1] = {};
    for (auto& c : channels_) {
        if (c.prn == 0)
            continue;
        if (lookAngles(here, satellitePosition(c.prn, t)).elevation <= 0)
            c = ChannelState{}; // set below the horizon
        else
            tracked[c.prn] = true;
    }
    // Free channels take the highest satellites not yet tracked.
    for (auto& c : channels_) {
        if (c.prn != 0)
            continue;
        int best = 0;
        // Starting at 0 with a strict comparison leaves out satellites on or below the horizon,
        // the same limit that frees a channel above.
        double bestElevation = 0;
        for (int prn = 1; prn <= satelliteCount; ++prn) {
            if (tracked[prn])
                continue;
            const double el = lookAngles(here, satellitePosition(prn, t)).elevation;
            if (el > bestElevation) {
                best = prn;
                bestElevation = el;
            }
        }
        // No satellite is left for this channel, so there is none for the later ones either.
        if (best == 0)
            break;
        c.prn = static_cast<uint8_t>(best);
        // Starts the channel's timers: signal after 2 seconds, ephemeris after 6 at the earliest.
        c.trackedSince = t;
        // Keeps the next free channel in this loop from taking the same satellite.
        tracked[best] = true;
    }
}

// Builds the fix anew from the channels at time t and stores nothing, so commands and queries can
// call it between steps without disturbing the periodic reports.
VirtualReceiver::Fix VirtualReceiver::computeFix(double t) const
{
    Fix fix;
    // The empty result has no satellites and zero DOPs, which callers report as they are.
    if (t < silentUntil_ || !hasTimeAt(t))
        return fix;
    const Geodetic here = positionAt(t);
    Enu lines[channelCount];
    for (const auto& c : channels_) {
        if (c.prn == 0 || !hasEphemeris(c, t))
            continue;
        const LookAngles look = lookAngles(here, satellitePosition(c.prn, t));
        if (look.elevation < elevationMask() || signalLevel(c.prn, look.elevation, t) < signalMask())
            continue;
        // lines and fix.prns fill in step and have one entry per channel, so fix.count cannot
        // exceed either array.
        lines[fix.count] = look.lineOfSight;
        fix.prns[fix.count++] = c.prn;
    }
    // Modes 3 and 4 force two or three dimensions. Any other value decides by count: with three
    // satellites the altitude is held, with four it is solved.
    const uint8_t mode = config_[1];
    if (mode == 3)
        fix.twoD = true;
    else if (mode == 4)
        fix.twoD = false;
    else
        fix.twoD = fix.count < 4;
    // A failed solution still returns the satellites and their count, which the answers to 0x24
    // and 0x26 use.
    if (!computeDops(lines, fix.count, fix.twoD, fix.dops))
        return fix;
    const double mask = pdopMask();
    // A mask of 0 switches the PDOP test off; a PDOP equal to the mask still passes.
    fix.valid = !(mask > 0 && fix.dops.pdop > mask);
    return fix;
}

// Writes up to channelCount entries, so prns needs room for that many. Without a valid fix it
// returns 0 and leaves the array untouched.
int VirtualReceiver::satellitesInFix(uint8_t* prns) const
{
    const Fix fix = computeFix(clock_.now());
    if (!fix.valid)
        return 0;
    std::copy(fix.prns, fix.prns + fix.count, prns);
    return fix.count;
}

// ---- the line ------------------------------------------------------------------

void VirtualReceiver::setProgramLine(const LineSettings& settings)
{
    programLine_ = settings;
}

// The reply belongs to the release of the break, not to its start. Releasing a line that was not
// in break does nothing.
void VirtualReceiver::setBreak(bool on)
{
    if (on) {
        breakOn_ = true;
        return;
    }
    if (!breakOn_)
        return;
    breakOn_ = false;
    answerBreak();
}

void VirtualReceiver::answerBreak()
{
    if (options_.model != ReceiverModel::Normal || clock_.now() < silentUntil_)
        return;
    char text[96];
    const int n = buildBreakReply(ports_[0], text, sizeof text);
    // Goes straight to emitWire, past sendReport, so reply faults and the output protocol do not
    // apply. It is sent at the break reply's own line settings, and a program on other settings
    // gets it garbled.
    emitWire(reinterpret_cast<const uint8_t*>(text), n, breakReplySettings());
}

void VirtualReceiver::receive(const uint8_t* data, int length)
{
    if (breakOn_)
        return; // a line held in break carries nothing
    for (int i = 0; i < length; ++i) {
        // Re-checked per byte: a command in this very write may switch port 1.
        const bool intact = lineMatches(ports_[0], programLine_);
        const uint8_t b = intact ? data[i] : inbound_.garble(data[i]);
        // assembleByte comes first in the condition so that the assembler sees every byte, even
        // while the receiver is silent or in reset; only the finished packet is then ignored.
        if (assembleByte(in_, b) && options_.model != ReceiverModel::Silent
            && carriesRnbx(ports_[0].inputProtocol) && clock_.now() >= silentUntil_)
            handlePacket(uint8_t(in_.packetId), in_.payload, in_.packetLength);
    }
}

// Reads from the ring without losing order at its end: with outHead_ at 32760, ten bytes come from
// 32760 to 32767, then 0 and 1, and outHead_ becomes 2.
int VirtualReceiver::takeOutput(uint8_t* buffer, int maxBytes)
{
    const int n = std::min(maxBytes, outCount_);
    for (int i = 0; i < n; ++i)
        buffer[i] = out_[(outHead_ + i) % outputCapacity];
    outHead_ = (outHead_ + n) % outputCapacity;
    outCount_ -= n;
    return n;
}

void VirtualReceiver::pushByte(uint8_t b)
{
    if (outCount_ == outputCapacity)
        return; // a full line drops what does not fit
    out_[(outHead_ + outCount_) % outputCapacity] = b;
    ++outCount_;
}

// `at` holds the receiver's settings for this transmission. If the program's line differs from
// them, all the bytes go through the garbler.
void VirtualReceiver::emitWire(const uint8_t* bytes, int length, const PortSettings& at)
{
    const bool intact = lineMatches(at, programLine_);
    for (int i = 0; i < length; ++i)
        pushByte(intact ? bytes[i] : outbound_.garble(bytes[i]));
}

void VirtualReceiver::sendReport(const uint8_t* packet, int size, bool reply)
{
    // Returns before the reply counter below, so an answer that could not have been sent anyway
    // does not count towards the dropped ones.
    if (options_.model == ReceiverModel::Silent || clock_.now() < silentUntil_
        || !carriesRnbx(ports_[0].outputProtocol))
        return;
    const ReceiverFaults& f = options_.faults;
    // With n = 3 the third, sixth and ninth replies are lost. The counter moves only while this
    // fault is on, and periodic reports never touch it.
    if (reply && f.dropEveryNthReply > 0 && ++replyCount_ % f.dropEveryNthReply == 0)
        return;
    // The first byte is kept and the rest halved, rounding down: 17 bytes become 1 + 8 = 9. The
    // cut comes before framing, so the frame is built around the shorter packet.
    if (f.shortPayloads && size > 1)
        size = 1 + (size - 1) / 2;
    uint8_t frame[2 * maxReportSize + 8];
    int length = 0;
    if (f.garbageBetweenFrames) {
        const uint8_t garbage[] = {0xA5, 0x00, 0x03, 0x5A};
        std::memcpy(frame, garbage, sizeof garbage);
        length = sizeof garbage;
    }
    length += encodeFrame(size, packet, frame + length);
    emitWire(frame, length, ports_[0]);
}

// ---- commands ------------------------------------------------------------------

void VirtualReceiver::handlePacket(uint8_t id, const uint8_t* p, int length)
{
    const double t = clock_.now();
    // The early model ignores 0x70, 0x8E, 0xBB and 0xBC without any answer.
    const bool early = options_.model == ReceiverModel::Early;
    uint8_t packet[maxReportSize];
    switch (id) {
    // Needs the letter K as its first byte; anything else is ignored.
    case 0x1E:
        if (length >= 1 && p[0] == 'K')
            reset(true);
        break;
    case 0x25:
        reset(false);
        break;
    case 0x1F: {
        const SoftwareVersionsReport r = early ? SoftwareVersionsReport{5, 10, 8, 21, 95, 5, 0, 7, 11, 95}
                                               : SoftwareVersionsReport{7, 6, 9, 14, 99, 3, 1, 6, 2, 99};
        sendReport(packet, encodeSoftwareVersions(r, packet), true);
        break;
    }
    case 0x21: {
        // These values go out as they are while the time is not yet known.
        GpsTimeReport r{-1.0f, 0, 0.0f};
        if (hasTimeAt(t))
            r = {static_cast<float>(timeOfWeek()), week(), static_cast<float>(gpsUtcOffset_)};
        sendReport(packet, encodeGpsTime(r, packet), true);
        break;
    }
    case 0x23:
    case 0x31:
        // Moves the simulated receiver itself: the place is where it stands, or the centre of its
        // circle, from now on. No answer is sent.
        if (length >= 12)
            options_.place = geodeticFromEcef({readSingle(p), readSingle(p + 4), readSingle(p + 8)});
        break;
    case 0x2B:
    case 0x32:
        if (length >= 12) {
            Geodetic g{readSingle(p), readSingle(p + 4), readSingle(p + 8)};
            // Places are held above the ellipsoid, so a height given above the geoid needs the
            // separation added. sendPositionAndVelocity takes it off again for output, under its
            // own bit 0x04.
            if (ioOptions_[0] & 0x08) // altitude typed above the geoid
                g.altitude += geoidSeparation(g);
            options_.place = g;
        }
        break;
    case 0x24: {
        const Fix fix = computeFix(t);
        SatelliteSelectionReport r;
        // 1 stands for no fix, 3 for two dimensions and 4 for three. The satellites and DOPs below
        // are filled in even without a valid fix.
        r.dimension = fix.valid ? (fix.twoD ? 3 : 4) : 1;
        r.pdop = float(fix.dops.pdop);
        r.hdop = float(fix.dops.hdop);
        r.vdop = float(fix.dops.vdop);
        r.tdop = float(fix.dops.tdop);
        r.count = static_cast<uint8_t>(fix.count);
        std::copy(fix.prns, fix.prns + fix.count, r.prns);
        sendReport(packet, encodeSatelliteSelection(r, packet), true);
        break;
    }
    case 0x26: {
        const Fix fix = computeFix(t);
        HealthReport h{0x00, errorBits_};
        // The first matching cause wins, from missing time to a failed fix. One usable satellite
        // gives 0x09; three give 0x0B only in forced 3-D mode, since otherwise they are enough for
        // a 2-D fix.
        if (!hasTimeAt(t))
            h.status = 0x01;
        else if (fix.count == 0)
            h.status = 0x08;
        else if (fix.count < 3 || (fix.count == 3 && config_[1] == 4))
            h.status = static_cast<uint8_t>(0x08 + fix.count);
        else if (!fix.valid)
            h.status = 0x03;
        sendReport(packet, encodeHealth(h, packet), true);
        const uint8_t bits = statusBits_ | (almanac_.complete() ? 0 : 0x08);
        sendReport(packet, encodeMachineStatus({0x5A, bits, 0x01}, packet), true);
        break;
    }
    case 0x2E:
        if (length >= 6) {
            // A time is accepted only while the sky has not yet given one. The value sent is not
            // stored, so it does not bring the fix forward.
            const bool accepted = !hasTimeAt(t) && !options_.faults.rejectInitialTime;
            sendReport(packet, encodeTimeAccepted(accepted, packet), true);
        }
        break;
    case 0x35:
        if (length >= 4) {
            std::memcpy(ioOptions_, p, 4);
            if (early)
                ioOptions_[0] &= ~0x10; // no double precision output
        }
        // An empty command asks, four bytes or more set, and both are answered with the options
        // now in force. One to three bytes change nothing and get no answer.
        if (length == 0 || length >= 4)
            sendReport(packet, encodeIoOptions({ioOptions_[0], ioOptions_[1], ioOptions_[2], ioOptions_[3]}, packet), true);
        break;
    case 0x38:
        answerAlmanac(p, length);
        break;
    case 0x3C:
        // PRN 0 asks for all occupied channels, one report each. A satellite that is not tracked
        // gets no answer.
        if (length >= 1)
            for (int c = 0; c < channelCount; ++c)
                if (channels_[c].prn != 0 && (p[0] == 0 || p[0] == channels_[c].prn))
                    sendTrackingStatus(c, t);
        break;
    case 0x62: {
        const uint8_t mode = config_[2] == 1 ? 1 : config_[2] == 3 ? 2 : 0;
        sendReport(packet, encodeDgpsMode(mode, packet), true);
        break;
    }
    case 0x70:
        if (early)
            break;
        if (length >= 3)
            for (int i = 0; i < 3; ++i)
                filters_[i] = p[i] != 0 ? 1 : 0;
        if (length == 0 || length >= 3)
            sendReport(packet, encodeFilters({filters_[0], filters_[1], filters_[2], 0}, packet), true);
        break;
    case 0x8E:
        if (early || length < 1 || p[0] != 0x15)
            break;
        // An index of 180 or more leaves the datum as it was, and the answer then shows the old
        // one.
        if (length >= 3 && readBE16(p + 1) < 180)
            datum_ = readBE16(p + 1);
        if (length == 1 || length >= 3) {
            DatumParametersReport r{datum_, 0.0, 0.0, 0.0, 6378137.0, 0.00669437999014};
            sendReport(packet, encodeDatum(r, packet), true);
        }
        break;
    case 0xBB:
        if (early || length < 1 || p[0] != 0x03)
            break;
        if (length >= 40) {
            // FF in a byte and a negative mask mean "leave as it is".
            if (p[1] == 0 || p[1] == 3 || p[1] == 4)
                config_[1] = p[1];
            if (p[2] == 0 || p[2] == 1 || p[2] == 3)
                config_[2] = p[2];
            if (p[3] >= 1 && p[3] <= 4)
                config_[3] = p[3];
            if (p[6] == 1 || p[6] == 2)
                config_[6] = p[6];
            // NaN fails the comparison and infinity the isfinite test, so neither becomes a mask.
            // The four bytes are copied unchanged, and the answer returns them exactly as sent.
            for (int offset : {15, 19, 23, 27})
                if (const float v = readSingle(p + offset); v >= 0.0f && std::isfinite(v))
                    std::memcpy(config_ + offset, p + offset, 4);
            if (p[35] != 0xFF)
                config_[35] = p[35];
        }
        if (length == 1 || length >= 40)
            sendReport(packet, encodeReceiverConfig(config_, packet), true);
        break;
    case 0xBC:
        if (early)
            break;
        // Ten bytes or more set a port; a shorter command asks about port 0 or 1.
        if (length >= 10)
            setPort(p);
        else if (length >= 1 && p[0] <= 1) {
            const PortSettings& s = ports_[p[0]];
            const PortConfigReport r{p[0], s.baudRate, s.baudRate, s.dataBits, s.parity, s.stopBits,
                                     0, s.inputProtocol, s.outputProtocol, 0};
            sendReport(packet, encodePortConfig(r, packet), true);
        }
        break;
    default:
        break; // not ours
    }
}

void VirtualReceiver::setPort(const uint8_t* p)
{
    if (p[0] > 1)
        return;
    const PortSettings wanted{p[1], p[3], p[4], p[5], p[7], p[8]};
    // PortSettings holds a single speed, so the command's two speed codes must be equal. A
    // protocol of 0xFF is refused here as well.
    const bool accepted = portCodesAccepted(wanted) && p[1] == p[2] && wanted.inputProtocol != 0xFF
                          && wanted.outputProtocol != 0xFF;
    // A refused command is answered with the settings still in force, which is how the program can
    // tell.
    const PortSettings& s = accepted ? wanted : ports_[p[0]];
    const PortConfigReport r{p[0], s.baudRate, s.baudRate, s.dataBits, s.parity, s.stopBits,
                             0, s.inputProtocol, s.outputProtocol, 0};
    uint8_t packet[maxReportSize];
    // The answer leaves at the old settings; then the port switches.
    sendReport(packet, encodePortConfig(r, packet), true);
    if (accepted)
        ports_[p[0]] = wanted;
}

// A first byte of 1 reads a block and 2 stores one; other commands get no answer. p[1] and p[2]
// choose the block and are repeated in the reply.
void VirtualReceiver::answerAlmanac(const uint8_t* p, int length)
{
    if (options_.faults.ignoreAlmanac || length < 3)
        return;
    uint8_t packet[maxReportSize];
    // Status 0 with no data goes out unless a branch below succeeds, as for an unknown block or
    // one not yet present.
    AlmanacReply reply{0, p[1], p[2], 0, nullptr};
    AlmanacBlock* block = almanac_.find(p[1], p[2]);
    if (p[0] == 0x01) {
        if (block != nullptr && block->present) {
            reply.status = 2;
            reply.length = block->length;
            reply.data = block->data;
        }
    } else if (p[0] == 0x02 && length >= 4) {
        // The length byte must be matched by the bytes that came: with n = 20 a command under 24
        // bytes stores nothing and is answered with status 0.
        const int n = p[3];
        if (block != nullptr && length >= 4 + n) {
            block->present = true;
            block->length = static_cast<uint8_t>(n);
            std::memcpy(block->data, p + 4, n);
            reply.status = 1;
        }
    } else {
        return;
    }
    sendReport(packet, encodeAlmanacReply(reply, packet), true);
}

// Both conditions count. Soon after a reset ephemerisFrom_ is the later one; for a satellite that
// rises much later it has long passed, and the channel's own 6 seconds decide.
bool VirtualReceiver::hasEphemeris(const ChannelState& c, double t) const
{
    return t - c.trackedSince >= acquireSeconds + ephemerisSeconds && t >= ephemerisFrom_;
}

int VirtualReceiver::drawAcquisitionSeconds(AcquisitionRange range)
{
    // The engine's numbers are the same everywhere; a distribution's are not.
    const auto span = uint32_t(range.most - range.least + 1);
    // Both ends can occur: 10 to 25 has a span of 16, so the remainder 0 to 15 gives 10 to 25.
    return range.least + int(random_() % span);
}

// A warm reset at 100 that draws 10 is silent until 102, has time at 106 and its first fix at 110.
// The place and the port settings survive both kinds.
void VirtualReceiver::reset(bool cold)
{
    const double t = clock_.now();
    silentUntil_ = t + resetSilenceSeconds;
    timeFromSkyAt_ = t + (cold ? coldTimeSeconds : warmTimeSeconds);
    // Every range starts past the silence, the time and a channel's own
    // acquisition, so the fix comes at this very second.
    acquisitionSeconds_ = drawAcquisitionSeconds(cold ? coldAcquisition : warmAcquisition);
    ephemerisFrom_ = t + acquisitionSeconds_;
    // Needed here although updateChannels also clears during silence: if the clock jumps from 100
    // to 110, catch-up starts at 106, no silent second is stepped, and the old locks would live
    // on.
    for (auto& c : channels_)
        c = ChannelState{};
    if (cold) {
        restoreSettings();
        almanac_.clear();
        almanacCollected_ = false;
        // stepSecond fills the almanac again once this time is reached. Until then 0x26 reports it
        // as incomplete, unless the program loads enough blocks itself. A warm reset leaves the
        // collection running.
        almanacDueAt_ = t + almanacCollectSeconds;
        errorBits_ = 0x01;  // battery-backed memory lost
        statusBits_ = 0x02; // no real-time clock at start
    } else {
        errorBits_ = 0;
        statusBits_ = 0;
    }
}

// The channel must hold a satellite; the 0x3C command checks this before calling.
void VirtualReceiver::sendTrackingStatus(int c, double t)
{
    const ChannelState& ch = channels_[c];
    const LookAngles look = lookAngles(positionAt(t), satellitePosition(ch.prn, t));
    const bool locked = t - ch.trackedSince >= acquireSeconds;
    // Stricter than hasEphemeris alone, and the opposite of dataCollection below: a locked channel
    // reports exactly one of the two.
    const bool ephemeris = locked && hasTimeAt(t) && hasEphemeris(ch, t);
    TrackingStatusReport r;
    r.prn = ch.prn;
    r.slot = 0;
    r.channel = static_cast<uint8_t>(c);
    r.acquisition = locked ? 1 : 0;
    r.ephemeris = ephemeris ? 1 : 0;
    r.signalLevel = locked ? float(signalLevel(ch.prn, look.elevation, t)) : 0.0f;
    r.lastMeasurement = locked && hasTimeAt(t) ? float(std::floor(t - std::floor(t / secondsPerWeek) * secondsPerWeek)) : 0.0f;
    r.elevation = float(look.elevation);
    r.azimuth = float(look.azimuth);
    r.integerMs = locked && hasTimeAt(t) ? 1 : 0;
    r.dataCollection = locked && !ephemeris ? 1 : 0;
    uint8_t packet[maxReportSize];
    sendReport(packet, encodeTrackingStatus(r, packet), true);
}

// Sends up to four reports a second, positions before velocities, as each option bit selects its
// own. All carry the same time of fix and are marked as no reply, so the drop fault passes them
// by.
void VirtualReceiver::sendPositionAndVelocity(double t)
{
    const Geodetic here = positionAt(t);
    const Enu v = velocityAt(t);
    const float tof = timeOfFix(t);
    const bool doublePrecision = (ioOptions_[0] & 0x10) && options_.model == ReceiverModel::Normal;
    // Rises by 0.4 each second, the drift the velocity reports give, from 28000 to just under
    // 29440, then starts again every hour.
    const double clockBias = 28000.0 + 0.4 * std::fmod(t, 3600.0);
    uint8_t packet[maxReportSize];

    if (ioOptions_[0] & 0x01) {
        const Ecef e = ecefFromGeodetic(here);
        const EcefPositionReport r{e.x, e.y, e.z, clockBias, tof};
        sendReport(packet, doublePrecision ? encodeEcefPositionDouble(r, packet) : encodeEcefPosition(r, packet), false);
    }
    if (ioOptions_[0] & 0x02) {
        const double altitude = (ioOptions_[0] & 0x04) ? here.altitude - geoidSeparation(here) : here.altitude;
        const LlaPositionReport r{here.latitude, here.longitude, altitude, clockBias, tof};
        sendReport(packet, doublePrecision ? encodeLlaPositionDouble(r, packet) : encodeLlaPosition(r, packet), false);
    }
    if (ioOptions_[1] & 0x01) {
        // East, north and up depend on where the receiver is, so the vector is turned into
        // Earth-fixed axes at the position of the same second.
        const Ecef e = ecefVectorFromEnu(v, here);
        sendReport(packet, encodeEcefVelocity({float(e.x), float(e.y), float(e.z), 0.4f, tof}, packet), false);
    }
    if (ioOptions_[1] & 0x02)
        sendReport(packet, encodeEnuVelocity({float(v.east), float(v.north), float(v.up), 0.4f, tof}, packet), false);
}
