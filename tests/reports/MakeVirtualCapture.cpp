// Writes a record file of the virtual receiver in virtual time: what a
// program polling it would have recorded over 32 seconds, with the output
// options switched every 8 seconds so every position and velocity report
// appears. Used to renew the kept capture after a deliberate change:
//   make-virtual-capture FILE
#include <cstdio>
#include <memory>
#include <vector>

#include "protocol/Framing.h"
#include "sim/SimClock.h"
#include "sim/SimulatedDevice.h"

namespace {

void send(SerialDevice& device, std::initializer_list<uint8_t> packet)
{
    const std::vector<uint8_t> bytes(packet);
    uint8_t frame[600];
    const int n = encodeFrame(int(bytes.size()), bytes.data(), frame);
    device.write(frame, n);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-virtual-capture FILE\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    // 1 March 2024 12:00:00.1 UTC, fixed so the file is the same every time.
    auto clock = std::make_shared<VirtualSimClock>(gpsSecondsFromUtc(2024, 3, 1, 12, 0, 0.1, currentGpsUtcOffset));
    ReceiverOptions options;
    options.place = defaultPlace();
    options.speed = 12.0;
    auto device = makeSimulatedDevice(clock, currentGpsUtcOffset, options);
    std::string error;
    device->open(error);
    device->purge();

    const uint8_t outputOptions[4][2] = {{0x01, 0x01}, {0x02, 0x02}, {0x11, 0x01}, {0x12, 0x03}};
    uint8_t buffer[8192];
    for (int tick = 0; tick < 160; ++tick) {
        if (tick % 40 == 0) {
            const uint8_t* o = outputOptions[tick / 40];
            send(*device, {0x35, o[0], o[1], 0x00, 0x00});
        }
        switch (tick % 5) { // the program's query rotation
        case 0: send(*device, {0x26}); break;
        case 1: send(*device, {0x24}); break;
        case 2: send(*device, {0x3C, 0x00}); break;
        case 4: send(*device, {0x1F}); break;
        default: break;
        }
        if (tick == 3)
            send(*device, {0x62, 0x04});
        if (tick == 4)
            send(*device, {0x21});
        clock->advance(0.2);
        int n;
        while ((n = device->read(buffer, int(sizeof buffer))) > 0)
            std::fwrite(buffer, 1, std::size_t(n), out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
