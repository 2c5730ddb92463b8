#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/Framing.h"
#include "sim/SimClock.h"
#include "sim/SimulatedDevice.h"

// A program's end of a line to a virtual receiver in virtual time: frames
// commands out, gathers every packet that comes back.
struct Packet {
    int id = 0;
    std::vector<uint8_t> payload;
};

// 1 March 2024 12:00:00.5 UTC: half a second into a second, so a command
// answered now is not mixed with the once-a-second reports.
inline double testStartGpsSeconds()
{
    return gpsSecondsFromUtc(2024, 3, 1, 12, 0, 0.5, currentGpsUtcOffset);
}

class SimLine {
public:
    explicit SimLine(const ReceiverOptions& options = normalOptions(), double start = testStartGpsSeconds())
        : clock(std::make_shared<VirtualSimClock>(start)), port(std::make_unique<SerialPort>())
    {
        auto made = makeSimulatedDevice(clock, currentGpsUtcOffset, options);
        device = made.get();
        port->handle = std::move(made);
        std::string error;
        device->open(error);
        device->purge();
    }

    static ReceiverOptions normalOptions()
    {
        ReceiverOptions options;
        options.place = defaultPlace();
        return options;
    }

    VirtualReceiver& receiver() { return device->receiver(); }

    void send(const std::vector<uint8_t>& packet)
    {
        uint8_t frame[1024];
        const int n = encodeFrame(int(packet.size()), packet.data(), frame);
        device->write(frame, n);
    }

    std::vector<Packet> poll()
    {
        std::vector<Packet> packets;
        // Several polls, so split reads come together.
        for (int i = 0; i < 64 && port->handle->bytesWaiting() > 0; ++i)
            pollPort(*port, [&](const ReportPacket& p) {
                packets.push_back({p.id, std::vector<uint8_t>(p.payload, p.payload + p.length)});
            });
        return packets;
    }

    std::vector<Packet> exchange(const std::vector<uint8_t>& packet)
    {
        send(packet);
        return poll();
    }

    // Steps virtual time and returns what came meanwhile.
    std::vector<Packet> runFor(double seconds)
    {
        clock->advance(seconds);
        return poll();
    }

    std::shared_ptr<VirtualSimClock> clock;
    std::unique_ptr<SerialPort> port;
    SimulatedDevice* device = nullptr;
};
