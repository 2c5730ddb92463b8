#pragma once

#include <QMainWindow>

#include <memory>
#include <string>

#include "app/DataAgeDisplay.h"
#include "app/MainLayout.h"
#include "app/ReportDisplay.h"

#include "link/PortDriver.h"

class AlmanacTransferJob;
class Application;
class QAction;
class QCloseEvent;
class QEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class Lamp;
class Panel;
class ProfileJob;
class ReceiverSession;
class ReplayControls;
class ReplayDevice;
struct DataAgeView;
struct TickCounters;

// The application's one permanent window: every display the receiver feeds,
// the menu, the status strip, and the handlers of its session's two timers.
class TForm_Main : public QMainWindow {
    Q_OBJECT
public:
    // Shows `session`; opens the other windows of `app`.
    TForm_Main(ReceiverSession& session, Application& app);
    ~TForm_Main() override;

    // The receiver session this window shows.
    ReceiverSession& session() { return session_; }
    // What made this window, and makes and owns the others.
    Application& application() { return app_; }
    // The controls of the program's windows, as the session's reports name them.
    ControlTable& controls() { return controls_; }

    void FormCreate();
    void FormDestroy();
    // Which windows are open and where they are, remembered for the next
    // start: once, before the first of them closes on the way out.
    void rememberWindows();
    // What the session's Timer_RNBX and TimerBreak run.
    void RNBXTimer();
    void TimerBreakTimer();

    // Menu handlers. Those without a body here are defined beside the window
    // or transfer they start.
    void InitializeColdClick();
    void InitializeWarmClick();
    void InitializePositionClick();
    void InitializeTimeClick();
    void InitializeUploadClick();
    void InitializeDownloadClick();
    void InitializeTimeToPCClick();
    void ConfigureIOClick();
    void ConfigureGPSClick();
    void ConfigureFiltersClick();
    void ConfigureSerialClick();
    void ConfigureShareClick();
    void RecordFileClick();
    void RecordDataOnClick();
    void RecordDataOffClick();
    void ProfileSaveClick();
    void ProfileCompareClick();
    void ProfileRestoreClick();
    void WindowTrackClick();
    void WindowProductInfoClick();
    void WindowSkyPlotClick();
    void WindowSignalLevelsClick();
    void WindowScatterClick();
    void WindowEventLogClick();
    void HelpAboutClick();

    void Button_ResetLLAClick();

    // The session's port.
    SerialPort& port();
    // A report came in: the Rx lamp lights, to go out on a later tick.
    void lightRxLamp();
    // A lamp lit since the last tick is noticed now and put out on the
    // next, so every burst of traffic shows for at least one whole tick.
    void latchTrafficLamps(TickCounters& tick);
    // The recording picture's next frame, 0 to 2, in place of the one before.
    void showRecordingFrame(int frame);
    // What the session's link says, shown: the serial status text, logged
    // when it changes; a box once the tick is over.
    void showSerialStatus(const std::string& text);
    void showNotice(const QString& text);
    // Greys "&GPS...", "&Filters..." and "&Serial Ports..." for good: an early
    // receiver model does not understand them.
    void disableConfigurationCommands();
    // The Profile menu's items, greyed while a profile job runs.
    void enableProfileCommands(bool enabled);
    // `text` in the hint line, until the next hint takes its place.
    void showInHintLine(const QString& text);
    // The share panel: how many clients, and where the stream is shared.
    void showShareClients(const QString& text, const QString& hint);
    // The data age's text in the status strip, and each group's panels
    // greyed or not as `age` says; a group is only touched when that changes.
    void showDataAge(const DataAgeView& age);
    // The panels were put back as they started: the next showing of the
    // data age greys every group afresh.
    void forgetDataAgeMarks();
    // Turns the window over to a replay: its menu goes before Help, the
    // commands that would reach a receiver are greyed, and the serial panel,
    // in a narrower face, is the replay's to show its state in.
    Panel* turnToReplay(QMenu* replayMenu);

    // The almanac download or upload, one at a time.
    AlmanacTransferJob& almanacTransfer();
    // The Profile menu's work.
    ProfileJob& profileJob() { return *profileJob_; }
    // The Replay menu and bar, made when the session's link first opens a
    // replay; null before.
    ReplayControls* replayControls() const { return replay_; }
    void attachReplay(ReplayDevice* device);

protected:
    // The hint line: status tips from every control land in Panel_Hint.
    bool event(QEvent* event) override;
    // ... and those of the program's other windows, which stop at their own.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing this window ends the program, whatever other windows are open.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildQuitShortcut();
    void showHint(QString hint);
    // The hourglass on the window and its ten busy controls while the break
    // sequence runs.
    void showBusy(bool busy);
    // The session's almanac transfer lights the Rx lamp as its replies come.
    void bindAlmanacTransfer();
    // The handlers above, on the session's timers and signals.
    void bindSession();

    // The form and menu tables name the members that hold what they make.
    friend struct MainFormTable;
    friend struct MainMenuTable;
    // The one test that holds the satellite columns' arrays against the
    // numbered names.
    friend class MainWindowTest_NumberedSatellitePanelsAreTheArrayPanels_Test;

    // Time
    QGroupBox* GroupBox_Time = nullptr;
    QLabel* Label_Time = nullptr;
    QLabel* Label_TimeMode = nullptr;
    QLabel* Label_GPS_UTC = nullptr;
    QLabel* Label_Date = nullptr;
    QLabel* Label5 = nullptr; // "GPS Week"
    QLabel* Label_TOW = nullptr;
    Panel* Panel_Time = nullptr;
    Panel* Panel_Date = nullptr;
    Panel* Panel_Week = nullptr;
    Panel* Panel_TOW = nullptr;

    // Velocity
    QGroupBox* GroupBox_Velocity = nullptr;
    QLabel* Label_Vel1 = nullptr;
    QLabel* Label_Vel2 = nullptr;
    QLabel* Label_Vel3 = nullptr;
    Panel* Panel_Vel1 = nullptr;
    Panel* Panel_Vel2 = nullptr;
    Panel* Panel_Vel3 = nullptr;
    QLabel* m = nullptr; // "m/s" units of the three rows
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;

    // Delta position since start
    QGroupBox* GroupBox_DeltaPos = nullptr;
    QLabel* Label6 = nullptr; // "dNorth"
    QLabel* Label4 = nullptr; // "dEast"
    Panel* Panel_DeltaLat = nullptr;
    Panel* Panel_DeltaLon = nullptr;
    QLabel* Label21 = nullptr; // "meters"
    QLabel* Label22 = nullptr;
    Panel* Panel_DeltaXYZ = nullptr;  // blank cover over Panel_DeltaLat
    Panel* Panel_DeltaXYZ2 = nullptr; // blank cover over Panel_DeltaLon
    QPushButton* Button_ResetLLA = nullptr;
    QLabel* Label23 = nullptr; // "Reset initial position"

    // Position: the ECEF panels lie over the LLA ones
    QGroupBox* GroupBox_Position = nullptr;
    QLabel* Label_Lat_X = nullptr;
    QLabel* Label_Lon_Y = nullptr;
    QLabel* Label_Alt_Z = nullptr;
    Panel* Panel_X = nullptr;
    Panel* Panel_Y = nullptr;
    Panel* Panel_Alt_Z = nullptr;
    Panel* Panel_NorthSouth = nullptr;
    Panel* Panel_LatDeg = nullptr;
    Panel* Panel_LatMin = nullptr;
    Panel* Panel_EastWest = nullptr;
    Panel* Panel_LonDeg = nullptr;
    Panel* Panel_LonMin = nullptr;
    QLabel* Label_Pmode1 = nullptr; // "m" of X, under the minute panel
    QLabel* Label_Pmode2 = nullptr; // "m" of Y
    QLabel* Label_Altitude = nullptr;
    QLabel* Label_Datum = nullptr;
    QLabel* Label3 = nullptr; // "Datum"
    Panel* Panel_Datum = nullptr;

    // Receiver status
    QGroupBox* GroupBox_Status = nullptr;
    QLabel* Label9 = nullptr; // "Mode"
    QLabel* Label_Health = nullptr;
    QLabel* Label14 = nullptr; // "DGPS"
    Panel* Panel_RecMode = nullptr;
    Panel* Panel_Health = nullptr;
    Panel* Panel_DGPS = nullptr;
    QLabel* Label1 = nullptr;  // "BBRAM:"
    QLabel* Label2 = nullptr;  // "Antenna:"
    QLabel* Label24 = nullptr; // "RTC:"
    QLabel* Label25 = nullptr; // "Almanac:"
    Lamp* Shape_Err1 = nullptr;
    Lamp* Shape_Err2 = nullptr;
    Lamp* Shape_Err3 = nullptr;
    Lamp* Shape_Err4 = nullptr;
    QLabel* Label_BBRAMLed = nullptr;
    QLabel* Label_AntennaLed = nullptr;
    QLabel* Label_RTCLed = nullptr;
    QLabel* Label_AlmanacLed = nullptr;

    // Satellites utilized: eight rows, also reachable as arrays for loops
    QGroupBox* GroupBox_Levels = nullptr;
    QLabel* Label_SV = nullptr;
    QLabel* Label_AMU = nullptr;
    QLabel* Label_AZ = nullptr;
    QLabel* Label_EL = nullptr;
    Panel *Panel_SV1 = nullptr, *Panel_SV2 = nullptr, *Panel_SV3 = nullptr, *Panel_SV4 = nullptr,
          *Panel_SV5 = nullptr, *Panel_SV6 = nullptr, *Panel_SV7 = nullptr, *Panel_SV8 = nullptr;
    Panel *Panel_AMU1 = nullptr, *Panel_AMU2 = nullptr, *Panel_AMU3 = nullptr, *Panel_AMU4 = nullptr,
          *Panel_AMU5 = nullptr, *Panel_AMU6 = nullptr, *Panel_AMU7 = nullptr, *Panel_AMU8 = nullptr;
    Panel *Panel_AZ1 = nullptr, *Panel_AZ2 = nullptr, *Panel_AZ3 = nullptr, *Panel_AZ4 = nullptr,
          *Panel_AZ5 = nullptr, *Panel_AZ6 = nullptr, *Panel_AZ7 = nullptr, *Panel_AZ8 = nullptr;
    Panel *Panel_EL1 = nullptr, *Panel_EL2 = nullptr, *Panel_EL3 = nullptr, *Panel_EL4 = nullptr,
          *Panel_EL5 = nullptr, *Panel_EL6 = nullptr, *Panel_EL7 = nullptr, *Panel_EL8 = nullptr;
    Panel* Panel_SV[8] = {};
    Panel* Panel_AMU[8] = {};
    Panel* Panel_AZ[8] = {};
    Panel* Panel_EL[8] = {};

    // Dilution of precision
    QGroupBox* GroupBox_DOP = nullptr;
    QLabel* Label_PDOP = nullptr;
    QLabel* Label_HDOP = nullptr;
    QLabel* Label_VDOP = nullptr;
    QLabel* Label_TDOP = nullptr;
    Panel* Panel_PDOP = nullptr;
    Panel* Panel_HDOP = nullptr;
    Panel* Panel_VDOP = nullptr;
    Panel* Panel_TDOP = nullptr;

    // Status strip along the bottom edge
    QWidget* StatusStrip = nullptr;
    Panel* Panel_TxRx = nullptr;
    QLabel* Label_Tx = nullptr;
    QLabel* Label_Rx = nullptr;
    Lamp* Shape_TxLED = nullptr;
    Lamp* Shape_RxLED = nullptr;
    Panel* Panel_Hint = nullptr;
    Panel* Panel_Record = nullptr;
    QLabel* Image_Record1 = nullptr;
    QLabel* Image_Record2 = nullptr;
    QLabel* Image_Record3 = nullptr;
    Panel* Panel_Version = nullptr;
    Panel* Panel_Serial = nullptr;
    Panel* Panel_DataAge = nullptr; // "No data for 12 s" while the receiver is silent
    Panel* Panel_Share = nullptr;   // "Shared: 3 clients" while the stream is shared
    Panel* Panel_FirstFix = nullptr; // "First fix after cold reset: 41 s", under the hint line

    // Menu
    QMenuBar* MainMenu_Main = nullptr;
    QMenu* InitializeMenu = nullptr;
    QAction* InitializeCold = nullptr;
    QAction* InitializeWarm = nullptr;
    QAction* N1 = nullptr;
    QAction* InitializePosition = nullptr;
    QAction* InitializeTime = nullptr;
    QAction* InitializeUpload = nullptr;
    QAction* N2 = nullptr;
    QAction* InitializeDownload = nullptr;
    QAction* InitializeTimeToPC = nullptr;
    QMenu* ConfigureMenu = nullptr;
    QAction* ConfigureIO = nullptr;
    QAction* ConfigureGPS = nullptr;
    QAction* ConfigureFilters = nullptr;
    QAction* ConfigureSerial = nullptr;
    QAction* N4 = nullptr; // between the receiver's settings and the share
    QAction* ConfigureShare = nullptr;
    QMenu* RecordMenu = nullptr;
    QAction* RecordFile = nullptr;
    QMenu* RecordData = nullptr;
    QAction* RecordDataOn = nullptr;
    QAction* RecordDataOff = nullptr;
    QMenu* ProfileMenu = nullptr;
    QAction* ProfileSave = nullptr;
    QAction* ProfileCompare = nullptr;
    QAction* ProfileRestore = nullptr;
    QMenu* WindowMenu = nullptr;
    QAction* WindowTrack = nullptr;
    QAction* WindowProductInfo = nullptr;
    QAction* N3 = nullptr; // between the receiver's windows and the views
    QAction* WindowSkyPlot = nullptr;
    QAction* WindowSignalLevels = nullptr;
    QAction* WindowScatter = nullptr;
    QAction* WindowEventLog = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* HelpAbout = nullptr;
    // Ctrl+Q, from any of the program's windows: as closing this one. No
    // menu has an item to end the program, so it is the window's own.
    QAction* QuitProgram = nullptr;

    // Which groups' panels the data age has greyed.
    DataAgeMarks dataAgeMarks_;

    ReceiverSession& session_;
    Application& app_;
    ControlTable controls_;
    MainLayout layout_;
    std::string serialStatus_; // the last status text, logged when it changes
    std::unique_ptr<ProfileJob> profileJob_;
    ReplayControls* replay_ = nullptr;
};

