// How soon live values show over the network: skyvane32-sim serving on a
// loopback socket, the program started on its address; from the connection
// (made as the windows are created) to the first report shown (the Rx lamp)
// and to the receiver's position on screen (sent once a second). Raw and with
// COM port control, RUNS times each; prints min, median and max.
//   bench_network_start SIM_TOOL [RUNS]

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <vector>

#include "app/MainWindow.h"
#include "link/BreakSequence.h"
#include "link/PortDriver.h"
#include "net/NetworkDevice.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "platform/ScriptedDialogs.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"
#include "tests/support/ThrowAwaySettings.h"
#include "tests/support/ToolProcess.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_network_start SIM_TOOL [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    ThrowAwaySettings settings;
    ScriptedDialogs boxes;
    for (const char* option : {"--tcp", "--rfc2217"}) {
        std::vector<double> first, position;
        for (int run = 0; run < runs; ++run) {
            setDialogs(&boxes);
            LinkDevices devices;
            devices.makeDevice = [](const std::string& path) { return makeNetworkDevice(path); };
            ToolProcess tool(argv[1], {option, "0", "--place=48.8584,2.2945,35"});
            const std::string url = tool.line();
            createWindows({QString::fromStdString(url)}, devices);
            const auto connected = std::chrono::steady_clock::now();
            const auto since = [&] {
                return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - connected).count();
            };
            QDeadlineTimer deadline(20000);
            double firstReport = -1;
            const Panel* latitude = control<Panel>("Panel_LatDeg");
            const Lamp* rx = control<Lamp>("Shape_RxLED");
            while (!latitude->caption().startsWith(QLatin1String("48")) && !deadline.hasExpired()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                if (firstReport < 0 && rx->brushColor() == clLime)
                    firstReport = since();
            }
            if (deadline.hasExpired()) {
                std::fprintf(stderr, "%s: no values within 20 s\n", url.c_str());
                return 1;
            }
            position.push_back(since());
            first.push_back(firstReport);
            resetProgramState();
            tool.stop(SIGTERM);
        }
        for (auto* figures : {&first, &position}) {
            std::sort(figures->begin(), figures->end());
            std::printf("%-10s connection to %s, %d runs: min %.0f ms, median %.0f ms, max %.0f ms\n", option,
                        figures == &first ? "first report shown" : "live position   ", runs, figures->front(),
                        (*figures)[figures->size() / 2], figures->back());
        }
    }
    return 0;
}
