// What the open views cost: the program's windows on the virtual receiver
// for an hour of virtual time with the sky plot, signal levels and position
// scatter open (their history and scatter full), then each view refreshed
// and painted, as the polling tick does once a second, REPEATS times.
// scripts/bench-views.sh counts the instructions of that last part.

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <memory>

#include "app/MainWindow.h"
#include "tests/support/AppFixture.h"
#include "app/Views.h"
#include "platform/ScriptedDialogs.h"
#include "tests/support/Program.h"
#include "tests/support/ThrowAwaySettings.h"
#include "tests/support/SimulatedStart.h"
#include "tests/support/VirtualTicks.h"
#include "views/ScatterWindow.h"
#include "views/SignalLevelsWindow.h"
#include "views/SkyPlotWindow.h"

// Kept out of line, so a profiler can count this part alone.
__attribute__((noinline)) void paintViews(int repeats)
{
    QWidget* const views[] = {window("Form_SkyPlot"), window("Form_SignalLevels"), window("Form_Scatter")};
    for (int i = 0; i < repeats; ++i) {
        refreshViews(static_cast<TForm_Main*>(mainWindow())->application());
        for (QWidget* view : views)
            view->repaint();
    }
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ThrowAwaySettings settings;
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;

    LinkDevices devices;
    const auto clock = useVirtualReceiver(devices);
    ScriptedDialogs boxes;
    setDialogs(&boxes);
    createWindows({QStringLiteral("SIM")}, devices);
    viewOnClock(clock);
    mainWindow()->show();
    trigger("WindowSkyPlot");
    trigger("WindowSignalLevels");
    trigger("WindowScatter");
    VirtualTicks ticks;
    ticks.reset();
    for (int step = 0; step < 3600 * 5; ++step) {
        clock->advance(0.2);
        ticks.step();
    }
    QApplication::processEvents();
    std::printf("history: %zu level samples; scatter: %zu fixes\n", programSession().viewData().history.levels().size(),
                programSession().viewData().fixes.size());
    const auto started = std::chrono::steady_clock::now();
    paintViews(repeats);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d seconds of the three open views drawn in %.3f s: %.2f ms each, %.2f %% of one core\n", repeats,
                seconds, 1e3 * seconds / repeats, 100 * seconds / repeats);
    destroyWindows();
    setDialogs(nullptr);
    return 0;
}
