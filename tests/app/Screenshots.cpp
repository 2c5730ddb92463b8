// The pictures of docs/screenshots: the program's windows on the virtual
// receiver after a quarter of an hour of its time (virtual, so it takes
// seconds), each view, dialog and menu opened and grabbed into a PNG; then a
// few minutes recorded and replayed, and the replay grabbed.
// scripts/screenshots.sh runs it under a virtual display.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QPixmap>

#include <cmath>
#include <cstdio>
#include <memory>

#include "almanac/AlmanacTransferJob.h"
#include "almanac/AlmanacWindow.h"
#include "app/AboutWindow.h"
#include "app/EventLogWindow.h"
#include "app/ShareWindow.h"
#include "app/ProfileWindow.h"
#include "app/MainWindow.h"
#include "app/PortDialog.h"
#include "app/ReplaySession.h"
#include "config/Commands.h"
#include "config/FiltersWindow.h"
#include "config/InitialPositionWindow.h"
#include "config/IoOptionsWindow.h"
#include "config/ReceiverConfigWindow.h"
#include "link/BreakSequence.h"
#include "link/PortChoice.h"
#include "link/SerialPortWindow.h"
#include "navigation/InitialTimeWindow.h"
#include "navigation/PcClock.h"
#include "platform/ScriptedDialogs.h"
#include "protocol/Angles.h"
#include "replay/ReplayClock.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"
#include "tests/support/SimulatedStart.h"
#include "tests/support/VirtualTicks.h"
#include "tracking/ProductWindow.h"
#include "tracking/TrackWindow.h"
#include "views/ScatterWindow.h"
#include "views/SignalLevelsWindow.h"
#include "views/SkyPlotWindow.h"

namespace {

bool save(QWidget* window, const QDir& dir, const char* name)
{
    window->show();
    window->raise();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "make_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A menu as it drops from the menu bar (a submenu anywhere); the menu alone,
// as a popup is a window of its own.
bool saveMenu(QMenu* menu, const QDir& dir, const char* name)
{
    QMenuBar* bar = control<QMenuBar>("MainMenu_Main");
    menu->popup(bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).bottomLeft()));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString path = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    const bool saved = menu->grab().save(path);
    menu->hide();
    if (!saved) {
        std::fprintf(stderr, "make_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The system clock the event log reads: the virtual receiver's time as UTC,
// so the pictures are the same at every run. It sets nothing.
class VirtualUtcClock : public SystemClock {
public:
    explicit VirtualUtcClock(std::shared_ptr<VirtualSimClock> clock) : clock_(std::move(clock)) {}
    UtcTime now() const override
    {
        const double seconds = clock_->now() - currentGpsUtcOffset;
        UtcTime t = utcOfGpsSeconds(seconds);
        t.millisecond = int((seconds - std::floor(seconds)) * 1000);
        return t;
    }
    bool set(const UtcTime&, std::string& error) override
    {
        error = "not here";
        return false;
    }

private:
    std::shared_ptr<VirtualSimClock> clock_;
};

// The virtual ticks stand for the program's two timers; the real ones must
// not fire between them, or a slow moment of the machine adds a tick and
// changes the pictures.
void holdRealTimers()
{
    const int day = 24 * 3600 * 1000;
    pollingTimer()->setInterval(day);
    breakTimer()->setInterval(day);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QDir dir(arguments.size() > 1 ? arguments[1] : QStringLiteral("docs/screenshots"));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "make_screenshots: cannot make %s\n", qPrintable(dir.path()));
        return 1;
    }
    const double minutes = arguments.size() > 2 ? arguments[2].toDouble() : 15.0;

    LinkDevices devices;
    const auto clock = useVirtualReceiver(devices);
    ScriptedDialogs boxes;
    setDialogs(&boxes);
    VirtualUtcClock utc(clock);
    setSystemClock(&utc);

    createWindows({QStringLiteral("SIM")}, devices);
    viewOnClock(clock);
    holdRealTimers();
    mainWindow()->show();
    VirtualTicks ticks;
    ticks.reset();
    const int steps = int(minutes * 60 / 0.2);
    for (int step = 0; step < steps; ++step) {
        clock->advance(0.2);
        ticks.step();
        // Two thirds of the way, a 25° elevation mask, as a user on a roof
        // with trees around would set: the low satellites stay tracked but
        // leave the fix, and the pictures show both kinds.
        // A minute in, a warm reset: the status strip and the event log show
        // the time to the first fix.
        if (step == 300) {
            boxes.queueYesNo(true);
            trigger("InitializeWarm");
        }
        if (step == steps * 2 / 3) {
            ReceiverConfig config;
            config.elevationMask = float(25.0 / degreesPerRadian);
            config.pdopMask = 12;
            config.pdopSwitch = 8;
            sendReceiverConfig(programSession().port(), config);
        }
        if (step % 25 == 0)
            QApplication::processEvents();
    }
    // One more second, so the views have just redrawn.
    for (int step = 0; step < 5; ++step) {
        clock->advance(0.2);
        ticks.step();
    }

    // A profile saved, the altitude filter switched since, and the profile
    // set beside the receiver: one row differs.
    const QTemporaryDir profileFolder;
    const QString profile = profileFolder.filePath(QStringLiteral("receiver.json"));
    auto tick = [&](int steps) {
        for (int step = 0; step < steps; ++step) {
            clock->advance(0.2);
            ticks.step();
            QApplication::processEvents();
        }
    };
    boxes.queueFileName(profile);
    trigger("ProfileSave");
    tick(5);
    sendFilters(programSession().port(), true, true, true);
    tick(2);
    boxes.queueFileName(profile);
    trigger("ProfileCompare");
    tick(5);

    // The almanac window with a whole download in its log.
    boxes.queueFileName(profileFolder.filePath(QStringLiteral("almanac.dat")));
    trigger("InitializeDownload");
    // The transfer runs from the event loop: to its end as the clock moves.
    AlmanacTransferJob& transfer = programMainWindow()->almanacTransfer();
    for (int looks = 0; transfer.running() && looks < 100000; ++looks) {
        clock->advance(0.01);
        transfer.look();
    }
    tick(2);

    trigger("ConfigureShare");
    const struct {
        QWidget* window;
        const char* name;
    } windows[] = {
        {mainWindow(), "main-window"},
        {::window("Form_SkyPlot"), "sky-plot"},
        {::window("Form_SignalLevels"), "signal-levels"},
        {::window("Form_Scatter"), "position-scatter"},
        {::window("Form_Track"), "tracking-status"},
        {::window("Form_Product"), "product-info"},
        {::window("Form_IOOptions"), "io-options"},
        {::window("Form_GPS"), "receiver-configuration"},
        {::window("Form_Filters"), "filters"},
        {::window("Form_Serial"), "serial-ports"},
        {::window("Form_InitialPos"), "initial-position"},
        {::window("Form_InitialTime"), "initial-time"},
        {::window("Form_Alm"), "almanac"},
        {::window("Form_About"), "about"},
        {::window("Form_Comm"), "port-dialog"},
        {::window("Form_Share"), "share-stream"},
        {::window("Form_EventLog"), "event-log"},
        {::window("Form_Profile"), "profile-compare"},
    };
    bool ok = true;
    for (const auto& w : windows) {
        ok = save(w.window, dir, w.name) && ok;
        if (w.window != mainWindow() && w.window != ::window("Form_SkyPlot")
            && w.window != ::window("Form_SignalLevels") && w.window != ::window("Form_Scatter"))
            w.window->hide();
    }
    // With a third folder, the windows that can be resized at their smallest,
    // to look at what they show there.
    if (arguments.size() > 3) {
        const QDir smallest(arguments[3]);
        QDir().mkpath(smallest.path());
        for (const auto& w : windows) {
            if (w.window->minimumSize() == w.window->maximumSize())
                continue;
            w.window->show();
            w.window->resize(w.window->minimumSize());
            ok = save(w.window, smallest, w.name) && ok;
            w.window->hide();
        }
    }

    const struct {
        QMenu* menu;
        const char* name;
    } menus[] = {
        {control<QMenu>("InitializeMenu"), "menu-initialize"}, {control<QMenu>("ConfigureMenu"), "menu-configure"},
        {control<QMenu>("RecordMenu"), "menu-record"},         {control<QMenu>("ProfileMenu"), "menu-profile"},
        {control<QMenu>("WindowMenu"), "menu-window"},         {control<QMenu>("HelpMenu"), "menu-help"},
        {control<QMenu>("RecordData"), "menu-record-data"},
    };
    for (const auto& m : menus)
        ok = saveMenu(m.menu, dir, m.name) && ok;

    // Three minutes recorded, after the pictures above, so that the record
    // file's passing name is in none of them.
    const QString record = profileFolder.filePath(QStringLiteral("receiver.rnb"));
    boxes.queueFileName(record);
    trigger("RecordDataOn");
    tick(3 * 60 * 5);
    trigger("RecordDataOff");
    resetProgramState();

    // The record played back at ten times its pace, paused two thirds in.
    const auto replayClock = std::make_shared<VirtualReplayClock>();
    LinkDevices replayDevices;
    replayDevices.switchPause = std::chrono::milliseconds(0);
    if (!useReplay(replayDevices, record, 10.0, replayClock)) {
        std::fprintf(stderr, "make_screenshots: cannot replay %s\n", qPrintable(record));
        return 1;
    }
    createWindows({record}, replayDevices);
    holdRealTimers();
    mainWindow()->show();
    ticks.reset();
    for (int step = 0; step < 12 * 5; ++step) {
        replayClock->advance(0.2);
        ticks.step();
        programMainWindow()->replayControls()->refresh();
        QApplication::processEvents();
    }
    trigger("ReplayPause");
    ok = save(mainWindow(), dir, "replay") && ok;
    ok = saveMenu(control<QMenu>("ReplayMenu"), dir, "menu-replay") && ok;
    ok = saveMenu(control<QMenu>("ReplaySpeedMenu"), dir, "menu-replay-speed") && ok;

    destroyWindows();
    setDialogs(nullptr);
    setSystemClock(nullptr);
    return ok ? 0 : 1;
}
