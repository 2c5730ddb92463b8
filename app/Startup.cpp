#include "app/Startup.h"

#include <QApplication>

#include "almanac/AlmanacWindow.h"
#include "app/AboutWindow.h"
#include "app/MainWindow.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"

#include <QGroupBox>
#include <QTimer>
#include "app/EventLogWindow.h"
#include "app/MessageBoxLog.h"
#include "app/PortDialog.h"
#include "app/QuitSignals.h"
#include "app/RememberedSettings.h"
#include "app/ReplaySession.h"
#include "app/StreamSharing.h"
#include "app/WindowNames.h"
#include "app/Views.h"
#include "config/FiltersWindow.h"
#include "config/InitialPositionWindow.h"
#include "config/IoOptionsWindow.h"
#include "config/ReceiverConfigWindow.h"
#include "link/PortChoice.h"
#include "link/PortDriver.h"
#include "link/PortProof.h"
#include "link/ReceiverLink.h"
#include "link/SerialPortWindow.h"
#include "navigation/InitialTimeWindow.h"
#include "platform/Dialogs.h"
#include "platform/SettingsPlace.h"
#include "protocol/Framing.h"
#include "session/ReceiverSession.h"
#include "tracking/ProductWindow.h"
#include "tracking/TrackWindow.h"

void createWindows(const QStringList& arguments, const LinkDevices& devices)
{
    Form_Main = new TForm_Main(devices);
    SerialPort& port = Form_Main->port();
    Form_Alm = new TForm_Alm;
    Form_Alm->bindTransfer(Form_Main->almanacTransfer());
    Form_Comm = new TForm_Comm(arguments);
    Form_Filters = new TForm_Filters(port);
    Form_InitialPos = new TForm_InitialPos(port);
    ReceiverSession& session = Form_Main->session();
    Form_InitialPos->currentPosition = [&session] { return session.reportState().lastPosition; };
    Form_InitialTime = new TForm_InitialTime(port);
    Form_IOOptions = new TForm_IOOptions(port);
    Form_Product = new TForm_Product;
    Form_GPS = new TForm_GPS(port);
    Form_Serial = new TForm_Serial(Form_Main->session().link());
    Form_Track = new TForm_Track;
    Form_About = new TForm_About;
    createViewWindows(session.viewData());
    Form_EventLog = new TForm_EventLog(session.eventLog());
    logMessageBoxes(session.eventLog());
    // The tracking window stays open beside the main window, as a view does.
    Form_Track->setProperty(optionalViewProperty, true);
    // Those titled before the main window could watch.
    nameWindowsByTitle();
    restoreWindowPlaces();
}

namespace {
template <typename Form>
void destroy(Form*& form)
{
    delete form;
    form = nullptr;
}
} // namespace

void destroyWindows()
{
    if (Form_Main)
        Form_Main->rememberWindows();
    stopSharing();
    destroyViewWindows();
    delete Form_EventLog;
    watchMessages({});
    // The main window goes last: its destruction closes the port.
    destroy(Form_About);
    destroy(Form_Track);
    destroy(Form_Serial);
    destroy(Form_GPS);
    destroy(Form_Product);
    destroy(Form_IOOptions);
    destroy(Form_InitialTime);
    destroy(Form_InitialPos);
    destroy(Form_Filters);
    destroy(Form_Comm);
    destroy(Form_Alm);
    destroy(Form_Main);
}

bool startLink()
{
    ReceiverLink& link = Form_Main->session().link();
    // Each start stands alone: the dialog offers another after one failed.
    link.startFailed = false;
    const std::string& portName = link.chosen.portName;
    const std::string path = devicePathFor(portName);
    std::string reason;
    if (openPort(link, path, true, &reason) != 0) {
        link.startFailed = true;
        dialogs().message(QStringLiteral("Could not initialize COM port."), QStringLiteral("Serial Port Error"),
                          QString::fromStdString(openFailureDetail(portName, path, reason)));
        return false;
    }
    startDetection(link);
    const bool replaying = replayControls() && replayControls()->device();
    rememberPort(replaying ? QLatin1String(settingsKey::replayPort) : QString::fromStdString(portName));
    return true;
}

std::string openFailureDetail(const std::string& name, const std::string& devicePath, const std::string& reason)
{
    const std::string device = name == devicePath ? name : name + " (" + devicePath + ")";
    return device + ": " + reason;
}

bool linkStartFailed()
{
    return Form_Main && Form_Main->session().link().startFailed;
}

void showBusyCursors(TForm_Main& f, bool busy)
{
    QWidget* busyControls[] = {&f, f.GroupBox_Position, f.GroupBox_Velocity, f.GroupBox_DeltaPos,
                               f.GroupBox_Time, f.GroupBox_Levels, f.GroupBox_DOP, f.GroupBox_Status,
                               f.Panel_RecMode, f.Panel_Health, f.Panel_DGPS};
    for (QWidget* w : busyControls) {
        if (busy)
            w->setCursor(Qt::WaitCursor);
        else
            w->unsetCursor();
    }
}

void showWindows()
{
    Form_Main->show();
    reopenViews();
}

int runSkyvane(const QStringList& arguments, const LinkDevices& devices, const ShareRequest& share)
{
    nameSettingsPlace();
    createWindows(arguments, devices);
    const QuitSignals quitSignals;
    if (!linkStartFailed() && Form_Main->session().link().chosen.portName.empty()) {
        Form_Comm->exec();
        if (Form_Comm->quitChosen()) {
            destroyWindows();
            return 0;
        }
    }
    int status = 255;
    if (quitSignals.requested()) {
        status = 0; // asked to end before the main window showed
    } else if (!linkStartFailed()) {
        if (share.requested)
            startSharing(share.port, share.anyAddress);
        showWindows();
        status = QApplication::exec();
    }
    destroyWindows();
    return status;
}
