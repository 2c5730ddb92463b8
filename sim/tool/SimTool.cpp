// skyvane32-sim: one virtual receiver on a pseudo-terminal or a loopback socket.

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "sim/SimulatedDevice.h"
#include "sim/tool/ComPortServer.h"
#include "sim/tool/PtyLine.h"
#include "sim/tool/SocketLine.h"
#include "sim/tool/ToolOptions.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

// The reply a break would bring waits this long after the other side opens
// the device, so that its opening purge and first settings are done.
constexpr double replyDelaySeconds = 0.2;


// The receiver on a pseudo-terminal: its line follows what the other side
// sets with tcsetattr, where the system shows it.
int servePseudoTerminal(SimulatedDevice& device, SimClock& clock)
{
    std::string error;
    PtyLine pty;
    if (!pty.open(error)) {
        std::fprintf(stderr, "skyvane32-sim: cannot open a pseudo-terminal: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", pty.path().c_str());
    std::fflush(stdout);

    VirtualReceiver& receiver = device.receiver();

    bool peerOpen = false;
    double replyAt = -1;
    LineSettings lastLine;
    unsigned char buffer[4096];
    while (!stopRequested) {
        bool readable = false;
        const bool open = pty.waitPeer(5, readable);
        const double now = clock.now();
        if (open && !peerOpen)
            replyAt = now + replyDelaySeconds;
        peerOpen = open;
        if (!peerOpen) {
            device.purge(); // nobody listens: reports fall on the floor
            continue;
        }

        LineSettings line;
        if (!pty.peerSettings(line))
            line = lineSettingsOf(receiver.port(0)); // cannot see: take it as matching
        if (!(line == lastLine)) {
            device.setLine(line);
            lastLine = line;
        }
        if (readable) {
            const int n = pty.read(buffer, sizeof buffer);
            if (n > 0)
                device.write(buffer, n);
        }
        if (replyAt >= 0 && now >= replyAt) {
            replyAt = -1;
            receiver.answerBreak();
        }
        const int waiting = device.bytesWaiting();
        if (waiting > 0) {
            const int n = device.read(buffer, std::min<int>(waiting, sizeof buffer));
            pty.write(buffer, n);
        }
    }
    return 0;
}

// The receiver behind a serial server: raw, the line between server and
// receiver keeps the receiver's power-on settings; with COM port control,
// the client sets it.
int serveSocket(SimulatedDevice& device, SimClock& clock, const ToolOptions& options)
{
    std::string error;
    SocketLine socket;
    if (!socket.open(options.socketPort, error)) {
        std::fprintf(stderr, "skyvane32-sim: cannot listen on 127.0.0.1:%u: %s\n", unsigned(options.socketPort),
                     error.c_str());
        return 1;
    }
    const bool comPortControl = options.line == ToolLine::ComPortControl;
    std::printf("%s://127.0.0.1:%u\n", comPortControl ? "rfc2217" : "tcp", unsigned(socket.port()));
    std::fflush(stdout);

    VirtualReceiver& receiver = device.receiver();
    ComPortServer server(device, [&socket](const uint8_t* bytes, int length) { socket.write(bytes, length); });
    if (!comPortControl)
        device.setLine(lineSettingsOf(receiver.port(0)));
    int client = 0;
    double replyAt = -1;
    unsigned char buffer[4096];
    while (!stopRequested) {
        bool readable = false;
        const bool connected = socket.waitPeer(5, readable);
        const double now = clock.now();
        if (!connected) {
            device.purge(); // nobody listens: reports fall on the floor
            continue;
        }
        if (socket.clients() != client) {
            client = socket.clients();
            device.purge();
            if (comPortControl)
                server.start();
            else
                replyAt = now + replyDelaySeconds;
        }
        if (readable) {
            const int n = socket.read(buffer, sizeof buffer);
            if (comPortControl)
                server.receive(buffer, n);
            else if (n > 0)
                device.write(buffer, n);
        }
        if (replyAt >= 0 && now >= replyAt) {
            replyAt = -1;
            receiver.answerBreak();
        }
        const int waiting = device.bytesWaiting();
        if (waiting > 0) {
            const int n = device.read(buffer, std::min<int>(waiting, sizeof buffer));
            if (comPortControl)
                server.transmit(buffer, n);
            else
                socket.write(buffer, n);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    ToolOptions options;
    std::string error;
    if (!parseToolOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "skyvane32-sim: %s\n\n%s", error.c_str(), toolUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(toolUsage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("skyvane32-sim %s\n", SKYVANE_VERSION);
        return 0;
    }

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::signal(SIGPIPE, SIG_IGN);
    auto clock = std::make_shared<RealSimClock>(options.gpsUtcOffset);
    auto device = makeSimulatedDevice(clock, options.gpsUtcOffset, options.receiver);
    device->open(error);
    if (options.line == ToolLine::PseudoTerminal)
        return servePseudoTerminal(*device, *clock);
    return serveSocket(*device, *clock, options);
}
