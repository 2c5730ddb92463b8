#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <iterator>
#include <memory>

#include "tracking/ChannelAging.h"

class QAction;
struct SerialPort;
class QActionGroup;
class QLabel;
class QMenu;
class Panel;
class QSlider;
class QTimer;
class QToolBar;
class QToolButton;
class ReplayClock;
class ReplayDevice;
class TForm_Main;
struct LinkDevices;

// Opens `file` for replay, paced at `speed` by `clock` (the machine's steady
// clock when none is given), and makes it the device `devices` make for the
// port chosen.
// The main window of the session that opens it gets the Replay menu (see
// attachReplay), its serial panel names the file and shows how far the
// replay has come, and the commands that would go to a receiver are
// disabled. A file that cannot be opened, or is no regular file,
// is refused with a box and a line on standard error that name it and say
// why; then false.
bool useReplay(LinkDevices& devices, const QString& file, double speed, std::shared_ptr<ReplayClock> clock = {});

// The Replay menu, the replay bar under the main window's panels and the
// serial panel's text while a replay runs. There is no receiver to send to:
// the Initialize menu (resets, initial position and time, the almanac
// transfers) and the Configure menu (its dialogs, the serial port dialog
// among them) are disabled.
class ReplayControls : public QObject {
    Q_OBJECT
public:
    explicit ReplayControls(TForm_Main& form);

    // The speeds offered, receiver seconds per second; 0 as fast as it goes.
    static constexpr double speeds[] = {0.5, 1, 2, 10, 0};
    static constexpr int speedCount = int(std::size(speeds));

    QMenu* ReplayMenu = nullptr;
    QAction* ReplayPause = nullptr;   // Ctrl+P, ticked while paused
    QAction* ReplayRestart = nullptr; // from the file's start
    QMenu* ReplaySpeedMenu = nullptr;
    QAction* ReplaySpeed[speedCount] = {}; // radio items, the current one ticked
    QToolBar* ReplayBar = nullptr;
    QSlider* Slider_Position = nullptr; // per mille of the file
    QLabel* Label_ReplayTime = nullptr; // the file's own time reached
    QToolButton* Button_Speed = nullptr;

    void attach(ReplayDevice* device);
    // Channel aging by the file's own time, carried on from a seek.
    AgingPace& aging() { return aging_; }
    // The replay behind the port, or nullptr once the port holds another device.
    ReplayDevice* device() const;
    // The port the replay feeds, the session's.
    const SerialPort& port() const;
    void ReplayPauseClick();
    void ReplayRestartClick();
    void ReplaySpeedClick(double speed);
    // To `perMille` of the file, as the slider gives it.
    void seekTo(int perMille);
    // The serial panel's text, the slider and the time, four times a
    // second; at the end of a file that held no packet, a box that says so.
    void refresh();

private:
    void buildMenu();
    void buildBar();
    void seekBytes(uint64_t target);

    TForm_Main& form_;
    Panel* status_ = nullptr; // the main window's serial panel, while replaying
    ReplayDevice* device_ = nullptr;
    QTimer* timer_ = nullptr;
    QActionGroup* speedGroup_ = nullptr;
    bool toldNoPacket_ = false;
    AgingPace aging_;
};

// True while `form`'s port holds a replay: nothing is sent to a receiver.
bool replaying(const TForm_Main& form);

// The speed's name in the menu and on the bar: "×0.5", "×1", ... and
// "Fastest" for 0.
QString replaySpeedText(double speed);

// The file's time as the bar shows it: "0:05:07", "26:00:00".
QString replayTimeText(double seconds);

// What the serial panel shows: "Replay 42% name.rnb", "Paused 42% name.rnb",
// "Ended 100% name.rnb".
QString replayStatusText(const QString& fileName, int percent, bool paused, bool ended);
