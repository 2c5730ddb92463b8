#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGroupBox>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>

#include "app/Application.h"
#include "app/Dispatcher.h"
#include "app/HintLine.h"
#include "app/MainForm.h"
#include "app/MainMenu.h"
#include "app/WindowNames.h"
#include "app/PollingTick.h"
#include "app/ProfileJob.h"
#include "app/ReplaySession.h"
#include "app/ReportDisplay.h"
#include "app/ViewClock.h"
#include "config/Commands.h"
#include "link/BreakSequence.h"
#include "link/ReceiverLink.h"
#include "platform/Dialogs.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "replay/ReplayDevice.h"
#include "session/ReceiverSession.h"

TForm_Main::TForm_Main(ReceiverSession& session, Application& app)
    : session_(session)
    , app_(app)
    , controls_([this](Window window) -> QWidget* {
        return window == Window::Main ? this : app_.madeWindow(windowName(window));
    })
{
    session_.setViewClock([this] { return programViewSeconds(replay_); });
    setObjectName(QStringLiteral("Form_Main"));
    setWindowTitle(QStringLiteral("Skyvane32"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // The original form's places, widened where the font needs room for
    // the widest texts the reports write.
    layout_ = mainLayout(fontMetrics());
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(layout_.clientWidth, layout_.clientHeight);
    setCentralWidget(client);

    buildMainForm(*this, client, layout_);
    profileJob_ = std::make_unique<ProfileJob>(*this);
    buildMainMenu(*this);
    buildQuitShortcut();

    bindSession();
    bindAlmanacTransfer();
    bindReportDisplays(*this);

    // Client area plus the menu bar, and no resizing.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());

    qApp->installEventFilter(this);
    FormCreate();
}

TForm_Main::~TForm_Main()
{
    FormDestroy();
}

void TForm_Main::FormCreate()
{
    session_.linkFlags().txEnabled = 1;
    session_.tick().recordBlink = 5;
    session_.tick().startupCountdown = 4;
    // Pop-up hints are on by default; event() copies every hint into
    // Panel_Hint, also for controls whose pop-up is switched off, and
    // eventFilter() those of the other windows.
    session_.port().txActivity = [this](const uint8_t* bytes, int32_t size) {
        Shape_TxLED->setBrushColor(clLime);
        session_.eventLog().addCommand(bytes, size);
    };
}

void TForm_Main::showHint(QString hint)
{
    // Leaving a control with a hint: the pointer may now be over a control
    // that shows its group's hint.
    if (hint.isEmpty())
        hint = hintOf(QApplication::widgetAt(QCursor::pos()));
    Panel_Hint->setCaption(hint);
}

bool TForm_Main::event(QEvent* e)
{
    if (e->type() == QEvent::StatusTip) {
        showHint(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

bool TForm_Main::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::WindowTitleChange && watched->isWidgetType())
        nameWindowByTitle(static_cast<QWidget*>(watched));
    // The program is asked to end (by the system, or as this window closes):
    // Qt closes every window first, so which are open is remembered now.
    if (e->type() == QEvent::Quit && watched == qApp)
        rememberWindows();
    // A status tip travels up to its window and no further; the tips of the
    // other windows are caught as they reach their window, but not those of
    // another application's.
    if (e->type() == QEvent::StatusTip && watched != this && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->isWindow()) {
        const Application* owner = Application::of(static_cast<QWidget*>(watched));
        if (owner && owner != &app_)
            return QMainWindow::eventFilter(watched, e);
        showHint(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

void TForm_Main::closeEvent(QCloseEvent* e)
{
    QMainWindow::closeEvent(e);
    if (e->isAccepted()) {
        rememberWindows();
        app_.end();
    }
}

void TForm_Main::RNBXTimer()
{
    runPollingTick(*this);
}

void TForm_Main::TimerBreakTimer()
{
    runBreakStep(session_.link());
}

void TForm_Main::bindSession()
{
    ReceiverSession& session = session_;
    connect(session.pollingTimer(), &QTimer::timeout, this, &TForm_Main::RNBXTimer);
    connect(session.breakTimer(), &QTimer::timeout, this, &TForm_Main::TimerBreakTimer);
    connect(&session, &ReceiverSession::serialStatusChanged, this,
            [this](const QString& text) { showSerialStatus(text.toStdString()); });
    connect(&session, &ReceiverSession::busyChanged, this, &TForm_Main::showBusy);
    connect(&session, &ReceiverSession::firstFixShown, Panel_FirstFix, &Panel::setCaption);
    connect(&session, &ReceiverSession::configurationCommandsRefused, this, &TForm_Main::disableConfigurationCommands);
    connect(&session, &ReceiverSession::noticeRaised, this, &TForm_Main::showNotice);
    // A replay gets its menu and bar.
    connect(&session, &ReceiverSession::portOpened, this, [this] {
        if (auto* replay = dynamic_cast<ReplayDevice*>(port().handle.get()))
            attachReplay(replay);
    });
}

void TForm_Main::InitializeColdClick()
{
    if (dialogs().askYesNo(QStringLiteral("Really clear battery backed-up RAM?"), QStringLiteral("Cold reset?"))) {
        sendColdReset(port());
        session_.startFirstFix(ResetKind::Cold);
    }
}

void TForm_Main::InitializeWarmClick()
{
    if (dialogs().askYesNo(QStringLiteral("Really restart the receiver?"), QStringLiteral("Warm reset?"))) {
        sendWarmReset(port());
        session_.startFirstFix(ResetKind::Warm);
    }
}

void TForm_Main::HelpAboutClick()
{
    app_.open(AppWindow::About);
}

void TForm_Main::Button_ResetLLAClick()
{
    resetDeltaOrigin(session_.reportState().deltaOrigin);
}

void TForm_Main::attachReplay(ReplayDevice* device)
{
    if (!replay_)
        replay_ = new ReplayControls(*this);
    replay_->attach(device);
}

AlmanacTransferJob& TForm_Main::almanacTransfer()
{
    return session_.almanacTransfer();
}

SerialPort& TForm_Main::port()
{
    return session_.port();
}

void TForm_Main::disableConfigurationCommands()
{
    ConfigureGPS->setEnabled(false);
    ConfigureFilters->setEnabled(false);
    ConfigureSerial->setEnabled(false);
}

void TForm_Main::showNotice(const QString& text)
{
    // After the tick, so that the ticks go on while the box is open.
    QTimer::singleShot(0, this, [message = text] {
        dialogs().message(message, QStringLiteral("Serial Port Configuration"));
    });
}

void TForm_Main::lightRxLamp()
{
    Shape_RxLED->setBrushColor(clLime);
}

void TForm_Main::showSerialStatus(const std::string& text)
{
    const QString caption = QString::fromStdString(text);
    Panel_Serial->setCaption(caption);
    // The panel cuts a long text short, often at what matters most.
    Panel_Serial->setToolTip(caption);
    // The port's story for the log: opened, lost, back, changed, not found.
    if (text != serialStatus_) {
        serialStatus_ = text;
        if (!text.empty())
            session_.eventLog().add(QStringLiteral("Port: ") + QString::fromStdString(text));
    }
}

void TForm_Main::showBusy(bool busy)
{
    QWidget* const busyControls[] = {this, GroupBox_Position, GroupBox_Velocity, GroupBox_DeltaPos,
                                     GroupBox_Time, GroupBox_Levels, GroupBox_DOP, GroupBox_Status,
                                     Panel_RecMode, Panel_Health, Panel_DGPS};
    for (QWidget* w : busyControls) {
        if (busy)
            w->setCursor(Qt::WaitCursor);
        else
            w->unsetCursor();
    }
}

void TForm_Main::enableProfileCommands(bool enabled)
{
    // The job is made before the menu.
    for (QAction* item : {ProfileSave, ProfileCompare, ProfileRestore})
        if (item)
            item->setEnabled(enabled);
}

void TForm_Main::showInHintLine(const QString& text)
{
    Panel_Hint->setCaption(text);
}

void TForm_Main::showShareClients(const QString& text, const QString& hint)
{
    Panel_Share->setCaption(text);
    Panel_Share->setHint(hint, false);
}

void TForm_Main::forgetDataAgeMarks()
{
    dataAgeMarks_ = DataAgeMarks{};
}

Panel* TForm_Main::turnToReplay(QMenu* replayMenu)
{
    MainMenu_Main->insertMenu(HelpMenu->menuAction(), replayMenu);
    // The serial panel is narrow for a file's name; the face the datum
    // panel uses gives it a few more letters.
    QFont narrow = Panel_Serial->font();
    narrow.setStretch(QFont::SemiCondensed);
    Panel_Serial->setFont(narrow);
    // Nothing would answer these commands, and a recorded time is no time
    // to set the PC clock by. Each command goes off too, so that no key
    // reaches it.
    for (QMenu* menu : {InitializeMenu, ConfigureMenu, ProfileMenu}) {
        menu->menuAction()->setEnabled(false);
        menu->menuAction()->setStatusTip(QStringLiteral("A replay has no receiver to send to"));
        for (QAction* command : menu->actions())
            command->setEnabled(false);
    }
    return Panel_Serial;
}
