#include "app/ReplaySession.h"

#include <QAction>
#include <QFont>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/MainWindow.h"
#include "link/PortDriver.h"
#include "platform/Dialogs.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "replay/ReplayDevice.h"

namespace {

QPointer<ReplayControls> controls;

QString replayCaption()
{
    return QStringLiteral("Replay");
}

} // namespace

ReplayControls* replayControls()
{
    return controls.data();
}

bool useReplay(const QString& file, double speed, std::shared_ptr<ReplayClock> clock)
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
    makeDevice = [first, path, speed, clock](const std::string&) -> std::unique_ptr<SerialDevice> {
        std::unique_ptr<ReplayDevice> device = *first ? std::move(*first) : std::make_unique<ReplayDevice>(path, speed, clock);
        if (Form_Main) {
            if (!controls)
                controls = new ReplayControls(*Form_Main);
            controls->attach(device.get());
        }
        return device;
    };
    return true;
}

QString replayStatusText(const QString& fileName, int percent, bool paused, bool ended)
{
    const QString state = ended ? QStringLiteral("Ended") : paused ? QStringLiteral("Paused") : QStringLiteral("Replay");
    return QStringLiteral("%1 %2% %3").arg(state).arg(percent).arg(fileName);
}

ReplayControls::ReplayControls(TForm_Main& form)
    : QObject(&form), form_(form)
{
    ReplayMenu = new QMenu(QStringLiteral("Re&play"), &form);
    ReplayMenu->setObjectName(QStringLiteral("ReplayMenu"));
    form.MainMenu_Main->insertMenu(form.HelpMenu->menuAction(), ReplayMenu);
    ReplayPause = ReplayMenu->addAction(QStringLiteral("&Pause"));
    ReplayPause->setObjectName(QStringLiteral("ReplayPause"));
    ReplayPause->setCheckable(true);
    ReplayPause->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(ReplayPause, &QAction::triggered, this, &ReplayControls::ReplayPauseClick);

    // The serial panel is narrow for a file's name; the face the datum
    // panel uses gives it a few more letters.
    QFont narrow = form.Panel_Serial->font();
    narrow.setStretch(QFont::SemiCondensed);
    form.Panel_Serial->setFont(narrow);

    // Nothing would answer these commands, and a recorded time is no time
    // to set the PC clock by. Each command goes off too, so that no key
    // reaches it.
    for (QMenu* menu : {form.InitializeMenu, form.ConfigureMenu, form.ProfileMenu}) {
        menu->menuAction()->setEnabled(false);
        menu->menuAction()->setStatusTip(QStringLiteral("A replay has no receiver to send to"));
        for (QAction* command : menu->actions())
            command->setEnabled(false);
    }

    timer_ = new QTimer(this);
    timer_->setInterval(250);
    connect(timer_, &QTimer::timeout, this, &ReplayControls::refresh);
    timer_->start();
}

void ReplayControls::attach(ReplayDevice* device)
{
    device_ = device;
    refresh();
}

ReplayDevice* ReplayControls::device() const
{
    return device_ && serialPort.handle.get() == device_ ? device_ : nullptr;
}

void ReplayControls::ReplayPauseClick()
{
    ReplayDevice* replay = device();
    if (!replay)
        return;
    replay->setPaused(!replay->paused());
    refresh();
}

void ReplayControls::refresh()
{
    ReplayDevice* replay = device();
    if (!replay || !replay->isOpen())
        return;
    ReplayPause->setChecked(replay->paused());
    ReplayPause->setEnabled(!replay->finished());
    Panel* panel = form_.Panel_Serial;
    const int percent = replay->percentDone();
    const bool ended = replay->finished();
    const QFileInfo file(QString::fromStdU16String(replay->file().u16string()));
    // A long name loses its extension, then gives way in its middle, so the
    // state, the per cent and both ends of the name stay.
    const int room = panel->contentsRect().width() - 8;
    const QFontMetrics metrics(panel->font());
    QString text = replayStatusText(file.fileName(), percent, replay->paused(), ended);
    if (metrics.horizontalAdvance(text) > room) {
        const QString head = replayStatusText(QString(), percent, replay->paused(), ended);
        const int left = std::max(room - metrics.horizontalAdvance(head), 0);
        text = head + metrics.elidedText(file.completeBaseName(), Qt::ElideMiddle, left);
    }
    panel->setCaption(text);
    panel->setToolTip(QString::fromStdU16String(replay->file().u16string()));
    if (ended && replay->frames() == 0 && !toldNoPacket_) {
        // Before the box: its event loop runs this timer again.
        toldNoPacket_ = true;
        dialogs().message(QStringLiteral("The record file \"%1\" holds no packet: there was nothing to replay.").arg(file.fileName()),
                          replayCaption());
    }
}
