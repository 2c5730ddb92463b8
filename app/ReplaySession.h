#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QMenu;
class QTimer;
class ReplayClock;
class ReplayDevice;
class TForm_Main;

// Opens `file` for replay, paced at `speed` by `clock` (the machine's steady
// clock when none is given), and makes it the device the port choice opens.
// The main window gets the Replay menu, its serial panel names the file and
// shows how far the replay has come, and the commands that would go to a
// receiver are disabled. A file that cannot be opened, or is no regular file,
// is refused with a box and a line on standard error that name it and say
// why; then false.
bool useReplay(const QString& file, double speed, std::shared_ptr<ReplayClock> clock = {});

// The Replay menu and the serial panel's text while a replay runs. There is
// no receiver to send to: the Initialize menu (resets, initial position and
// time, the almanac transfers) and the Configure menu (its dialogs, the
// serial port dialog among them) are disabled.
class ReplayControls : public QObject {
    Q_OBJECT
public:
    explicit ReplayControls(TForm_Main& form);

    QMenu* ReplayMenu = nullptr;
    QAction* ReplayPause = nullptr; // Ctrl+P, ticked while paused

    void attach(ReplayDevice* device);
    // The replay behind the port, or nullptr once the port holds another device.
    ReplayDevice* device() const;
    void ReplayPauseClick();
    // The serial panel's text, four times a second; at the end of a file
    // that held no packet, a box that says so.
    void refresh();

private:
    TForm_Main& form_;
    ReplayDevice* device_ = nullptr;
    QTimer* timer_ = nullptr;
    bool toldNoPacket_ = false;
};

// The controls of the running replay; nullptr when there is none.
ReplayControls* replayControls();

// What the serial panel shows: "Replay 42% name.rnb", "Paused 42% name.rnb",
// "Ended 100% name.rnb".
QString replayStatusText(const QString& fileName, int percent, bool paused, bool ended);
