// What a seek costs on a day's record file: the program replays a generated
// file of a day at 9600 baud (about 80 MB) and seeks to its middle and to
// its end; the wall time of each seek is printed. Not a test.

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/ReplaySeek.h"
#include "app/ReplaySession.h"
#include "app/MainWindow.h"
#include "tests/support/AppFixture.h"
#include "link/BreakSequence.h"
#include "replay/ReplayDevice.h"
#include "tests/replay/ReplayStream.h"
#include "tests/support/ThrowAwaySettings.h"
#include "tests/support/VirtualTicks.h"

namespace {

// A second of a receiver at 9600 baud: time, position, velocity, status,
// satellites and the tracking of eight channels, about 960 bytes.
void appendSecond(ReplayStream& s, int second)
{
    // Time starts at 100000 s, so a full day ends at 186399 s, below the 604800 s of a GPS week,
    // and never wraps.
    const double t = 100000 + second;
    s.gpsTime(t).llaFix(t);
    s.packet(0x56, PayloadBuilder().single(0.1f).single(0.2f).single(-0.1f).single(0).single(float(t)).bytes);
    s.packet(0x46, {0x00, 0x00});
    s.packet(0x4B, {0x5A, 0x00, 0x02});
    s.packet(0x6D, PayloadBuilder().u8(0x44).single(1.8f).single(1.1f).single(1.4f).single(0.9f).u8(3).u8(7).u8(12).u8(19).bytes);
    // The satellites run 3, 7, up to 31, and the channel sits above the low three bits of the
    // second byte: channel 7 gives 0x38.
    for (int c = 0; c < 8; ++c)
        s.packet(0x5C, PayloadBuilder().u8(uint8_t(3 + c * 4)).u8(uint8_t(c << 3)).u8(0).u8(0).single(40 + c).single(float(t)).single(0.5f + c * 0.1f).single(1.2f + c * 0.3f).u8(0).u8(0).u8(0).u8(0).bytes);
    // These add bulk: 21 payloads of 24 bytes, 504 bytes a second, all with the second byte of
    // channel 0 above.
    for (int k = 0; k < 21; ++k)
        s.packet(0x5C, PayloadBuilder().u8(uint8_t(1 + k)).u8(0).u8(0).u8(0).single(30).single(float(t)).single(0.3f).single(0.7f).u8(0).u8(0).u8(0).u8(0).bytes);
}

// A steady clock, so a change of the system time can't distort the result.
double secondsOf(const std::function<void()>& work)
{
    const auto from = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when QApplication is constructed, so this must come first; a platform
    // the caller chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const ThrowAwaySettings settings;
    QApplication application(argc, argv);
    // Text that is no number reads as 0 and so gives the minimum of 60 seconds.
    const int seconds = argc > 1 ? std::max(60, std::atoi(argv[1])) : 86400;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("day.rnb"));
    {
        // The block closes the stream, so the whole file is flushed before the replay opens it.
        std::ofstream out(file.toStdString(), std::ios::binary);
        // Written in pieces of ten minutes to keep memory small; 700 seconds make one piece of 600
        // and one of 100.
        for (int at = 0; at < seconds; at += 600) {
            ReplayStream s;
            for (int i = at; i < std::min(at + 600, seconds); ++i)
                appendSecond(s, i);
            out.write(reinterpret_cast<const char*>(s.bytes.data()), std::streamsize(s.bytes.size()));
        }
    }
    auto clock = std::make_shared<VirtualReplayClock>();
    LinkDevices devices;
    devices.switchPause = std::chrono::milliseconds(0);
    if (!useReplay(devices, file, 1, clock))
        return 1;
    createWindows({file}, devices);
    VirtualTicks ticks;
    ticks.reset();
    // Four seconds of virtual time, so the replay is under way before the first seek.
    for (int i = 0; i < 20; ++i) {
        clock->advance(0.2);
        ticks.step();
    }
    ReplayDevice& device = *programMainWindow()->replayControls()->device();
    std::printf("file: %d s of a receiver, %.1f MB\n", seconds, double(device.size()) / 1e6);
    // The second seek to the middle goes backwards, from the end.
    for (const auto& [name, perMille] : {std::pair{"middle", 500}, std::pair{"end", 1000}, std::pair{"middle again", 500}}) {
        // The init-capture is needed because C++17 lambdas can't portably capture a structured
        // binding.
        const double wall = secondsOf([&, perMille = perMille] { seekReplay(*programMainWindow(), device, device.size() * uint64_t(perMille) / 1000, programMainWindow()->replayControls()->aging()); });
        std::printf("seek to the %-12s %7.3f s wall (%.1f MB decoded)\n", name, wall, double(device.delivered()) / 1e6);
    }
    // The windows must go while the QApplication still exists.
    destroyWindows();
    return 0;
}
