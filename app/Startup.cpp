/*
 * Runs the program from start to exit status. runSkyvane() makes the application, asks for a port
 * if none is chosen, starts a requested share and enters the event loop. startLink() opens the
 * chosen port and records a failure in the link's startFailed, which runSkyvane() reads to choose
 * the exit status.
 */
#include "app/Startup.h"

#include <QApplication>

#include "app/Application.h"
#include "app/MainWindow.h"

#include "app/PortDialog.h"
#include "app/QuitSignals.h"
#include "app/RememberedSettings.h"
#include "app/ReplaySession.h"
#include "app/StreamSharing.h"
#include "link/PortChoice.h"
#include "link/PortDriver.h"
#include "link/PortProof.h"
#include "link/ReceiverLink.h"
#include "platform/Dialogs.h"
#include "platform/SettingsPlace.h"
#include "session/ReceiverSession.h"

bool startLink(Application& app)
{
    ReceiverLink& link = app.session().link();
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
    // For a replay a fixed key is remembered in place of the port name.
    const bool replaying = ::replaying(app.mainWindow());
    rememberPort(replaying ? QLatin1String(settingsKey::replayPort) : QString::fromStdString(portName));
    return true;
}

std::string openFailureDetail(const std::string& name, const std::string& devicePath, const std::string& reason)
{
    // A port named by its device path is given once, without brackets.
    const std::string device = name == devicePath ? name : name + " (" + devicePath + ")";
    return device + ": " + reason;
}

int runSkyvane(const QStringList& arguments, const LinkDevices& devices, const ShareRequest& share)
{
    nameSettingsPlace();
    Application app(arguments, devices);
    const QuitSignals quitSignals(app.mainWindow());
    // A reference, because the value may change while the port dialog runs and is read again
    // afterwards.
    const bool& startFailed = app.session().link().startFailed;
    // A start that has already failed skips the dialog and goes on to the checks below.
    if (!startFailed && app.session().link().chosen.portName.empty()) {
        auto& portDialog = app.window<TForm_Comm>(AppWindow::Comm);
        portDialog.exec();
        if (portDialog.quitChosen())
            return 0;
    }
    // Tested before startFailed, so a requested quit gives 0 even after a failed start.
    if (quitSignals.requested())
        return 0; // asked to end before the main window showed
    // The status -1 as the system reports it, in one byte.
    if (startFailed)
        return 255;
    if (share.requested)
        startSharing(app.mainWindow(), share.port, share.anyAddress);
    app.showWindows();
    return QApplication::exec();
}
