/*
 * Drives the whole program through a replay by hand: start opens the file and the windows, then
 * each 0.2 s step moves the shared virtual clock, fires the ticks and refreshes the serial panel.
 */
#include "tests/replay/ReplayFixture.h"

#include <QFileInfo>
#include <QTimer>

#include <chrono>

#include "app/MainWindow.h"
#include "app/ReplaySession.h"
#include "replay/ReplayDevice.h"
#include "tests/support/AppFixture.h"

void ReplayFixture::TearDown()
{
    resetProgramState();
}

void ReplayFixture::start(const QString& file, double speed)
{
    // A failure returns from start alone, before any window exists; the calling test goes on.
    ASSERT_TRUE(useReplay(devices, file, speed, clock));
    createWindows({QFileInfo(file).absoluteFilePath()}, devices);
    ticks_.reset();
}

void ReplayFixture::run(double seconds)
{
    // The added half rounds to whole steps: 0.6 / 0.2 comes out just under 3 and would be cut to
    // 2.
    const int steps = static_cast<int>(seconds / 0.2 + 0.5);
    for (int i = 0; i < steps; ++i) {
        clock->advance(0.2);
        ticks_.step();
        if (ReplayControls* controls = programMainWindow()->replayControls())
            controls->refresh();
    }
}

void ReplayFixture::runToEnd(double limitSeconds)
{
    for (double t = 0; t < limitSeconds; t += 0.2) {
        // The tick that read the last bytes has dispatched them too.
        if (programMainWindow()->replayControls() && programMainWindow()->replayControls()->device() && replay().finished())
            return;
        run(0.2);
    }
    FAIL() << "the replay did not end within " << limitSeconds << " s";
}

// Needs an opened replay: both pointers are dereferenced unchecked, so runToEnd tests them first.
ReplayDevice& ReplayFixture::replay()
{
    return *programMainWindow()->replayControls()->device();
}
