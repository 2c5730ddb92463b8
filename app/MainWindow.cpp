#include "app/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>

#include "app/Application.h"
#include "app/EventLog.h"
#include "app/FirstFixDisplay.h"
#include "app/HintLine.h"
#include "app/WindowNames.h"
#include "app/Pictures.h"
#include "app/PollingTick.h"
#include "app/ReportDisplay.h"
#include "app/Startup.h"
#include "config/Commands.h"
#include "link/BreakSequence.h"
#include "platform/Dialogs.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "session/ReceiverSession.h"

TForm_Main* Form_Main = nullptr;

namespace {

constexpr int rowHeight = MainLayout::rowHeight;

QGroupBox* makeGroup(QWidget* parent, const char* name, const QString& title, int x, int y, int w, int h)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setGeometry(x, y, w, h);
    return group;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                  Qt::Alignment align = Qt::AlignLeft)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(x, y, w, rowHeight);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

Panel* makePanel(QWidget* parent, const char* name, int x, int y, int w, int h = rowHeight,
                 const QString& caption = QStringLiteral("?"))
{
    auto* panel = new Panel(parent, caption);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(x, y, w, h);
    return panel;
}

Lamp* makeLamp(QWidget* parent, const char* name, int x, int y)
{
    auto* lamp = new Lamp(parent, clGray);
    lamp->setObjectName(QLatin1String(name));
    lamp->move(x, y);
    return lamp;
}

// A row's caption names its panel for screen readers.
void nameRow(QLabel* label, QWidget* panel)
{
    label->setBuddy(panel);
}

} // namespace

TForm_Main::TForm_Main(ReceiverSession& session, Application& app)
    : session_(session)
    , app_(app)
{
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

    buildTimeGroup(client);
    buildVelocityGroup(client);
    buildDeltaGroup(client);
    buildPositionGroup(client);
    buildStatusGroup(client);
    buildLevelsGroup(client);
    buildDopGroup(client);
    buildStatusStrip(client);
    buildMenu();
    buildQuitShortcut();

    Timer_RNBX = new QTimer(this);
    Timer_RNBX->setObjectName(QStringLiteral("Timer_RNBX"));
    Timer_RNBX->setInterval(200);
    connect(Timer_RNBX, &QTimer::timeout, this, &TForm_Main::RNBXTimer);
    TimerBreak = new QTimer(this);
    TimerBreak->setObjectName(QStringLiteral("TimerBreak"));
    TimerBreak->setInterval(400);
    connect(TimerBreak, &QTimer::timeout, this, &TForm_Main::TimerBreakTimer);
    makeAlmanacTransfer();

    // Client area plus the menu bar, and no resizing.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());

    linkWindow = this;
    qApp->installEventFilter(this);
    FormCreate();
}

TForm_Main::~TForm_Main()
{
    FormDestroy();
    if (linkWindow == this)
        linkWindow = nullptr;
    if (Form_Main == this)
        Form_Main = nullptr;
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
        logCommandSent(bytes, size);
    };
}

void TForm_Main::buildTimeGroup(QWidget* client)
{
    GroupBox_Time = makeGroup(client, "GroupBox_Time", QStringLiteral("Time"), 0, 0, layout_.leftWidth, 104);
    setHint(GroupBox_Time, QStringLiteral("Time: Packets 21, 41."));
    QWidget* g = GroupBox_Time;
    const int y[4] = {19, 40, 61, 82};

    Label_Time = makeLabel(g, "Label_Time", QStringLiteral("Time"), 6, y[0], 32);
    // The time scale of the position reports, in the label column beside "Time".
    Label_TimeMode = makeLabel(g, "Label_TimeMode", QStringLiteral("?"), 38, y[0], 29, Qt::AlignRight);
    // No caption of its own: kept so that code naming it finds it.
    Label_GPS_UTC = makeLabel(g, "Label_GPS_UTC", QString(), 38, y[0], 29);
    Label_GPS_UTC->hide();
    Label_Date = makeLabel(g, "Label_Date", QStringLiteral("Date"), 6, y[1], 61);
    Label5 = makeLabel(g, "Label5", QStringLiteral("GPS Week"), 6, y[2], 61);
    Label_TOW = makeLabel(g, "Label_TOW", QStringLiteral("TOW"), 6, y[3], 61);

    const int w = layout_.timePanel;
    Panel_Time = makePanel(g, "Panel_Time", 70, y[0], w);
    Panel_Date = makePanel(g, "Panel_Date", 70, y[1], w);
    Panel_Week = makePanel(g, "Panel_Week", 70, y[2], w);
    Panel_TOW = makePanel(g, "Panel_TOW", 70, y[3], w);
    nameRow(Label_Time, Panel_Time);
    nameRow(Label_Date, Panel_Date);
    nameRow(Label5, Panel_Week);
    nameRow(Label_TOW, Panel_TOW);
}

void TForm_Main::buildVelocityGroup(QWidget* client)
{
    GroupBox_Velocity = makeGroup(client, "GroupBox_Velocity", QStringLiteral("Velocity"), 0, 106, layout_.leftWidth, 95);
    QWidget* g = GroupBox_Velocity;
    const int y[3] = {20, 42, 64};

    Label_Vel1 = makeLabel(g, "Label_Vel1", QStringLiteral("?"), 6, y[0], 44);
    Label_Vel2 = makeLabel(g, "Label_Vel2", QStringLiteral("?"), 6, y[1], 44);
    Label_Vel3 = makeLabel(g, "Label_Vel3", QStringLiteral("?"), 6, y[2], 44);
    const int w = layout_.valuePanel, unitX = 54 + w + 4;
    Panel_Vel1 = makePanel(g, "Panel_Vel1", 54, y[0], w);
    Panel_Vel2 = makePanel(g, "Panel_Vel2", 54, y[1], w);
    Panel_Vel3 = makePanel(g, "Panel_Vel3", 54, y[2], w);
    m = makeLabel(g, "m", QStringLiteral("m/s"), unitX, y[0], 30);
    Label7 = makeLabel(g, "Label7", QStringLiteral("m/s"), unitX, y[1], 30);
    Label8 = makeLabel(g, "Label8", QStringLiteral("m/s"), unitX, y[2], 30);
    for (QLabel* unit : {m, Label7, Label8})
        setHint(unit, QStringLiteral("meters/second"));
    nameRow(Label_Vel1, Panel_Vel1);
    nameRow(Label_Vel2, Panel_Vel2);
    nameRow(Label_Vel3, Panel_Vel3);
}

void TForm_Main::buildDeltaGroup(QWidget* client)
{
    GroupBox_DeltaPos = makeGroup(client, "GroupBox_DeltaPos", QStringLiteral("Delta Position Since Start"), 0, 203,
                                  layout_.leftWidth, MainLayout::groupsHeight - 203);
    setHint(GroupBox_DeltaPos, QStringLiteral("Change in position"));
    QWidget* g = GroupBox_DeltaPos;
    const int w = layout_.valuePanel, unitX = 54 + w + 4;

    Label6 = makeLabel(g, "Label6", QStringLiteral("dNorth"), 6, 19, 44);
    setHint(Label6, QStringLiteral("Delta north"));
    Panel_DeltaLat = makePanel(g, "Panel_DeltaLat", 54, 19, w);
    Panel_DeltaLat->setHint(QStringLiteral("Delta north"));
    Label21 = makeLabel(g, "Label21", QStringLiteral("meters"), unitX, 19, 44);

    Label4 = makeLabel(g, "Label4", QStringLiteral("dEast"), 6, 40, 44);
    setHint(Label4, QStringLiteral("Delta east"));
    Panel_DeltaLon = makePanel(g, "Panel_DeltaLon", 54, 40, w);
    Panel_DeltaLon->setHint(QStringLiteral("Delta east"));
    Label22 = makeLabel(g, "Label22", QStringLiteral("meters"), unitX, 40, 44);
    nameRow(Label6, Panel_DeltaLat);
    nameRow(Label4, Panel_DeltaLon);

    // Until the first LLA report, and in ECEF mode, blanks stand over the values.
    Panel_DeltaXYZ = makePanel(g, "Panel_DeltaXYZ", 54, 19, w, rowHeight, QString());
    Panel_DeltaXYZ->setColor(clInactiveCaptionText);
    Panel_DeltaXYZ->setAccessibleName(QStringLiteral("no delta in ECEF mode"));
    Panel_DeltaXYZ2 = makePanel(g, "Panel_DeltaXYZ2", 54, 40, w, rowHeight, QString());
    Panel_DeltaXYZ2->setColor(clInactiveCaptionText);
    Panel_DeltaXYZ2->setAccessibleName(QStringLiteral("no delta in ECEF mode"));
    Panel_DeltaXYZ->raise();
    Panel_DeltaXYZ2->raise();

    Button_ResetLLA = new QPushButton(g);
    Button_ResetLLA->setObjectName(QStringLiteral("Button_ResetLLA"));
    Button_ResetLLA->setGeometry(38, 65, 12, 12);
    Button_ResetLLA->setAccessibleName(QStringLiteral("Reset initial position"));
    setHint(Button_ResetLLA, QStringLiteral("Press to set current position as initial position"));
    connect(Button_ResetLLA, &QPushButton::clicked, this, &TForm_Main::Button_ResetLLAClick);
    Label23 = makeLabel(g, "Label23", QStringLiteral("Reset initial position"), 54, 61, 128);
    nameRow(Label23, Button_ResetLLA);
}

void TForm_Main::buildPositionGroup(QWidget* client)
{
    GroupBox_Position = makeGroup(client, "GroupBox_Position", QStringLiteral("Position"), layout_.middleX, 0,
                                  layout_.middleWidth, 110);
    setHint(GroupBox_Position, QStringLiteral(" Position: Packet 0x42"));
    QWidget* g = GroupBox_Position;
    const int y[4] = {19, 40, 61, 82};

    Label_Lat_X = makeLabel(g, "Label_Lat_X", QStringLiteral("?"), 6, y[0], 62);
    Label_Lon_Y = makeLabel(g, "Label_Lon_Y", QStringLiteral("?"), 6, y[1], 62);
    Label_Alt_Z = makeLabel(g, "Label_Alt_Z", QStringLiteral("?"), 6, y[2], 62);

    // The ECEF units lie under the minute panels: seen only when those hide.
    const int xw = layout_.coordinatePanel, unitX = 72 + xw + 3;
    Label_Pmode1 = makeLabel(g, "Label_Pmode1", QStringLiteral("m"), unitX, y[0], 12);
    Label_Pmode2 = makeLabel(g, "Label_Pmode2", QStringLiteral("m"), unitX, y[1], 12);

    const int degW = layout_.degreePanel, minX = 93 + degW + 3, minW = layout_.minutePanel;
    Panel_NorthSouth = makePanel(g, "Panel_NorthSouth", 72, y[0], 18);
    Panel_LatDeg = makePanel(g, "Panel_LatDeg", 93, y[0], degW);
    Panel_LatMin = makePanel(g, "Panel_LatMin", minX, y[0], minW);
    Panel_EastWest = makePanel(g, "Panel_EastWest", 72, y[1], 18);
    Panel_LonDeg = makePanel(g, "Panel_LonDeg", 93, y[1], degW);
    Panel_LonMin = makePanel(g, "Panel_LonMin", minX, y[1], minW);

    Panel_X = makePanel(g, "Panel_X", 72, y[0], xw);
    Panel_Y = makePanel(g, "Panel_Y", 72, y[1], xw);
    Panel_X->hide();
    Panel_Y->hide();

    Panel_Alt_Z = makePanel(g, "Panel_Alt_Z", 72, y[2], xw);
    Label_Altitude = makeLabel(g, "Label_Altitude", QStringLiteral("m"), unitX, y[2], 12);
    Label_Datum = makeLabel(g, "Label_Datum", QStringLiteral("HAE"), unitX + 15, y[2], 28);
    setHint(Label_Datum, QStringLiteral("Height Above Ellipsoid (datum)"));

    // The longest datum names ("Prov S. Amer 1956-Venezuela") need the whole
    // row and a narrower face.
    Label3 = makeLabel(g, "Label3", QStringLiteral("Datum"), 6, y[3], 44);
    Panel_Datum = makePanel(g, "Panel_Datum", 52, y[3], layout_.middleWidth - 58, rowHeight, QString());
    QFont narrow = Panel_Datum->font();
    narrow.setStretch(QFont::SemiCondensed);
    Panel_Datum->setFont(narrow);

    nameRow(Label_Lat_X, Panel_LatDeg);
    nameRow(Label_Lon_Y, Panel_LonDeg);
    nameRow(Label_Alt_Z, Panel_Alt_Z);
    nameRow(Label3, Panel_Datum);
}

void TForm_Main::buildStatusGroup(QWidget* client)
{
    GroupBox_Status = makeGroup(client, "GroupBox_Status", QStringLiteral("Receiver Status"), layout_.middleX, 112,
                                layout_.middleWidth, MainLayout::groupsHeight - 112);
    setHint(GroupBox_Status, QStringLiteral("Health: 26, 46, 4B;  Mode: 24, 6D;  DGPS: 62, 82"));
    QWidget* g = GroupBox_Status;

    Label9 = makeLabel(g, "Label9", QStringLiteral("Mode"), 6, 19, 44);
    Label_Health = makeLabel(g, "Label_Health", QStringLiteral("Health"), 6, 40, 44);
    Label14 = makeLabel(g, "Label14", QStringLiteral("DGPS"), 6, 61, 44);
    const int w = layout_.statusPanel;
    Panel_RecMode = makePanel(g, "Panel_RecMode", 54, 19, w);
    Panel_RecMode->setHint(QStringLiteral("Receiver Mode: Packet 6D"));
    Panel_Health = makePanel(g, "Panel_Health", 54, 40, w);
    Panel_Health->setHint(QStringLiteral("Receiver Health: Packet 46"));
    Panel_DGPS = makePanel(g, "Panel_DGPS", 54, 61, w);
    Panel_DGPS->setHint(QStringLiteral("Differential GPS Mode: Packet 82"));
    nameRow(Label9, Panel_RecMode);
    nameRow(Label_Health, Panel_Health);
    nameRow(Label14, Panel_DGPS);

    const int y[4] = {88, 109, 130, 151};
    const int lampTextWidth = layout_.middleWidth - 81;
    Label1 = makeLabel(g, "Label1", QStringLiteral("BBRAM:"), 6, y[0], 56);
    Label2 = makeLabel(g, "Label2", QStringLiteral("Antenna:"), 6, y[1], 56);
    Label24 = makeLabel(g, "Label24", QStringLiteral("RTC:"), 6, y[2], 56);
    Label25 = makeLabel(g, "Label25", QStringLiteral("Almanac:"), 6, y[3], 56);
    Shape_Err1 = makeLamp(g, "Shape_Err1", 65, y[0] + 6);
    Shape_Err2 = makeLamp(g, "Shape_Err2", 65, y[1] + 6);
    Shape_Err3 = makeLamp(g, "Shape_Err3", 65, y[2] + 6);
    Shape_Err4 = makeLamp(g, "Shape_Err4", 65, y[3] + 6);
    setHint(Shape_Err1, QStringLiteral("When yellow, there was no battery back-up at start-up "));
    setHint(Shape_Err2, QStringLiteral("When red, there is an antenna feed line fault"));
    setHint(Shape_Err3, QStringLiteral("When yellow, RTC was not available at start-up"));
    setHint(Shape_Err4, QStringLiteral("When yellow, the almanac is not yet complete/current"));
    Label_BBRAMLed = makeLabel(g, "Label_BBRAMLed", QStringLiteral("available at start"), 77, y[0], lampTextWidth);
    Label_AntennaLed = makeLabel(g, "Label_AntennaLed", QStringLiteral("feed line OK"), 77, y[1], lampTextWidth);
    Label_RTCLed = makeLabel(g, "Label_RTCLed", QStringLiteral("available at start"), 77, y[2], lampTextWidth);
    Label_AlmanacLed = makeLabel(g, "Label_AlmanacLed", QStringLiteral("complete && current"), 77, y[3], lampTextWidth);
    // With a buddy a label reads "&&" as one ampersand, as the captions are written.
    nameRow(Label_BBRAMLed, Shape_Err1);
    nameRow(Label_AntennaLed, Shape_Err2);
    nameRow(Label_RTCLed, Shape_Err3);
    nameRow(Label_AlmanacLed, Shape_Err4);
    for (QLabel* text : {Label_BBRAMLed, Label_AntennaLed, Label_RTCLed, Label_AlmanacLed})
        setHint(text, QStringLiteral("Receiver Status: Packet 4B"));
}

void TForm_Main::buildLevelsGroup(QWidget* client)
{
    GroupBox_Levels = makeGroup(client, "GroupBox_Levels", QStringLiteral("Satellites Utilized"), layout_.rightX, 0,
                                layout_.rightWidth, 190);
    setHint(GroupBox_Levels, QStringLiteral("Tracking Status: Pkts 3C, 5C;  SV Selection: Pkts 24, 6D"));
    QWidget* g = GroupBox_Levels;

    struct Column {
        int x, w;
    };
    const Column sv{5, layout_.svColumn};
    const Column amu{sv.x + sv.w + 2, layout_.amuColumn};
    const Column az{amu.x + amu.w + 2, layout_.azColumn};
    const Column el{az.x + az.w + 2, layout_.elColumn};
    Label_SV = makeLabel(g, "Label_SV", QStringLiteral("SV"), sv.x, 16, sv.w, Qt::AlignHCenter);
    Label_AMU = makeLabel(g, "Label_AMU", QStringLiteral("AMU"), amu.x, 16, amu.w, Qt::AlignHCenter);
    Label_AZ = makeLabel(g, "Label_AZ", QStringLiteral("Az."), az.x, 16, az.w, Qt::AlignHCenter);
    Label_EL = makeLabel(g, "Label_EL", QStringLiteral("Elev."), el.x, 16, el.w, Qt::AlignHCenter);

    static const char* const svNames[8] = {"Panel_SV1", "Panel_SV2", "Panel_SV3", "Panel_SV4", "Panel_SV5", "Panel_SV6", "Panel_SV7", "Panel_SV8"};
    static const char* const amuNames[8] = {"Panel_AMU1", "Panel_AMU2", "Panel_AMU3", "Panel_AMU4", "Panel_AMU5", "Panel_AMU6", "Panel_AMU7", "Panel_AMU8"};
    static const char* const azNames[8] = {"Panel_AZ1", "Panel_AZ2", "Panel_AZ3", "Panel_AZ4", "Panel_AZ5", "Panel_AZ6", "Panel_AZ7", "Panel_AZ8"};
    static const char* const elNames[8] = {"Panel_EL1", "Panel_EL2", "Panel_EL3", "Panel_EL4", "Panel_EL5", "Panel_EL6", "Panel_EL7", "Panel_EL8"};
    const int rowPitch = 19, panelHeight = 18, firstRow = 35;
    for (int i = 0; i < 8; ++i) {
        const int y = firstRow + i * rowPitch;
        Panel_SV[i] = makePanel(g, svNames[i], sv.x, y, sv.w, panelHeight, QString());
        Panel_SV[i]->setHint(QStringLiteral("When green, this SV is being used for fixes"));
        Panel_AMU[i] = makePanel(g, amuNames[i], amu.x, y, amu.w, panelHeight, QString());
        Panel_AZ[i] = makePanel(g, azNames[i], az.x, y, az.w, panelHeight, QString());
        Panel_EL[i] = makePanel(g, elNames[i], el.x, y, el.w, panelHeight, QString());
    }
    // The numbered names point at the same panels as the arrays.
    using Member = Panel* TForm_Main::*;
    const Member named[4][8] = {
        {&TForm_Main::Panel_SV1, &TForm_Main::Panel_SV2, &TForm_Main::Panel_SV3, &TForm_Main::Panel_SV4,
         &TForm_Main::Panel_SV5, &TForm_Main::Panel_SV6, &TForm_Main::Panel_SV7, &TForm_Main::Panel_SV8},
        {&TForm_Main::Panel_AMU1, &TForm_Main::Panel_AMU2, &TForm_Main::Panel_AMU3, &TForm_Main::Panel_AMU4,
         &TForm_Main::Panel_AMU5, &TForm_Main::Panel_AMU6, &TForm_Main::Panel_AMU7, &TForm_Main::Panel_AMU8},
        {&TForm_Main::Panel_AZ1, &TForm_Main::Panel_AZ2, &TForm_Main::Panel_AZ3, &TForm_Main::Panel_AZ4,
         &TForm_Main::Panel_AZ5, &TForm_Main::Panel_AZ6, &TForm_Main::Panel_AZ7, &TForm_Main::Panel_AZ8},
        {&TForm_Main::Panel_EL1, &TForm_Main::Panel_EL2, &TForm_Main::Panel_EL3, &TForm_Main::Panel_EL4,
         &TForm_Main::Panel_EL5, &TForm_Main::Panel_EL6, &TForm_Main::Panel_EL7, &TForm_Main::Panel_EL8},
    };
    Panel** const columns[4] = {Panel_SV, Panel_AMU, Panel_AZ, Panel_EL};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 8; ++i)
            this->*named[c][i] = columns[c][i];
}

void TForm_Main::buildDopGroup(QWidget* client)
{
    GroupBox_DOP = makeGroup(client, "GroupBox_DOP", QString(), layout_.rightX, 192, layout_.rightWidth,
                             MainLayout::groupsHeight - 192);
    setHint(GroupBox_DOP, QStringLiteral("Dilution of Precision: Packets 24, 6D"));
    QWidget* g = GroupBox_DOP;
    const int y[4] = {9, 31, 53, 75};

    Label_PDOP = makeLabel(g, "Label_PDOP", QStringLiteral("PDOP"), 18, y[0], 40);
    Label_HDOP = makeLabel(g, "Label_HDOP", QStringLiteral("HDOP"), 18, y[1], 40);
    Label_VDOP = makeLabel(g, "Label_VDOP", QStringLiteral("VDOP"), 18, y[2], 40);
    Label_TDOP = makeLabel(g, "Label_TDOP", QStringLiteral("TDOP"), 18, y[3], 40);
    const int w = layout_.dopPanel;
    Panel_PDOP = makePanel(g, "Panel_PDOP", 60, y[0], w);
    Panel_HDOP = makePanel(g, "Panel_HDOP", 60, y[1], w);
    Panel_VDOP = makePanel(g, "Panel_VDOP", 60, y[2], w);
    Panel_TDOP = makePanel(g, "Panel_TDOP", 60, y[3], w);
    nameRow(Label_PDOP, Panel_PDOP);
    nameRow(Label_HDOP, Panel_HDOP);
    nameRow(Label_VDOP, Panel_VDOP);
    nameRow(Label_TDOP, Panel_TDOP);
}

void TForm_Main::buildStatusStrip(QWidget* client)
{
    auto* strip = new QFrame(client);
    strip->setObjectName(QStringLiteral("StatusStrip"));
    strip->setFrameStyle(QFrame::Panel | QFrame::Raised);
    const int clientWidth = layout_.clientWidth;
    strip->setGeometry(0, MainLayout::stripTop, clientWidth, layout_.clientHeight - MainLayout::stripTop);
    StatusStrip = strip;
    const int y = 4, h = MainLayout::stripRowHeight;

    // The strip has the hint line in view, so its own hints do not pop up.
    Panel_TxRx = makePanel(strip, "Panel_TxRx", 3, y, 64, h, QString());
    Panel_TxRx->setHint(QStringLiteral("Serial Activity"), false);
    Label_Tx = makeLabel(Panel_TxRx, "Label_Tx", QStringLiteral("Tx"), 5, 2, 16);
    Shape_TxLED = makeLamp(Panel_TxRx, "Shape_TxLED", 22, 8);
    Label_Rx = makeLabel(Panel_TxRx, "Label_Rx", QStringLiteral("Rx"), 36, 2, 16);
    Shape_RxLED = makeLamp(Panel_TxRx, "Shape_RxLED", 53, 8);
    nameRow(Label_Tx, Shape_TxLED);
    nameRow(Label_Rx, Shape_RxLED);

    // The hint line has a row of its own: the longest hints take most of
    // the window's width.
    Panel_Hint = makePanel(strip, "Panel_Hint", 3, y + h + 4, clientWidth - 6, h, QString());
    Panel_Hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel_Hint->setIndent(4);
    Panel_Hint->setHint(QStringLiteral("Hint Box"), false);

    Panel_Record = makePanel(strip, "Panel_Record", 69, y, 26, h, QString());
    Panel_Record->setHint(QStringLiteral("Data Recording Off"), false);
    QLabel** images[3] = {&Image_Record1, &Image_Record2, &Image_Record3};
    for (int i = 0; i < 3; ++i) {
        auto* image = new QLabel(Panel_Record);
        image->setObjectName(QStringLiteral("Image_Record%1").arg(i + 1));
        image->setPixmap(recordPicture(i));
        image->setGeometry(5, 3, 16, 16);
        image->setAccessibleName(QStringLiteral("recording"));
        image->hide();
        *images[i] = image;
    }

    // Wide enough for the widest version, "Ver 255.255"; the port takes
    // the rest of the row, for the long names of network ports and files.
    Panel_Version = makePanel(strip, "Panel_Version", 97, y, layout_.versionPanel, h, QString());
    Panel_Version->setHint(QStringLiteral("Firmware Version"), false);
    const int serialX = 97 + layout_.versionPanel + 2;
    const int ageX = clientWidth - 3 - layout_.dataAgePanel;
    const int shareX = ageX - 2 - layout_.sharePanel;
    Panel_Serial = makePanel(strip, "Panel_Serial", serialX, y, shareX - 2 - serialX, h, QString());
    Panel_Serial->setHint(QStringLiteral("Serial Port Configuration"), false);
    Panel_DataAge = makePanel(strip, "Panel_DataAge", ageX, y, layout_.dataAgePanel, h, QString());
    Panel_DataAge->setHint(QStringLiteral("Time since the last report, once it is 3 s or more"), false);
    Panel_Share = makePanel(strip, "Panel_Share", shareX, y, layout_.sharePanel, h, QString());
    Panel_Share->setHint(QStringLiteral("Stream not shared"), false);
    // Below the hint line, where no hint overwrites it.
    Panel_FirstFix = makePanel(strip, "Panel_FirstFix", 3, y + 2 * (h + 4), layout_.firstFixPanel, h, QString());
    Panel_FirstFix->setHint(QStringLiteral("Time from the last cold or warm reset to the first 2-D or 3-D fix"), false);
}

void TForm_Main::buildMenu()
{
    MainMenu_Main = menuBar();
    MainMenu_Main->setObjectName(QStringLiteral("MainMenu_Main"));

    InitializeMenu = MainMenu_Main->addMenu(QStringLiteral("&Initialize"));
    InitializeMenu->setObjectName(QStringLiteral("InitializeMenu"));
    InitializeCold = InitializeMenu->addAction(QStringLiteral("&Cold Reset"));
    InitializeCold->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(InitializeCold, &QAction::triggered, this, &TForm_Main::InitializeColdClick);
    InitializeWarm = InitializeMenu->addAction(QStringLiteral("&Warm Reset"));
    InitializeWarm->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(InitializeWarm, &QAction::triggered, this, &TForm_Main::InitializeWarmClick);
    N1 = InitializeMenu->addSeparator();
    InitializePosition = InitializeMenu->addAction(QStringLiteral("Upload &Position..."));
    connect(InitializePosition, &QAction::triggered, this, &TForm_Main::InitializePositionClick);
    InitializeTime = InitializeMenu->addAction(QStringLiteral("Upload &Time From PC..."));
    connect(InitializeTime, &QAction::triggered, this, &TForm_Main::InitializeTimeClick);
    InitializeUpload = InitializeMenu->addAction(QStringLiteral("&Upload Almanac..."));
    connect(InitializeUpload, &QAction::triggered, this, &TForm_Main::InitializeUploadClick);
    N2 = InitializeMenu->addSeparator();
    InitializeDownload = InitializeMenu->addAction(QStringLiteral("&Download Almanac..."));
    connect(InitializeDownload, &QAction::triggered, this, &TForm_Main::InitializeDownloadClick);
    InitializeTimeToPC = InitializeMenu->addAction(QStringLiteral("Down&load Time To PC"));
    connect(InitializeTimeToPC, &QAction::triggered, this, &TForm_Main::InitializeTimeToPCClick);

    ConfigureMenu = MainMenu_Main->addMenu(QStringLiteral("&Configure"));
    ConfigureMenu->setObjectName(QStringLiteral("ConfigureMenu"));
    ConfigureIO = ConfigureMenu->addAction(QStringLiteral("&I/O Options..."));
    connect(ConfigureIO, &QAction::triggered, this, &TForm_Main::ConfigureIOClick);
    ConfigureGPS = ConfigureMenu->addAction(QStringLiteral("&GPS..."));
    connect(ConfigureGPS, &QAction::triggered, this, &TForm_Main::ConfigureGPSClick);
    ConfigureFilters = ConfigureMenu->addAction(QStringLiteral("&Filters..."));
    connect(ConfigureFilters, &QAction::triggered, this, &TForm_Main::ConfigureFiltersClick);
    ConfigureSerial = ConfigureMenu->addAction(QStringLiteral("&Serial Ports..."));
    connect(ConfigureSerial, &QAction::triggered, this, &TForm_Main::ConfigureSerialClick);
    N4 = ConfigureMenu->addSeparator();
    ConfigureShare = ConfigureMenu->addAction(QStringLiteral("S&hare Stream..."));
    connect(ConfigureShare, &QAction::triggered, this, &TForm_Main::ConfigureShareClick);

    RecordMenu = MainMenu_Main->addMenu(QStringLiteral("&Record"));
    RecordMenu->setObjectName(QStringLiteral("RecordMenu"));
    RecordFile = RecordMenu->addAction(QStringLiteral("&File..."));
    connect(RecordFile, &QAction::triggered, this, &TForm_Main::RecordFileClick);
    RecordData = RecordMenu->addMenu(QStringLiteral("&Data Recording"));
    RecordData->setObjectName(QStringLiteral("RecordData"));
    RecordDataOn = RecordData->addAction(QStringLiteral("&On"));
    RecordDataOn->setCheckable(true);
    connect(RecordDataOn, &QAction::triggered, this, &TForm_Main::RecordDataOnClick);
    RecordDataOff = RecordData->addAction(QStringLiteral("O&ff"));
    RecordDataOff->setCheckable(true);
    RecordDataOff->setChecked(true);
    connect(RecordDataOff, &QAction::triggered, this, &TForm_Main::RecordDataOffClick);

    buildProfileMenu();

    WindowMenu = MainMenu_Main->addMenu(QStringLiteral("&Window"));
    WindowMenu->setObjectName(QStringLiteral("WindowMenu"));
    WindowTrack = WindowMenu->addAction(QStringLiteral("&Track Status..."));
    connect(WindowTrack, &QAction::triggered, this, &TForm_Main::WindowTrackClick);
    WindowProductInfo = WindowMenu->addAction(QStringLiteral("&Product Info..."));
    connect(WindowProductInfo, &QAction::triggered, this, &TForm_Main::WindowProductInfoClick);
    N3 = WindowMenu->addSeparator();
    WindowSkyPlot = WindowMenu->addAction(QStringLiteral("S&ky Plot"));
    connect(WindowSkyPlot, &QAction::triggered, this, &TForm_Main::WindowSkyPlotClick);
    WindowSignalLevels = WindowMenu->addAction(QStringLiteral("Signal &Levels"));
    connect(WindowSignalLevels, &QAction::triggered, this, &TForm_Main::WindowSignalLevelsClick);
    WindowScatter = WindowMenu->addAction(QStringLiteral("Position &Scatter"));
    connect(WindowScatter, &QAction::triggered, this, &TForm_Main::WindowScatterClick);
    WindowEventLog = WindowMenu->addAction(QStringLiteral("&Event Log"));
    connect(WindowEventLog, &QAction::triggered, this, &TForm_Main::WindowEventLogClick);

    HelpMenu = MainMenu_Main->addMenu(QStringLiteral("&Help"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    HelpAbout = HelpMenu->addAction(QStringLiteral("&About..."));
    connect(HelpAbout, &QAction::triggered, this, &TForm_Main::HelpAboutClick);

    const std::pair<QAction*, const char*> names[] = {
        {InitializeCold, "InitializeCold"}, {InitializeWarm, "InitializeWarm"}, {N1, "N1"},
        {InitializePosition, "InitializePosition"}, {InitializeTime, "InitializeTime"},
        {InitializeUpload, "InitializeUpload"}, {N2, "N2"}, {InitializeDownload, "InitializeDownload"},
        {InitializeTimeToPC, "InitializeTimeToPC"}, {ConfigureIO, "ConfigureIO"}, {ConfigureGPS, "ConfigureGPS"},
        {ConfigureFilters, "ConfigureFilters"}, {ConfigureSerial, "ConfigureSerial"},
        {N4, "N4"}, {ConfigureShare, "ConfigureShare"}, {RecordFile, "RecordFile"},
        {RecordDataOn, "RecordDataOn"}, {RecordDataOff, "RecordDataOff"}, {WindowTrack, "WindowTrack"},
        {WindowProductInfo, "WindowProductInfo"}, {N3, "N3"}, {WindowSkyPlot, "WindowSkyPlot"},
        {WindowSignalLevels, "WindowSignalLevels"}, {WindowScatter, "WindowScatter"},
        {WindowEventLog, "WindowEventLog"}, {HelpAbout, "HelpAbout"},
    };
    for (const auto& [action, name] : names)
        action->setObjectName(QLatin1String(name));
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
    // A status tip travels up to its window and no further; the other
    // windows' tips are caught as they reach their window.
    if (e->type() == QEvent::StatusTip && watched != this && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->isWindow()) {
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
        QCoreApplication::quit();
    }
}

void TForm_Main::RNBXTimer()
{
    runPollingTick(*this);
}

void TForm_Main::TimerBreakTimer()
{
    runBreakStep(*this);
}

void TForm_Main::InitializeColdClick()
{
    if (dialogs().askYesNo(QStringLiteral("Really clear battery backed-up RAM?"), QStringLiteral("Cold reset?"))) {
        sendColdReset(port());
        startFirstFix(*this, ResetKind::Cold);
    }
}

void TForm_Main::InitializeWarmClick()
{
    if (dialogs().askYesNo(QStringLiteral("Really restart the receiver?"), QStringLiteral("Warm reset?"))) {
        sendWarmReset(port());
        startFirstFix(*this, ResetKind::Warm);
    }
}

void TForm_Main::HelpAboutClick()
{
    app_.open(AppWindow::About);
}

void TForm_Main::Button_ResetLLAClick()
{
    resetDeltaOrigin(reportState.deltaOrigin);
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

void TForm_Main::showNotice(const std::string& text)
{
    // After the tick, so that the ticks go on while the box is open.
    QTimer::singleShot(0, this, [message = QString::fromStdString(text)] {
        dialogs().message(message, QStringLiteral("Serial Port Configuration"));
    });
}

void TForm_Main::startBreakTimer()
{
    TimerBreak->start();
}

void TForm_Main::stopBreakTimer()
{
    TimerBreak->stop();
}

bool TForm_Main::breakTimerActive() const
{
    return TimerBreak->isActive();
}

void TForm_Main::startPollingTimer()
{
    Timer_RNBX->start();
}

void TForm_Main::stopPollingTimer()
{
    Timer_RNBX->stop();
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
            logEvent(QStringLiteral("Port: ") + QString::fromStdString(text));
    }
}

void TForm_Main::showBusy(bool busy)
{
    showBusyCursors(busy);
}

void TForm_Main::repeatStartupQueries()
{
    session_.tick().startupCountdown = 4;
}
