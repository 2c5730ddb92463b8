#include "app/WindowTable.h"

#include "almanac/AlmanacWindow.h"
#include "app/AboutWindow.h"
#include "app/Application.h"
#include "app/EventLogWindow.h"
#include "app/MainWindow.h"
#include "app/PortDialog.h"
#include "app/ProfileJob.h"
#include "app/ProfileWindow.h"
#include "app/ReportDisplay.h"
#include "app/ShareWindow.h"
#include "app/Views.h"
#include "config/Commands.h"
#include "config/FiltersWindow.h"
#include "config/InitialPositionWindow.h"
#include "config/IoOptionsWindow.h"
#include "config/ReceiverConfigWindow.h"
#include "link/SerialPortWindow.h"
#include "navigation/InitialTimeWindow.h"
#include "platform/SettingsPlace.h"
#include "session/ReceiverSession.h"
#include "tracking/ProductWindow.h"
#include "tracking/TrackWindow.h"
#include "views/ScatterWindow.h"
#include "views/SignalLevelsWindow.h"
#include "views/SkyPlotWindow.h"

namespace {

// The main window is made by the application itself, with the session.
QWidget* noMaking(Application&)
{
    return nullptr;
}

QWidget* makeAlm(Application& app)
{
    auto* w = new TForm_Alm;
    w->bindTransfer(app.mainWindow().almanacTransfer());
    return w;
}

// The port named on the command line is opened by the application, without
// the dialog, whose list of the ports there are takes a while to make.
QWidget* makeComm(Application& app)
{
    return new TForm_Comm(app);
}

QWidget* makeInitialPos(Application& app)
{
    auto* w = new TForm_InitialPos(app.session().port());
    ReceiverSession& session = app.session();
    w->currentPosition = [&session] { return session.reportState().lastPosition; };
    return w;
}

QWidget* makeTrack(Application&)
{
    auto* w = new TForm_Track;
    // It stays open beside the main window, as a view does.
    w->setProperty(optionalViewProperty, true);
    return w;
}

template <typename W>
QWidget* onPort(Application& app)
{
    return new W(app.session().port());
}

template <typename W>
QWidget* plain(Application&)
{
    return new W;
}

QWidget* makeSerial(Application& app)
{
    return new TForm_Serial(app.session().link());
}

template <typename W>
QWidget* onViewData(Application& app)
{
    return new W(app.session().viewData());
}

QWidget* makeEventLog(Application& app)
{
    return new TForm_EventLog(app.session().eventLog());
}

QWidget* makeProfile(Application& app)
{
    TForm_Main& main = app.mainWindow();
    auto* w = new ProfileWindow(&main);
    QObject::connect(w, &ProfileWindow::restoreAsked, w, [&main] { main.profileJob().restoreShown(); });
    return w;
}

QWidget* makeShare(Application& app)
{
    return new ShareWindow(app.mainWindow());
}

void queryPorts(SerialPort& port)
{
    queryPortConfig(port, 0);
    queryPortConfig(port, 1);
}

using enum AppWindow;
using enum Opening;

// Reports that come before a window is made are written into it as it is
// made (the report display keeps them), so a window made late shows what it
// would have shown from the start.
const WindowEntry table[] = {
    {Main, "Form_Main", noMaking, nullptr, None, nullptr, true, true, false},
    // Its log follows every transfer, shown or not.
    {Alm, "Form_Alm", makeAlm, nullptr, None, nullptr, true, true, false},
    {Comm, "Form_Comm", makeComm, nullptr, None, nullptr, false, true, false},
    {Filters, "Form_Filters", onPort<TForm_Filters>, "ConfigureFilters", Beside, queryFilters, false, true, false},
    {InitialPos, "Form_InitialPos", makeInitialPos, "InitializePosition", Modal, nullptr, false, true, false},
    {InitialTime, "Form_InitialTime", onPort<TForm_InitialTime>, "InitializeTime", Modal, nullptr, false, true, false},
    // These two query the receiver as they are made: that query belongs to
    // start-up (a port named on the command line is open by then).
    {IoOptions, "Form_IOOptions", onPort<TForm_IOOptions>, "ConfigureIO", Modal, queryDatum, true, true, false},
    {Product, "Form_Product", plain<TForm_Product>, "WindowProductInfo", Modal, querySoftwareVersions, false, true, false},
    {Gps, "Form_GPS", onPort<TForm_GPS>, "ConfigureGPS", Modal, nullptr, true, true, false},
    {Serial, "Form_Serial", makeSerial, "ConfigureSerial", Beside, queryPorts, false, true, false},
    {Track, "Form_Track", makeTrack, "WindowTrack", Beside, nullptr, false, true, true},
    {About, "Form_About", plain<TForm_About>, "HelpAbout", Modal, nullptr, false, true, false},
    {SkyPlot, "Form_SkyPlot", onViewData<TForm_SkyPlot>, "WindowSkyPlot", Beside, nullptr, false, true, true},
    {SignalLevels, "Form_SignalLevels", onViewData<TForm_SignalLevels>, "WindowSignalLevels", Beside, nullptr, false, true, true},
    {Scatter, "Form_Scatter", onViewData<TForm_Scatter>, "WindowScatter", Beside, nullptr, false, true, true},
    {EventLog, "Form_EventLog", makeEventLog, "WindowEventLog", Beside, nullptr, false, true, true},
    // Over the main window. Their places are kept at the end but not put
    // back.
    {Profile, "Form_Profile", makeProfile, nullptr, None, nullptr, false, false, false},
    {Share, "Form_Share", makeShare, "ConfigureShare", Beside, nullptr, false, false, false},
};

static_assert(std::size(table) == appWindowCount);

} // namespace

std::span<const WindowEntry> windowTable()
{
    return table;
}

const WindowEntry& windowEntry(AppWindow id)
{
    return table[int(id)];
}
