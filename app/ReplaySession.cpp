/*
 * Lets a record file take the place of the serial port and gives the user the means to steer it.
 * useReplay replaces the link's device factory with one that hands out replay devices.
 * ReplayControls adds a menu, a tool bar and a status text to the main window, and attach tells it
 * which device to steer. Commands reach that device through device(), which checks that the port
 * still holds it, and then refresh the display. A timer runs the same refresh, so the controls
 * follow the replay as it plays.
 */
#include "app/ReplaySession.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/MainWindow.h"
#include "app/ReplaySeek.h"
#include "link/PortDriver.h"
#include "platform/Dialogs.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "replay/ReplayDevice.h"

namespace {

QString replayCaption()
{
    return QStringLiteral("Replay");
}

// A click on the slider's groove goes to that place, not a page towards it.
class JumpingSliderStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returned) const override
    {
        // The answer is the set of mouse buttons that send the handle straight to the place
        // clicked.
        if (hint == SH_Slider_AbsoluteSetButtons)
            return Qt::LeftButton;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// The menu's items, with their keys.
const char* const speedMenuTexts[] = {"\u00d70.&5", "\u00d7&1", "\u00d7&2", "\u00d71&0", "&Fastest"};

} // namespace

// Having the controls is not enough: the port must at this moment hold the device they were
// attached to.
bool replaying(const TForm_Main& form)
{
    const ReplayControls* controls = form.replayControls();
    return controls && controls->device();
}


QString replaySpeedText(double speed)
{
    if (speed <= 0)
        return QStringLiteral("Fastest");
    return QStringLiteral("\u00d7") + QString::number(speed);
}

QString replayTimeText(double seconds)
{
    const long long s = seconds > 0 ? static_cast<long long>(seconds) : 0;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// On failure `devices` is left as it was, and the reason goes both to stderr and into a box. A
// caller may pass its own clock; without one a steady clock is made, shared by all devices built
// here.
bool useReplay(LinkDevices& devices, const QString& file, double speed, std::shared_ptr<ReplayClock> clock)
{
    if (!clock)
        clock = std::make_shared<SteadyReplayClock>();
    const std::filesystem::path path(file.toStdU16String());
    // Opened here, so that a file that cannot be replayed is named as such
    // rather than as a port that cannot be opened.
    auto first = std::make_shared<std::unique_ptr<ReplayDevice>>(std::make_unique<ReplayDevice>(path, speed, clock));
    std::string error;
    if (!(*first)->open(error)) {
        std::fprintf(stderr, "skyvane32: cannot open %s: %s\n", qPrintable(file), error.c_str());
        dialogs().message(QStringLiteral("Could not open the record file \"%1\": %2.").arg(file, QString::fromLocal8Bit(error.c_str())),
                          replayCaption());
        return false;
    }
    // The first call hands over the device already opened above; later calls find the holder empty
    // and build a new one, not yet opened, at the speed first asked for. The holder is shared
    // because the factory must be copyable and a unique_ptr is not. The port name passed in is not
    // used.
    devices.makeDevice = [first, path, speed, clock](const std::string&) -> std::unique_ptr<SerialDevice> {
        if (*first)
            return std::move(*first);
        return std::make_unique<ReplayDevice>(path, speed, clock);
    };
    return true;
}

QString replayStatusText(const QString& fileName, int percent, bool paused, bool ended)
{
    // An ended replay reads "Ended" even if it is also paused.
    const QString state = ended ? QStringLiteral("Ended") : paused ? QStringLiteral("Paused") : QStringLiteral("Replay");
    // The file name is filled in last, so a name that itself contains "%1" is not taken for a
    // place marker.
    return QStringLiteral("%1 %2% %3").arg(state).arg(percent).arg(fileName);
}

// The order matters: the bar reuses the menu's actions and its speed menu, and the form is given
// the finished menu in return for the status panel that refresh writes to.
ReplayControls::ReplayControls(TForm_Main& form)
    : QObject(&form), form_(form)
{
    buildMenu();
    buildBar();
    status_ = form.turnToReplay(ReplayMenu);

    timer_ = new QTimer(this);
    timer_->setInterval(250);
    connect(timer_, &QTimer::timeout, this, &ReplayControls::refresh);
    timer_->start();
}

void ReplayControls::buildMenu()
{
    ReplayMenu = new QMenu(QStringLiteral("R&eplay"), &form_);
    ReplayMenu->setObjectName(QStringLiteral("ReplayMenu"));
    ReplayPause = ReplayMenu->addAction(QStringLiteral("&Pause"));
    ReplayPause->setObjectName(QStringLiteral("ReplayPause"));
    ReplayPause->setCheckable(true);
    ReplayPause->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ReplayPause->setStatusTip(QStringLiteral("Holds the replay where it stands"));
    ReplayPause->setIcon(QApplication::style()->standardIcon(QStyle::SP_MediaPause));
    // triggered comes from the user only, not from setChecked, so the ticks set by refresh do not
    // toggle the pause again.
    connect(ReplayPause, &QAction::triggered, this, &ReplayControls::ReplayPauseClick);
    ReplayRestart = ReplayMenu->addAction(QStringLiteral("&Restart"));
    ReplayRestart->setObjectName(QStringLiteral("ReplayRestart"));
    ReplayRestart->setStatusTip(QStringLiteral("Plays the file again from its start"));
    ReplayRestart->setIcon(QApplication::style()->standardIcon(QStyle::SP_MediaSkipBackward));
    connect(ReplayRestart, &QAction::triggered, this, &ReplayControls::ReplayRestartClick);

    ReplaySpeedMenu = ReplayMenu->addMenu(QStringLiteral("&Speed"));
    ReplaySpeedMenu->setObjectName(QStringLiteral("ReplaySpeedMenu"));
    speedGroup_ = new QActionGroup(this);
    // One ticked, or none for a speed of the command line the menu lacks.
    speedGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    // Runs in step with speedMenuTexts and speeds: the same index must mean the same speed in all
    // three.
    const char* const names[] = {"ReplaySpeedHalf", "ReplaySpeed1", "ReplaySpeed2", "ReplaySpeed10", "ReplaySpeedFastest"};
    for (int i = 0; i < speedCount; ++i) {
        QAction* a = ReplaySpeedMenu->addAction(QString::fromUtf8(speedMenuTexts[i]));
        a->setObjectName(QLatin1String(names[i]));
        a->setCheckable(true);
        a->setActionGroup(speedGroup_);
        a->setStatusTip(speeds[i] > 0 ? QStringLiteral("Seconds of the file each second: %1").arg(speeds[i])
                                      : QStringLiteral("The file as fast as it can be read"));
        // The lambda keeps its own copy of the speed, as `i` is gone by the time an item is
        // chosen.
        const double speed = speeds[i];
        connect(a, &QAction::triggered, this, [this, speed] { ReplaySpeedClick(speed); });
        ReplaySpeed[i] = a;
    }
}

void ReplayControls::buildBar()
{
    ReplayBar = new QToolBar(QStringLiteral("Replay"), &form_);
    ReplayBar->setObjectName(QStringLiteral("ReplayBar"));
    ReplayBar->setMovable(false);
    ReplayBar->setFloatable(false);
    ReplayBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ReplayBar->setIconSize(QSize(16, 16));
    // The main window's context menu lists its tool bars; with this entry disabled, the bar cannot
    // be hidden from there.
    ReplayBar->toggleViewAction()->setEnabled(false);
    ReplayBar->addAction(ReplayRestart);
    ReplayBar->addAction(ReplayPause);

    Slider_Position = new QSlider(Qt::Horizontal, ReplayBar);
    Slider_Position->setObjectName(QStringLiteral("Slider_Position"));
    auto* style = new JumpingSliderStyle;
    // setStyle does not take ownership, so the slider is made the parent and the style goes with
    // it.
    style->setParent(Slider_Position);
    Slider_Position->setStyle(style);
    // The slider counts in thousandths of the file, whatever its size: a page step is 5 per cent,
    // a single step 1.
    Slider_Position->setRange(0, 1000);
    Slider_Position->setPageStep(50);
    Slider_Position->setSingleStep(10);
    // While dragged, the replay moves where the slider is let go.
    Slider_Position->setTracking(false);
    Slider_Position->setAccessibleName(QStringLiteral("Replay position"));
    setHint(Slider_Position, QStringLiteral("Position in the record file"), false);
    // Comes on release of the handle, and also for a click in the groove or a key press. It would
    // come for setValue too, which is why refresh blocks signals.
    connect(Slider_Position, &QSlider::valueChanged, this, &ReplayControls::seekTo);
    ReplayBar->addWidget(Slider_Position);

    Label_ReplayTime = new QLabel(ReplayBar);
    Label_ReplayTime->setObjectName(QStringLiteral("Label_ReplayTime"));
    Label_ReplayTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for three-digit hours is kept from the start, so the bar does not shift as the time
    // grows.
    Label_ReplayTime->setMinimumWidth(Label_ReplayTime->fontMetrics().horizontalAdvance(QStringLiteral(" 000:00:00 ")));
    setHint(Label_ReplayTime, QStringLiteral("The file's own time reached, from its start"), false);
    ReplayBar->addWidget(Label_ReplayTime);

    Button_Speed = new QToolButton(ReplayBar);
    Button_Speed->setObjectName(QStringLiteral("Button_Speed"));
    Button_Speed->setMenu(ReplaySpeedMenu);
    Button_Speed->setPopupMode(QToolButton::InstantPopup);
    Button_Speed->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The arrow beside the speed, not under it.
    Button_Speed->setStyleSheet(QStringLiteral("QToolButton { padding-right: 12px; }"
                                               "QToolButton::menu-indicator { subcontrol-origin: padding; subcontrol-position: center right; }"));
    // Wide enough for "Fastest" and its arrow, so changing to a shorter text does not move the
    // bar's contents.
    Button_Speed->setMinimumWidth(Button_Speed->fontMetrics().horizontalAdvance(QStringLiteral("Fastest")) + 24);
    setHint(Button_Speed, QStringLiteral("Replay speed"), false);
    ReplayBar->addWidget(Button_Speed);

    form_.addToolBar(Qt::BottomToolBarArea, ReplayBar);
}

// The device must not be null, as its speed is read at once. Ticks are set by exact comparison
// with the menu's speeds.
void ReplayControls::attach(ReplayDevice* device)
{
    device_ = device;
    for (int i = 0; i < speedCount; ++i)
        ReplaySpeed[i]->setChecked(device->speed() == speeds[i]);
    refresh();
}

ReplayDevice* ReplayControls::device() const
{
    // The remembered pointer is only compared here, not followed. Once the port holds another
    // device or none, the result is null and the commands do nothing.
    return device_ && port().handle.get() == device_ ? device_ : nullptr;
}

const SerialPort& ReplayControls::port() const
{
    return form_.port();
}

void ReplayControls::ReplayPauseClick()
{
    ReplayDevice* replay = device();
    if (!replay)
        return;
    // The new state comes from the device, not from the action's tick, which the click has already
    // flipped; refresh then makes the tick agree.
    replay->setPaused(!replay->paused());
    refresh();
}

void ReplayControls::ReplayRestartClick()
{
    seekBytes(0);
}

void ReplayControls::ReplaySpeedClick(double speed)
{
    ReplayDevice* replay = device();
    if (!replay)
        return;
    replay->setSpeed(speed);
    refresh();
}

// Turns a slider value into a byte offset: 250 in a file of 2,000,000 bytes gives 500,000.
// Multiplying before dividing keeps the fraction in whole-number arithmetic. The offset may fall
// inside a packet; seekReplay settles where reading resumes.
void ReplayControls::seekTo(int perMille)
{
    ReplayDevice* replay = device();
    if (!replay)
        return;
    // Of the file as it is now: one still being recorded has grown since.
    seekBytes(replay->sizeOnDisk() * uint64_t(std::clamp(perMille, 0, 1000)) / 1000);
}

void ReplayControls::seekBytes(uint64_t target)
{
    ReplayDevice* replay = device();
    if (!replay)
        return;
    // The seek decodes the file up to the target before it returns, so the window does not respond
    // meanwhile. Override cursors stack, so each one set needs its own restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The place actually reached is not taken from the result: refresh asks the device for it.
    seekReplay(form_, *replay, target, aging_);
    QApplication::restoreOverrideCursor();
    refresh();
}

// Brings the controls and the status text in line with the device, which holds the true state.
// Runs from the timer, after each command and on attach, and leaves everything as it is while no
// open replay is on the port.
void ReplayControls::refresh()
{
    ReplayDevice* replay = device();
    if (!replay || !replay->isOpen())
        return;
    ReplayPause->setChecked(replay->paused());
    ReplayPause->setEnabled(!replay->finished());
    ReplayPause->setToolTip(replay->paused() ? QStringLiteral("Resume (Ctrl+P)") : QStringLiteral("Pause (Ctrl+P)"));
    Button_Speed->setText(replaySpeedText(replay->speed()));
    Label_ReplayTime->setText(replayTimeText(replay->secondsAt(replay->delivered())));
    // A handle held by the user is left alone, or the replay would pull it away during the drag.
    if (!Slider_Position->isSliderDown()) {
        // Without this, setValue would emit valueChanged and the display update would itself start
        // a seek.
        const QSignalBlocker quiet(Slider_Position);
        // An empty file would divide by zero, so it shows as position 0.
        Slider_Position->setValue(replay->size() > 0 ? int(replay->delivered() * 1000 / replay->size()) : 0);
    }
    Panel* panel = status_;
    const int percent = replay->percentDone();
    const bool ended = replay->finished();
    const QFileInfo file(QString::fromStdU16String(replay->file().u16string()));
    // A long name loses its extension, then gives way in its middle, so the
    // state, the per cent and both ends of the name stay.
    const int room = panel->contentsRect().width() - 8;
    const QFontMetrics metrics(panel->font());
    QString text = replayStatusText(file.fileName(), percent, replay->paused(), ended);
    if (metrics.horizontalAdvance(text) > room) {
        // The text without a name gives the width that must stay. If the panel has room for 200
        // pixels and this takes 90, the name gets 110; if it takes more than 200, the name gets
        // none.
        const QString head = replayStatusText(QString(), percent, replay->paused(), ended);
        const int left = std::max(room - metrics.horizontalAdvance(head), 0);
        // Only the last extension goes: "run.old.rnb" becomes "run.old" before it is shortened.
        text = head + metrics.elidedText(file.completeBaseName(), Qt::ElideMiddle, left);
    }
    panel->setCaption(text);
    // The full path stays readable here however much the caption was cut.
    panel->setToolTip(QString::fromStdU16String(replay->file().u16string()));
    // The flag makes this a single message; the timer would otherwise bring it up again every
    // quarter of a second while the ended replay stays on the port.
    if (ended && replay->frames() == 0 && !toldNoPacket_) {
        // Before the box: its event loop runs this timer again.
        toldNoPacket_ = true;
        dialogs().message(QStringLiteral("The record file \"%1\" holds no packet: there was nothing to replay.").arg(file.fileName()),
                          replayCaption());
    }
}
