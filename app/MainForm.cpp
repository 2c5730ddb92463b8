// The main window's controls as one table, and the builder that walks it.
#include "app/MainForm.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStringView>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "app/FormLength.h"
#include "app/MainWindow.h"
#include "app/Pictures.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"

// Object name and the member that holds the control: spelt once, so they
// cannot part.
#define NAMED(member) #member, &TForm_Main::member

namespace {

using F = TForm_Main;

// Picks the branch of FormBuilder::make that creates the widget. The helper functions below pair
// each kind with a fitting member type.
enum class Kind { Group, Label, Panel, Lamp, Button, Strip, Picture };

using Member = std::variant<QGroupBox* F::*, QLabel* F::*, Panel* F::*, Lamp* F::*, QPushButton* F::*,
                            QWidget* F::*, Panel* (F::*)[8]>;

// One table entry, or a numbered column of them when `rows` is above 1. The helpers fill in the
// leading fields; the chained modifiers set the rest, and a field left at its default makes the
// builder skip that step.
struct Control {
    Kind kind;
    const char* parent; // object name; null for the client area
    const char* name;
    // Where the finished widget's pointer is stored. The type held here decides the cast in
    // keep(), so it must suit `kind`.
    Member member;
    // Relative to the parent widget, and still sums of layout widths: they become pixels when
    // make() calls them with the layout.
    FormLength x, y, w, h;
    // A view, not a copy. The widgets get strings that point at the same characters, so the text
    // must be a literal or something else that lives as long.
    QStringView text;
    // A null view means no hint. An empty literal such as u"" is not null and would still be set.
    QStringView hint = {};
    bool hintPopsUp = true;
    const char* captioned = nullptr; // the control a label names for screen readers
    QStringView accessible = {};
    Qt::Alignment align = {};
    // Below zero leaves the panel's own indent, since 0 is an indent one may ask for.
    int indent = -1;
    // clWindow stands for "not given": make() sets a colour on a panel when this differs from it.
    TColor colour = clWindow;
    bool hidden = false;
    bool narrow = false;
    int picture = -1;
    // Needed for a Button, whose clicked signal is connected to it on the form; button() takes it
    // as a parameter for that reason.
    void (F::*clicked)() = nullptr;
    // A column of `rows` numbered controls, `pitch` apart.
    int rows = 1, pitch = 0;

    // Like the modifiers after it, this changes a copy and returns it, so calls can be chained
    // inside a constexpr table whose entries are themselves constant.
    constexpr Control hinted(QStringView text, bool popUp = true) const { Control c = *this; c.hint = text; c.hintPopsUp = popUp; return c; }
    // For labels alone: the builder casts the widget of an entry with `captioned` set to QLabel.
    // `name` is the object name as the table spells it, without a row number.
    constexpr Control captions(const char* name) const { Control c = *this; c.captioned = name; return c; }
    constexpr Control named(QStringView name) const { Control c = *this; c.accessible = name; return c; }
    constexpr Control aligned(Qt::Alignment a, int textIndent = -1) const { Control c = *this; c.align = a; c.indent = textIndent; return c; }
    constexpr Control coloured(TColor colour) const { Control c = *this; c.colour = colour; return c; }
    constexpr Control hide() const { Control c = *this; c.hidden = true; return c; }
    constexpr Control condensed() const { Control c = *this; c.narrow = true; return c; }
    // The member must be an array of eight panels, so `count` may not go above 8. Row 0 stands at
    // the entry's y and each further row `rowPitch` lower.
    constexpr Control repeated(int count, int rowPitch) const { Control c = *this; c.rows = count; c.pitch = rowPitch; return c; }
};

constexpr int rowHeight = MainLayout::rowHeight;

// Groups have no parent name, which places them directly in the client area.
constexpr Control group(const char* name, QGroupBox* F::*member, FormLength x, FormLength y, FormLength w, FormLength h,
                        QStringView title)
{
    return {Kind::Group, nullptr, name, member, x, y, w, h, title};
}
constexpr Control label(const char* parent, const char* name, QLabel* F::*member, FormLength x, FormLength y,
                        FormLength w, QStringView text)
{
    return {Kind::Label, parent, name, member, x, y, w, rowHeight, text};
}
// A template because a panel's member is either one pointer or an array of eight; the Member
// variant takes both. A panel given no caption starts as "?".
template <typename Member>
constexpr Control panel(const char* parent, const char* name, Member member, FormLength x, FormLength y, FormLength w,
                        FormLength h = rowHeight, QStringView caption = u"?")
{
    return {Kind::Panel, parent, name, member, x, y, w, h, caption};
}
// The size is left at 0 because make() only moves a lamp and never applies the entry's width and
// height.
constexpr Control lamp(const char* parent, const char* name, Lamp* F::*member, FormLength x, FormLength y)
{
    return {Kind::Lamp, parent, name, member, x, y, 0, 0, u""};
}
constexpr Control button(const char* parent, const char* name, QPushButton* F::*member, FormLength x, FormLength y,
                         FormLength w, FormLength h, void (F::*clicked)())
{
    // `clicked` lies far down the struct, behind fields that keep their defaults, so it is set by
    // name after the leading ones.
    Control c{Kind::Button, parent, name, member, x, y, w, h, u""};
    c.clicked = clicked;
    return c;
}
constexpr Control strip(const char* name, QWidget* F::*member, FormLength x, FormLength y, FormLength w, FormLength h)
{
    return {Kind::Strip, nullptr, name, member, x, y, w, h, u""};
}
// Place and size are fixed, so pictures with the same parent lie exactly over one another. The
// three recording frames do, and all start hidden.
constexpr Control picture(const char* parent, const char* name, QLabel* F::*member, int frame)
{
    Control c{Kind::Picture, parent, name, member, 5, 3, 16, 16, u""};
    c.picture = frame;
    return c;
}

// The widths the font decides.
constexpr FormLength leftWidth = &MainLayout::leftWidth, timePanel = &MainLayout::timePanel,
                     valuePanel = &MainLayout::valuePanel, middleX = &MainLayout::middleX,
                     middleWidth = &MainLayout::middleWidth, degreePanel = &MainLayout::degreePanel,
                     minutePanel = &MainLayout::minutePanel, coordinatePanel = &MainLayout::coordinatePanel,
                     statusPanel = &MainLayout::statusPanel, rightX = &MainLayout::rightX,
                     rightWidth = &MainLayout::rightWidth, svColumn = &MainLayout::svColumn,
                     amuColumn = &MainLayout::amuColumn, azColumn = &MainLayout::azColumn,
                     elColumn = &MainLayout::elColumn, dopPanel = &MainLayout::dopPanel,
                     versionPanel = &MainLayout::versionPanel, dataAgePanel = &MainLayout::dataAgePanel,
                     sharePanel = &MainLayout::sharePanel, firstFixPanel = &MainLayout::firstFixPanel,
                     clientWidth = &MainLayout::clientWidth, clientHeight = &MainLayout::clientHeight;

constexpr int groupsHeight = MainLayout::groupsHeight;
// A group's name is kept in one constant so that its children share one pointer. make() compares
// parent pointers, not letters, to tell whether the parent has changed.
constexpr const char* timeGroup = "GroupBox_Time";
constexpr const char* velocityGroup = "GroupBox_Velocity";
constexpr const char* deltaGroup = "GroupBox_DeltaPos";
constexpr const char* positionGroup = "GroupBox_Position";
constexpr const char* statusGroup = "GroupBox_Status";
constexpr const char* levelsGroup = "GroupBox_Levels";
constexpr const char* dopGroup = "GroupBox_DOP";
constexpr const char* statusStrip = "StatusStrip";

// The units right of the velocity and delta values.
constexpr FormLength valueUnitX = 54 + valuePanel + 4;
// The ECEF units lie under the minute panels: seen only when those hide.
constexpr FormLength positionUnitX = 72 + coordinatePanel + 3;
// The minutes start 3 pixels after the degree panel: with a degreePanel of 42 that is 93 + 42 + 3
// = 138.
constexpr FormLength minuteX = 93 + degreePanel + 3;
// The lamp texts start at 77, so this width ends them 4 pixels short of the group's right edge: 77
// + (middleWidth - 81) = middleWidth - 4.
constexpr FormLength lampTextWidth = middleWidth - 81;
// Each column starts 2 pixels after the one before. With columns of 24, 35 and 38 pixels, amuX is
// 5 + 24 + 2 = 31, azX is 31 + 35 + 2 = 68 and elX is 68 + 38 + 2 = 108.
constexpr FormLength amuX = 5 + svColumn + 2, azX = amuX + amuColumn + 2, elX = azX + azColumn + 2;
// The strip's first row: lamps, recording and version at the left, the port
// in whatever the share and the data age at the right end leave.
constexpr int stripRow = MainLayout::stripRowHeight, firstRow = 4, hintRow = firstRow + stripRow + 4;
// Where the port panel begins, 2 pixels after the version panel at 97. Its width in the table,
// shareX - 2 - serialX, is a sum of four layout widths (client, data age, share, version), as many
// as a FormLength has terms for. One more width in that sum would not compile in this constexpr
// table.
constexpr FormLength serialX = 97 + versionPanel + 2;
// The right end of the row is reckoned leftward from the client's edge. For a client 563 wide, a
// data age panel of 110 and a share panel of 100, dataAgeX is 450 and shareX is 348; with a
// version panel of 78 the port starts at 177 and is left 348 - 2 - 177 = 169 pixels.
constexpr FormLength dataAgeX = clientWidth - 3 - dataAgePanel;
constexpr FormLength shareX = dataAgeX - 2 - sharePanel;

constexpr QStringView svHint = u"When green, this SV is being used for fixes";
constexpr QStringView statusHint = u"Receiver Status: Packet 4B";
// The blank panels over the delta values have no text to read out, so this becomes their
// accessible name.
constexpr QStringView noDelta = u"no delta in ECEF mode";

} // namespace

// The window lets its form table name the members that hold the controls.
struct MainFormTable {
    // Declared without a size; the definition below supplies it from the number of entries. Code
    // that needs the size must therefore come after that definition.
    static const Control controls[];
    static void nameSatelliteRows(TForm_Main& f);
};

// In stacking order: a later control lies over an earlier one in its place.
constexpr Control MainFormTable::controls[] = {
    group(NAMED(GroupBox_Time), 0, 0, leftWidth, 104, u"Time").hinted(u"Time: Packets 21, 41."),
    label(timeGroup, NAMED(Label_Time), 6, 19, 32, u"Time").captions("Panel_Time"),
    // The time scale of the position reports, in the label column beside "Time".
    label(timeGroup, NAMED(Label_TimeMode), 38, 19, 29, u"?").aligned(Qt::AlignRight),
    // No caption of its own: kept so that code naming it finds it.
    label(timeGroup, NAMED(Label_GPS_UTC), 38, 19, 29, u"").hide(),
    label(timeGroup, NAMED(Label_Date), 6, 40, 61, u"Date").captions("Panel_Date"),
    label(timeGroup, NAMED(Label5), 6, 61, 61, u"GPS Week").captions("Panel_Week"),
    label(timeGroup, NAMED(Label_TOW), 6, 82, 61, u"TOW").captions("Panel_TOW"),
    panel(timeGroup, NAMED(Panel_Time), 70, 19, timePanel),
    panel(timeGroup, NAMED(Panel_Date), 70, 40, timePanel),
    panel(timeGroup, NAMED(Panel_Week), 70, 61, timePanel),
    panel(timeGroup, NAMED(Panel_TOW), 70, 82, timePanel),

    group(NAMED(GroupBox_Velocity), 0, 106, leftWidth, 95, u"Velocity"),
    label(velocityGroup, NAMED(Label_Vel1), 6, 20, 44, u"?").captions("Panel_Vel1"),
    label(velocityGroup, NAMED(Label_Vel2), 6, 42, 44, u"?").captions("Panel_Vel2"),
    label(velocityGroup, NAMED(Label_Vel3), 6, 64, 44, u"?").captions("Panel_Vel3"),
    panel(velocityGroup, NAMED(Panel_Vel1), 54, 20, valuePanel),
    panel(velocityGroup, NAMED(Panel_Vel2), 54, 42, valuePanel),
    panel(velocityGroup, NAMED(Panel_Vel3), 54, 64, valuePanel),
    label(velocityGroup, NAMED(m), valueUnitX, 20, 30, u"m/s").hinted(u"meters/second"),
    label(velocityGroup, NAMED(Label7), valueUnitX, 42, 30, u"m/s").hinted(u"meters/second"),
    label(velocityGroup, NAMED(Label8), valueUnitX, 64, 30, u"m/s").hinted(u"meters/second"),

    group(NAMED(GroupBox_DeltaPos), 0, 203, leftWidth, groupsHeight - 203, u"Delta Position Since Start").hinted(u"Change in position"),
    label(deltaGroup, NAMED(Label6), 6, 19, 44, u"dNorth").hinted(u"Delta north").captions("Panel_DeltaLat"),
    panel(deltaGroup, NAMED(Panel_DeltaLat), 54, 19, valuePanel).hinted(u"Delta north"),
    label(deltaGroup, NAMED(Label21), valueUnitX, 19, 44, u"meters"),
    label(deltaGroup, NAMED(Label4), 6, 40, 44, u"dEast").hinted(u"Delta east").captions("Panel_DeltaLon"),
    panel(deltaGroup, NAMED(Panel_DeltaLon), 54, 40, valuePanel).hinted(u"Delta east"),
    label(deltaGroup, NAMED(Label22), valueUnitX, 40, 44, u"meters"),
    // Until the first LLA report, and in ECEF mode, blanks stand over the values.
    panel(deltaGroup, NAMED(Panel_DeltaXYZ), 54, 19, valuePanel, rowHeight, u"").coloured(clInactiveCaptionText).named(noDelta),
    panel(deltaGroup, NAMED(Panel_DeltaXYZ2), 54, 40, valuePanel, rowHeight, u"").coloured(clInactiveCaptionText).named(noDelta),
    button(deltaGroup, NAMED(Button_ResetLLA), 38, 65, 12, 12, &F::Button_ResetLLAClick)
        .named(u"Reset initial position")
        .hinted(u"Press to set current position as initial position"),
    label(deltaGroup, NAMED(Label23), 54, 61, 128, u"Reset initial position").captions("Button_ResetLLA"),

    group(NAMED(GroupBox_Position), middleX, 0, middleWidth, 110, u"Position").hinted(u" Position: Packet 0x42"),
    label(positionGroup, NAMED(Label_Lat_X), 6, 19, 62, u"?").captions("Panel_LatDeg"),
    label(positionGroup, NAMED(Label_Lon_Y), 6, 40, 62, u"?").captions("Panel_LonDeg"),
    label(positionGroup, NAMED(Label_Alt_Z), 6, 61, 62, u"?").captions("Panel_Alt_Z"),
    label(positionGroup, NAMED(Label_Pmode1), positionUnitX, 19, 12, u"m"),
    label(positionGroup, NAMED(Label_Pmode2), positionUnitX, 40, 12, u"m"),
    panel(positionGroup, NAMED(Panel_NorthSouth), 72, 19, 18),
    panel(positionGroup, NAMED(Panel_LatDeg), 93, 19, degreePanel),
    panel(positionGroup, NAMED(Panel_LatMin), minuteX, 19, minutePanel),
    panel(positionGroup, NAMED(Panel_EastWest), 72, 40, 18),
    panel(positionGroup, NAMED(Panel_LonDeg), 93, 40, degreePanel),
    panel(positionGroup, NAMED(Panel_LonMin), minuteX, 40, minutePanel),
    panel(positionGroup, NAMED(Panel_X), 72, 19, coordinatePanel).hide(),
    panel(positionGroup, NAMED(Panel_Y), 72, 40, coordinatePanel).hide(),
    panel(positionGroup, NAMED(Panel_Alt_Z), 72, 61, coordinatePanel),
    label(positionGroup, NAMED(Label_Altitude), positionUnitX, 61, 12, u"m"),
    label(positionGroup, NAMED(Label_Datum), positionUnitX + 15, 61, 28, u"HAE").hinted(u"Height Above Ellipsoid (datum)"),
    label(positionGroup, NAMED(Label3), 6, 82, 44, u"Datum").captions("Panel_Datum"),
    // The longest datum names ("Prov S. Amer 1956-Venezuela") need the whole
    // row and a narrower face.
    panel(positionGroup, NAMED(Panel_Datum), 52, 82, middleWidth - 58, rowHeight, u"").condensed(),

    group(NAMED(GroupBox_Status), middleX, 112, middleWidth, groupsHeight - 112, u"Receiver Status")
        .hinted(u"Health: 26, 46, 4B;  Mode: 24, 6D;  DGPS: 62, 82"),
    label(statusGroup, NAMED(Label9), 6, 19, 44, u"Mode").captions("Panel_RecMode"),
    label(statusGroup, NAMED(Label_Health), 6, 40, 44, u"Health").captions("Panel_Health"),
    label(statusGroup, NAMED(Label14), 6, 61, 44, u"DGPS").captions("Panel_DGPS"),
    panel(statusGroup, NAMED(Panel_RecMode), 54, 19, statusPanel).hinted(u"Receiver Mode: Packet 6D"),
    panel(statusGroup, NAMED(Panel_Health), 54, 40, statusPanel).hinted(u"Receiver Health: Packet 46"),
    panel(statusGroup, NAMED(Panel_DGPS), 54, 61, statusPanel).hinted(u"Differential GPS Mode: Packet 82"),
    label(statusGroup, NAMED(Label1), 6, 88, 56, u"BBRAM:"),
    label(statusGroup, NAMED(Label2), 6, 109, 56, u"Antenna:"),
    label(statusGroup, NAMED(Label24), 6, 130, 56, u"RTC:"),
    label(statusGroup, NAMED(Label25), 6, 151, 56, u"Almanac:"),
    lamp(statusGroup, NAMED(Shape_Err1), 65, 94).hinted(u"When yellow, there was no battery back-up at start-up "),
    lamp(statusGroup, NAMED(Shape_Err2), 65, 115).hinted(u"When red, there is an antenna feed line fault"),
    lamp(statusGroup, NAMED(Shape_Err3), 65, 136).hinted(u"When yellow, RTC was not available at start-up"),
    lamp(statusGroup, NAMED(Shape_Err4), 65, 157).hinted(u"When yellow, the almanac is not yet complete/current"),
    // With a buddy a label reads "&&" as one ampersand, as the captions are written.
    label(statusGroup, NAMED(Label_BBRAMLed), 77, 88, lampTextWidth, u"available at start").hinted(statusHint).captions("Shape_Err1"),
    label(statusGroup, NAMED(Label_AntennaLed), 77, 109, lampTextWidth, u"feed line OK").hinted(statusHint).captions("Shape_Err2"),
    label(statusGroup, NAMED(Label_RTCLed), 77, 130, lampTextWidth, u"available at start").hinted(statusHint).captions("Shape_Err3"),
    label(statusGroup, NAMED(Label_AlmanacLed), 77, 151, lampTextWidth, u"complete && current").hinted(statusHint).captions("Shape_Err4"),

    group(NAMED(GroupBox_Levels), rightX, 0, rightWidth, 190, u"Satellites Utilized")
        .hinted(u"Tracking Status: Pkts 3C, 5C;  SV Selection: Pkts 24, 6D"),
    label(levelsGroup, NAMED(Label_SV), 5, 16, svColumn, u"SV").aligned(Qt::AlignHCenter),
    label(levelsGroup, NAMED(Label_AMU), amuX, 16, amuColumn, u"AMU").aligned(Qt::AlignHCenter),
    label(levelsGroup, NAMED(Label_AZ), azX, 16, azColumn, u"Az.").aligned(Qt::AlignHCenter),
    label(levelsGroup, NAMED(Label_EL), elX, 16, elColumn, u"Elev.").aligned(Qt::AlignHCenter),
    // Eight rows, numbered from 1, made row by row.
    panel(levelsGroup, NAMED(Panel_SV), 5, 35, svColumn, 18, u"").hinted(svHint).repeated(8, 19),
    panel(levelsGroup, NAMED(Panel_AMU), amuX, 35, amuColumn, 18, u"").repeated(8, 19),
    panel(levelsGroup, NAMED(Panel_AZ), azX, 35, azColumn, 18, u"").repeated(8, 19),
    panel(levelsGroup, NAMED(Panel_EL), elX, 35, elColumn, 18, u"").repeated(8, 19),

    group(NAMED(GroupBox_DOP), rightX, 192, rightWidth, groupsHeight - 192, u"").hinted(u"Dilution of Precision: Packets 24, 6D"),
    label(dopGroup, NAMED(Label_PDOP), 18, 9, 40, u"PDOP").captions("Panel_PDOP"),
    label(dopGroup, NAMED(Label_HDOP), 18, 31, 40, u"HDOP").captions("Panel_HDOP"),
    label(dopGroup, NAMED(Label_VDOP), 18, 53, 40, u"VDOP").captions("Panel_VDOP"),
    label(dopGroup, NAMED(Label_TDOP), 18, 75, 40, u"TDOP").captions("Panel_TDOP"),
    panel(dopGroup, NAMED(Panel_PDOP), 60, 9, dopPanel),
    panel(dopGroup, NAMED(Panel_HDOP), 60, 31, dopPanel),
    panel(dopGroup, NAMED(Panel_VDOP), 60, 53, dopPanel),
    panel(dopGroup, NAMED(Panel_TDOP), 60, 75, dopPanel),

    // The strip has the hint line in view, so its own hints do not pop up.
    strip(NAMED(StatusStrip), 0, MainLayout::stripTop, clientWidth, clientHeight - MainLayout::stripTop),
    panel(statusStrip, NAMED(Panel_TxRx), 3, firstRow, 64, stripRow, u"").hinted(u"Serial Activity", false),
    label("Panel_TxRx", NAMED(Label_Tx), 5, 2, 16, u"Tx").captions("Shape_TxLED"),
    lamp("Panel_TxRx", NAMED(Shape_TxLED), 22, 8),
    label("Panel_TxRx", NAMED(Label_Rx), 36, 2, 16, u"Rx").captions("Shape_RxLED"),
    lamp("Panel_TxRx", NAMED(Shape_RxLED), 53, 8),
    // The hint line has a row of its own: the longest hints take most of
    // the window's width.
    panel(statusStrip, NAMED(Panel_Hint), 3, hintRow, clientWidth - 6, stripRow, u"").aligned(Qt::AlignLeft, 4).hinted(u"Hint Box", false),
    panel(statusStrip, NAMED(Panel_Record), 69, firstRow, 26, stripRow, u"").hinted(u"Data Recording Off", false),
    picture("Panel_Record", NAMED(Image_Record1), 0).named(u"recording").hide(),
    picture("Panel_Record", NAMED(Image_Record2), 1).named(u"recording").hide(),
    picture("Panel_Record", NAMED(Image_Record3), 2).named(u"recording").hide(),
    // Wide enough for the widest version, "Ver 255.255"; the port takes the
    // rest of the row, for the long names of network ports and files.
    panel(statusStrip, NAMED(Panel_Version), 97, firstRow, versionPanel, stripRow, u"").hinted(u"Firmware Version", false),
    panel(statusStrip, NAMED(Panel_Serial), serialX, firstRow, shareX - 2 - serialX, stripRow, u"")
        .hinted(u"Serial Port Configuration", false),
    panel(statusStrip, NAMED(Panel_DataAge), dataAgeX, firstRow, dataAgePanel, stripRow, u"")
        .hinted(u"Time since the last report, once it is 3 s or more", false),
    panel(statusStrip, NAMED(Panel_Share), shareX, firstRow, sharePanel, stripRow, u"").hinted(u"Stream not shared", false),
    // Below the hint line, where no hint overwrites it.
    panel(statusStrip, NAMED(Panel_FirstFix), 3, hintRow + stripRow + 4, firstFixPanel, stripRow, u"")
        .hinted(u"Time from the last cold or warm reset to the first 2-D or 3-D fix", false),
};

#undef NAMED

namespace {

// Named here, after the definition, so that the array's size is known to std::size and to the
// loops below.
constexpr auto& controls = MainFormTable::controls;

// Every control made, each numbered row counted.
constexpr size_t controlCount = [] {
    // A repeated entry counts once for each row: the four satellite columns add 32, not 4.
    // FormBuilder reserves room for this many records, so its list need not grow while the form is
    // made.
    size_t count = 0;
    for (const Control& c : controls)
        count += size_t(c.rows);
    return count;
}();

// The table's texts as they stand, without copying them.
QString text(QStringView view)
{
    // The string refers to the view's characters and does not own them. That holds here because
    // the table's texts are literals, which last as long as the program; a view of a temporary
    // buffer must not be passed.
    return QString::fromRawData(view.data(), view.size());
}

// Makes the widgets in table order, then links labels to the controls they name. It holds
// references to the form and the layout, and lives for one build() call. Each widget made is
// recorded, so later entries can find their parent and labels their control by name.
class FormBuilder {
public:
    FormBuilder(TForm_Main& form, QWidget* client, const MainLayout& layout)
        : form_(form), client_(client), layout_(layout)
    {
        made_.reserve(controlCount);
    }

    void build()
    {
        // A block of repeated controls is made row by row, as the eye reads it.
        for (size_t i = 0; i < std::size(controls);) {
            // Finds the end of the block starting at `i`. An entry with one row is a block of its
            // own; a repeated one takes in the entries directly after it that have the same row
            // count.
            size_t end = i + 1;
            while (controls[i].rows > 1 && end < std::size(controls) && controls[end].rows == controls[i].rows)
                ++end;
            // For the satellite table this makes SV, AMU, Az. and Elev. of row 1, then the same
            // four of row 2, up to row 8. Qt's default tab and stacking orders follow the order of
            // creation, so the two loops must not change places.
            for (int row = 0; row < controls[i].rows; ++row)
                for (size_t c = i; c < end; ++c)
                    make(controls[c], row);
            // The whole block has been made, so go on with the first entry after it.
            i = end;
        }
        // A second pass, because most labels stand before the control they name, which does not
        // exist yet when the label is made. A name that find() does not know gives null, and the
        // label is left without a buddy.
        for (size_t i = 0; i < made_.size(); ++i)
            if (const char* captioned = made_[i].control->captioned)
                static_cast<QLabel*>(made_[i].widget)->setBuddy(find(captioned, i));
    }

private:
    // What the second pass and the parent search need to know of a widget. `control` points into
    // the static table, so it stays valid throughout.
    struct Made {
        // The name from the table, without a number: the eight panels of a repeated entry share
        // it, and a search finds whichever of them is nearest.
        std::string_view name;
        QWidget* widget;
        const Control* control;
    };

    // Controls that refer to each other lie close in the table, so the search
    // goes outward from `near`: start-up makes over a hundred of them.
    QWidget* find(std::string_view name, size_t near) const
    {
        // `d` is the distance from `near`. Starting at 10, the order is 10, 11, 9, 12, 8 and so
        // on. Letting it run up to the list's size reaches both ends from any starting place, and
        // an empty list gives null at once.
        for (size_t d = 0; d < made_.size(); ++d) {
            if (near + d < made_.size() && made_[near + d].name == name)
                return made_[near + d].widget;
            // At distance 0 the entry was tested just above. `d <= near` keeps the unsigned
            // subtraction from wrapping below index 0.
            if (d > 0 && d <= near && made_[near - d].name == name)
                return made_[near - d].widget;
        }
        return nullptr;
    }

    // Makes one widget for entry `c`; `row` counts from 0 and is 0 for an entry that is not
    // repeated. The widget is created by kind, then gets its name, place and hints, and is
    // recorded last.
    void make(const Control& c, int row)
    {
        // The search is skipped while the parent pointer stays the same. Equal names at different
        // addresses merely cost another search. `parentName_` starts as an empty string, not null,
        // so the first entry, whose parent is null, still gets `client_` here.
        if (c.parent != parentName_) {
            parentName_ = c.parent;
            // A parent must stand earlier in the table than its children: only widgets already
            // made can be found, and null would leave the child outside the window. The search
            // starts at the last one made, as the parent is usually close behind.
            parent_ = c.parent ? find(c.parent, made_.size() - 1) : client_;
        }
        QWidget* parent = parent_;
        // Only y depends on the row. The satellite columns start at 35 with a pitch of 19, so
        // their last row lies at 35 + 7 * 19 = 168.
        const QRect place(c.x(layout_), c.y(layout_) + row * c.pitch, c.w(layout_), c.h(layout_));
        QWidget* w = nullptr;
        switch (c.kind) {
        case Kind::Group:
            w = new QGroupBox(text(c.text), parent);
            break;
        case Kind::Label: {
            auto* label = new QLabel(text(c.text), parent);
            // The table gives at most a horizontal alignment. Vertical centring is added here,
            // since setAlignment replaces both directions at once.
            label->setAlignment((c.align ? c.align : Qt::AlignLeft) | Qt::AlignVCenter);
            w = label;
            break;
        }
        case Kind::Panel: {
            auto* panel = new Panel(parent, text(c.text));
            // Without an alignment in the entry, the panel keeps the one it was created with.
            if (c.align)
                panel->setAlignment(c.align | Qt::AlignVCenter);
            if (c.indent >= 0)
                panel->setIndent(c.indent);
            if (c.colour != clWindow)
                panel->setColor(c.colour);
            if (c.narrow) {
                // The panel's font is copied and only its stretch changed, so family and size stay
                // as they were.
                QFont narrow = panel->font();
                narrow.setStretch(QFont::SemiCondensed);
                panel->setFont(narrow);
            }
            w = panel;
            break;
        }
        case Kind::Lamp:
            w = new Lamp(parent, clGray);
            break;
        case Kind::Button: {
            auto* button = new QPushButton(parent);
            // The form is the receiver, so the handler runs on it and Qt drops the connection if
            // either object is destroyed.
            QObject::connect(button, &QPushButton::clicked, &form_, c.clicked);
            w = button;
            break;
        }
        case Kind::Strip: {
            auto* frame = new QFrame(parent);
            frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
            w = frame;
            break;
        }
        case Kind::Picture: {
            auto* image = new QLabel(parent);
            image->setPixmap(recordPicture(c.picture));
            w = image;
            break;
        }
        }
        // Repeated entries need a number to keep their object names apart: "Panel_SV" gives
        // "Panel_SV1" for row 0 and "Panel_SV8" for row 7.
        if (c.rows > 1) {
            // Numbered from 1, as the rows are on screen.
            char numbered[32];
            // Name and number together must fit the 32 characters, as std::copy does not check.
            // The longest repeated name in the table, "Panel_AMU", takes ten with its digit.
            const std::string_view stem = c.name;
            char* const digits = std::copy(stem.begin(), stem.end(), numbered);
            // to_chars writes no terminating zero, so the pointer it returns marks the end of the
            // name.
            const char* const end = std::to_chars(digits, numbered + sizeof numbered, row + 1).ptr;
            // The object name becomes a string of its own, so the local buffer may go when this
            // block ends.
            w->setObjectName(QLatin1StringView(numbered, end));
        } else {
            w->setObjectName(QLatin1StringView(c.name));
        }
        if (c.kind == Kind::Lamp)
            w->move(place.topLeft()); // a lamp has its own size
        else
            w->setGeometry(place);
        // isNull tells "not given" apart from a text that is given but empty.
        if (!c.accessible.isNull())
            w->setAccessibleName(text(c.accessible));
        if (!c.hint.isNull())
            setHint(w, text(c.hint), c.hintPopsUp);
        // A child hidden explicitly stays hidden when its window is shown, until it is itself
        // shown. The ECEF panels and the recording pictures rely on this.
        if (c.hidden)
            w->hide();
        keep(c, w, row);
        // Recorded before the next entry is made, so that the next one can already have this
        // widget as its parent.
        made_.push_back({c.name, w, &c});
    }

    // Into the form's member that names the control.
    void keep(const Control& c, QWidget* w, int row)
    {
        // The lambda is compiled once for each type the variant can hold, and the type held by
        // this entry decides which one runs.
        std::visit(
            [&](auto member) {
                // `if constexpr` is needed here: indexing by row does not suit a single pointer,
                // nor assignment an array, and the branch that does not fit must not be compiled.
                if constexpr (std::is_same_v<decltype(member), Panel* (F::*)[8]>) {
                    (form_.*member)[row] = static_cast<Panel*>(w);
                } else {
                    using Pointer = std::remove_reference_t<decltype(form_.*member)>;
                    // The cast from QWidget is unchecked. It is right because the helpers tie each
                    // kind to its member type: lamp() takes a Lamp member, button() a QPushButton
                    // member.
                    form_.*member = static_cast<Pointer>(w);
                }
            },
            c.member);
    }

    // The builder stores pointers in this form and owns none of the widgets; Qt's parent and child
    // links do.
    TForm_Main& form_;
    QWidget* client_;
    const MainLayout& layout_;
    // In order of creation, which is table order except within a repeated block, where the rows
    // come one after another.
    std::vector<Made> made_;
    // Controls of one group follow each other.
    const char* parentName_ = "";
    // The widget that `parentName_` stands for; make() changes the two together.
    QWidget* parent_ = nullptr;
};

} // namespace

// The numbered names point at the same panels as the arrays.
void MainFormTable::nameSatelliteRows(TForm_Main& f)
{
    using Row = Panel* F::*;
    // The four rows must stand in the same order as `columns` below, and the members within a row
    // in ascending number, since they are matched by index alone.
    const Row named[4][8] = {
        {&F::Panel_SV1, &F::Panel_SV2, &F::Panel_SV3, &F::Panel_SV4, &F::Panel_SV5, &F::Panel_SV6, &F::Panel_SV7,
         &F::Panel_SV8},
        {&F::Panel_AMU1, &F::Panel_AMU2, &F::Panel_AMU3, &F::Panel_AMU4, &F::Panel_AMU5, &F::Panel_AMU6,
         &F::Panel_AMU7, &F::Panel_AMU8},
        {&F::Panel_AZ1, &F::Panel_AZ2, &F::Panel_AZ3, &F::Panel_AZ4, &F::Panel_AZ5, &F::Panel_AZ6, &F::Panel_AZ7,
         &F::Panel_AZ8},
        {&F::Panel_EL1, &F::Panel_EL2, &F::Panel_EL3, &F::Panel_EL4, &F::Panel_EL5, &F::Panel_EL6, &F::Panel_EL7,
         &F::Panel_EL8},
    };
    // For example, named[1][2] is Panel_AMU3 and receives Panel_AMU[2]. The pointers are copied
    // once, so a later change to an array element would not reach the numbered member.
    Panel** const columns[4] = {f.Panel_SV, f.Panel_AMU, f.Panel_AZ, f.Panel_EL};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 8; ++i)
            f.*named[c][i] = columns[c][i];
}

// To be called once for a form: each call makes a new set of widgets and overwrites the members.
// The layout is read during the call and not kept.
void buildMainForm(TForm_Main& form, QWidget* client, const MainLayout& layout)
{
    // The arrays must be filled first, because nameSatelliteRows copies the pointers found in
    // them.
    FormBuilder(form, client, layout).build();
    MainFormTable::nameSatelliteRows(form);
}
