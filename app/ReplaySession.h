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

// Every device made from now on is a replay of `file`, paced at `speed` by
// `clock` (the machine's steady clock when none is given): the port choice
// opens it as it would open a port. The main window gets the Replay menu and
// its serial panel names the file and shows how far the replay has come.
void useReplay(const QString& file, double speed, std::shared_ptr<ReplayClock> clock = {});

// The Replay menu and the serial panel's text while a replay runs.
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
    // The serial panel's text, four times a second.
    void refresh();

private:
    TForm_Main& form_;
    ReplayDevice* device_ = nullptr;
    QTimer* timer_ = nullptr;
};

// The controls of the running replay; nullptr when there is none.
ReplayControls* replayControls();

// What the serial panel shows: "Replay 42% name.rnb", "Paused 42% name.rnb",
// "Ended 100% name.rnb".
QString replayStatusText(const QString& fileName, int percent, bool paused, bool ended);
