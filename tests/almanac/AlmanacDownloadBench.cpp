// How long a whole almanac download takes from the virtual receiver at 9600
// baud, against the time its bytes need on the line. The receiver's line
// keeps real time: every byte takes its ten bit times each way.

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "almanac/AlmanacDownload.h"
#include "almanac/AlmanacTransferJob.h"
#include "almanac/AlmanacWindow.h"
#include "app/MainWindow.h"
#include "link/BreakSequence.h"
#include "link/PortDriver.h"
#include "platform/ScriptedDialogs.h"
#include "sim/SimulatedDevice.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ThrowAwaySettings.h"
#include "tests/support/Program.h"

namespace {

struct Run {
    double seconds = 0;
    double lineSeconds = 0;
    unsigned long long bytes = 0;
    int result = 0;
};

Run downloadOnce()
{
    ReceiverOptions options;
    options.place = defaultPlace();
    options.lineTiming = true;
    auto clock = std::make_shared<RealSimClock>(currentGpsUtcOffset);
    SimulatedDevice* sim = nullptr;
    LinkDevices devices;
    devices.makeDevice = [&](const std::string&) -> std::unique_ptr<SerialDevice> {
        auto device = makeSimulatedDevice(clock, currentGpsUtcOffset, options);
        sim = device.get();
        return device;
    };
    ScriptedDialogs boxes;
    QTemporaryDir dir;
    boxes.queueFileName(dir.filePath(QStringLiteral("alm.dat")));
    devices.switchPause = std::chrono::milliseconds(0);
    // Both ends are at 9600-8-N-1 from the start; the break is not needed.
    createWindows({QStringLiteral("SIM")}, devices);
    breakTimer()->stop();

    Run run;
    const auto written = sim->bytesWritten();
    const auto read = sim->bytesRead();
    const auto start = std::chrono::steady_clock::now();
    // The program's event loop runs the transfer, as it does in the program.
    AlmanacTransferJob& job = programMainWindow()->almanacTransfer();
    QEventLoop loop;
    QObject::connect(&job, &AlmanacTransferJob::finished, &loop, [&](AlmanacTransferJob::Kind, int result) {
        run.result = result;
        loop.quit();
    });
    if (downloadAlmanac(job))
        loop.exec();
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Requests out and replies (with the reports that came between) in: the
    // exchange waits for each, so their times add up.
    run.bytes = (sim->bytesWritten() - written) + (sim->bytesRead() - read);
    run.lineSeconds = double(run.bytes) * 10.0 / 9600.0;
    resetProgramState();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows it starts leave the user's remembered places alone.
    const ThrowAwaySettings settings;
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    std::vector<double> ratios;
    bool complete = true;
    for (int i = 0; i < runs; ++i) {
        const Run r = downloadOnce();
        complete = complete && r.result == 1;
        ratios.push_back(r.seconds / r.lineSeconds);
        std::printf("run %d: %s, %llu bytes, %.3f s on the line, took %.3f s, ratio %.3f\n", i + 1,
                    r.result == 1 ? "35 blocks" : "INCOMPLETE", r.bytes, r.lineSeconds, r.seconds, ratios.back());
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    std::printf("almanac download at 9600 baud, %d runs: ratio to line time min %.3f, median %.3f, max %.3f "
                "(goal: at most 1.05)\n",
                runs, ratios.front(), median, ratios.back());
    return complete && median <= 1.05 ? 0 : 1;
}
