/*
 * Checks the main window as it stands right after creation and how it reacts to the pointer,
 * buttons, a sent packet and a timer expiry. Widgets are looked up by object name with child, so
 * renaming a control in the window breaks the tests that use it. The larger tests build a table of
 * widget and expected value, then loop over it with a trace that names the failing entry. Geometry
 * tests compare font metrics with the room inside the controls, and two tests also save a picture
 * through saveArtifact. The form, session, device and timers come from the fixture, and visibility
 * checks need form->show() first.
 */
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <vector>

#include "app/ReportDisplay.h"
#include "app/HintLine.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "tracking/TrackWindow.h"
#include "MainWindowFixture.h"
#include "tests/support/Program.h"

namespace {

// Pairs a panel with a short label for test output. It does not own the panel, which belongs to
// the window it was looked up in, so a list of these must not outlive that window.
struct NamedPanel {
    const char* name;
    Panel* panel;
};

// Lists the panels that must show a question mark until data arrives. A panel added here is held
// to the caption and the window colour checked in
// EveryValuePanelStartsWithQuestionMarkOnWindowColour; one that starts blank belongs in
// emptyPanels instead.
std::vector<NamedPanel> valuePanels(const QWidget& f)
{
    return {
        {"Time", child<Panel>(&f, "Panel_Time")}, {"Date", child<Panel>(&f, "Panel_Date")}, {"Week", child<Panel>(&f, "Panel_Week")}, {"TOW", child<Panel>(&f, "Panel_TOW")},
        {"Vel1", child<Panel>(&f, "Panel_Vel1")}, {"Vel2", child<Panel>(&f, "Panel_Vel2")}, {"Vel3", child<Panel>(&f, "Panel_Vel3")},
        {"DeltaLat", child<Panel>(&f, "Panel_DeltaLat")}, {"DeltaLon", child<Panel>(&f, "Panel_DeltaLon")},
        {"X", child<Panel>(&f, "Panel_X")}, {"Y", child<Panel>(&f, "Panel_Y")}, {"Alt_Z", child<Panel>(&f, "Panel_Alt_Z")},
        {"NorthSouth", child<Panel>(&f, "Panel_NorthSouth")}, {"LatDeg", child<Panel>(&f, "Panel_LatDeg")}, {"LatMin", child<Panel>(&f, "Panel_LatMin")},
        {"EastWest", child<Panel>(&f, "Panel_EastWest")}, {"LonDeg", child<Panel>(&f, "Panel_LonDeg")}, {"LonMin", child<Panel>(&f, "Panel_LonMin")},
        {"RecMode", child<Panel>(&f, "Panel_RecMode")}, {"Health", child<Panel>(&f, "Panel_Health")}, {"DGPS", child<Panel>(&f, "Panel_DGPS")},
        {"PDOP", child<Panel>(&f, "Panel_PDOP")}, {"HDOP", child<Panel>(&f, "Panel_HDOP")}, {"VDOP", child<Panel>(&f, "Panel_VDOP")}, {"TDOP", child<Panel>(&f, "Panel_TDOP")},
    };
}

// Lists the panels that must start blank: six single ones, then four for each of the eight
// satellite rows, 6 + 8 * 4 = 38 entries.
std::vector<NamedPanel> emptyPanels(const QWidget& f)
{
    std::vector<NamedPanel> panels = {
        {"Datum", child<Panel>(&f, "Panel_Datum")}, {"Hint", child<Panel>(&f, "Panel_Hint")}, {"Version", child<Panel>(&f, "Panel_Version")},
        {"Serial", child<Panel>(&f, "Panel_Serial")}, {"TxRx", child<Panel>(&f, "Panel_TxRx")}, {"Record", child<Panel>(&f, "Panel_Record")},
    };
    // NamedPanel keeps a bare pointer to its label, so the text must outlive this function. String
    // literals do; a label built from i in a local string would dangle once the vector is
    // returned.
    static const char* const rows[8] = {"1", "2", "3", "4", "5", "6", "7", "8"};
    for (int i = 0; i < 8; ++i) {
        // Object names count from 1 and the loop from 0: i = 0 finds Panel_SV1 and i = 7 finds
        // Panel_SV8. The four panels of a row get the same label, so the label alone does not tell
        // the columns apart.
        panels.push_back({rows[i], child<Panel>(&f, QStringLiteral("Panel_SV%1").arg(i + 1))});
        panels.push_back({rows[i], child<Panel>(&f, QStringLiteral("Panel_AMU%1").arg(i + 1))});
        panels.push_back({rows[i], child<Panel>(&f, QStringLiteral("Panel_AZ%1").arg(i + 1))});
        panels.push_back({rows[i], child<Panel>(&f, QStringLiteral("Panel_EL%1").arg(i + 1))});
    }
    return panels;
}

// Renders a widget to an image file in the artifacts directory for people to look at. Nothing
// compares the picture; a test fails here only when the directory or the file cannot be written.
void saveArtifact(QWidget& widget, const QString& fileName)
{
    const QString dir = QStringLiteral(SKYVANE_ARTIFACTS_DIR);
    // mkpath also succeeds when the directory already exists, so repeated runs pass. A failed
    // ASSERT returns from this helper but not from its caller, which carries on without a picture;
    // it also requires the helper to return void.
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + QLatin1Char('/') + fileName;
    // save picks the image format from the file name's suffix, so callers must pass a name with
    // one, such as about-box.png.
    EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}

} // namespace

TEST_F(MainWindowTest, EveryValuePanelStartsWithQuestionMarkOnWindowColour)
{
    for (const auto& [name, panel] : valuePanels(*form)) {
        SCOPED_TRACE(name);
        // ASSERT rather than EXPECT, because the next lines dereference the panel. A missing one
        // ends the test here, with its label in the trace.
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->caption(), "?");
        EXPECT_EQ(panel->color(), clWindow);
    }
}

TEST_F(MainWindowTest, SatelliteTableAndStatusStripStartEmpty)
{
    for (const auto& [name, panel] : emptyPanels(*form)) {
        // Traces the object name instead of the label, since a label such as "1" is shared by the
        // SV, AMU, AZ and EL panels of that row.
        SCOPED_TRACE(panel->objectName().toStdString());
        EXPECT_EQ(panel->caption(), "");
        EXPECT_EQ(panel->color(), clWindow);
    }
}

// The satellite panels can be reached by object name and through the form's arrays. Comparing
// pointers proves that both routes lead to the same widget, with array index i matching the name
// ending in i + 1, so Panel_AZ[2] must be Panel_AZ3.
TEST_F(MainWindowTest, NumberedSatellitePanelsAreTheArrayPanels)
{
    Panel* const numbered[4][8] = {
        {child<Panel>(form, "Panel_SV1"), child<Panel>(form, "Panel_SV2"), child<Panel>(form, "Panel_SV3"), child<Panel>(form, "Panel_SV4"), child<Panel>(form, "Panel_SV5"), child<Panel>(form, "Panel_SV6"), child<Panel>(form, "Panel_SV7"), child<Panel>(form, "Panel_SV8")},
        {child<Panel>(form, "Panel_AMU1"), child<Panel>(form, "Panel_AMU2"), child<Panel>(form, "Panel_AMU3"), child<Panel>(form, "Panel_AMU4"), child<Panel>(form, "Panel_AMU5"), child<Panel>(form, "Panel_AMU6"), child<Panel>(form, "Panel_AMU7"), child<Panel>(form, "Panel_AMU8")},
        {child<Panel>(form, "Panel_AZ1"), child<Panel>(form, "Panel_AZ2"), child<Panel>(form, "Panel_AZ3"), child<Panel>(form, "Panel_AZ4"), child<Panel>(form, "Panel_AZ5"), child<Panel>(form, "Panel_AZ6"), child<Panel>(form, "Panel_AZ7"), child<Panel>(form, "Panel_AZ8")},
        {child<Panel>(form, "Panel_EL1"), child<Panel>(form, "Panel_EL2"), child<Panel>(form, "Panel_EL3"), child<Panel>(form, "Panel_EL4"), child<Panel>(form, "Panel_EL5"), child<Panel>(form, "Panel_EL6"), child<Panel>(form, "Panel_EL7"), child<Panel>(form, "Panel_EL8")},
    };
    // The order SV, AMU, AZ, EL must match the rows of numbered, because c indexes both tables.
    Panel* const* arrays[4] = {form->Panel_SV, form->Panel_AMU, form->Panel_AZ, form->Panel_EL};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < 8; ++i) {
            // Checked before the comparison, because a failed lookup and a null array entry would
            // otherwise count as equal and pass.
            ASSERT_NE(numbered[c][i], nullptr);
            EXPECT_EQ(numbered[c][i], arrays[c][i]) << "column " << c << " row " << i + 1;
            // Rows go down the table in order.
            if (i > 0) {
                // The comparison is strict, so two rows stacked at the same height fail as well as
                // rows in the wrong order. Row 1 has no row above it, hence the guard on i.
                EXPECT_GT(arrays[c][i]->y(), arrays[c][i - 1]->y());
            }
        }
    }
}

TEST_F(MainWindowTest, LampsStartGray)
{
    const std::vector<std::pair<const char*, Lamp*>> lamps = {
        {"Tx", child<Lamp>(form, "Shape_TxLED")}, {"Rx", child<Lamp>(form, "Shape_RxLED")}, {"Err1", child<Lamp>(form, "Shape_Err1")},
        {"Err2", child<Lamp>(form, "Shape_Err2")}, {"Err3", child<Lamp>(form, "Shape_Err3")}, {"Err4", child<Lamp>(form, "Shape_Err4")},
    };
    for (const auto& [name, lamp] : lamps) {
        SCOPED_TRACE(name);
        EXPECT_EQ(lamp->brushColor(), clGray);
        // The lamps keep a fixed size of 7 x 7 whatever the font, unlike the window, which may
        // grow with it.
        EXPECT_EQ(lamp->size(), QSize(7, 7));
    }
}

// Pins the start text of the labels and group boxes. The question marks stand where the wording
// depends on the data received, such as the time scale or the names of the coordinates; the other
// captions are plain wording.
TEST_F(MainWindowTest, LabelsStartWithTheirCaptions)
{
    const std::vector<std::pair<QLabel*, QString>> labels = {
        {child<QLabel>(form, "Label_TimeMode"), "?"}, {child<QLabel>(form, "Label_Lat_X"), "?"}, {child<QLabel>(form, "Label_Lon_Y"), "?"},
        {child<QLabel>(form, "Label_Alt_Z"), "?"}, {child<QLabel>(form, "Label_Vel1"), "?"}, {child<QLabel>(form, "Label_Vel2"), "?"}, {child<QLabel>(form, "Label_Vel3"), "?"},
        {child<QLabel>(form, "Label_Time"), "Time"}, {child<QLabel>(form, "Label_Date"), "Date"}, {child<QLabel>(form, "Label5"), "GPS Week"}, {child<QLabel>(form, "Label_TOW"), "TOW"},
        {child<QLabel>(form, "m"), "m/s"}, {child<QLabel>(form, "Label7"), "m/s"}, {child<QLabel>(form, "Label8"), "m/s"},
        {child<QLabel>(form, "Label6"), "dNorth"}, {child<QLabel>(form, "Label4"), "dEast"}, {child<QLabel>(form, "Label21"), "meters"}, {child<QLabel>(form, "Label22"), "meters"},
        {child<QLabel>(form, "Label23"), "Reset initial position"},
        {child<QLabel>(form, "Label_Pmode1"), "m"}, {child<QLabel>(form, "Label_Pmode2"), "m"}, {child<QLabel>(form, "Label_Altitude"), "m"},
        {child<QLabel>(form, "Label_Datum"), "HAE"}, {child<QLabel>(form, "Label3"), "Datum"},
        {child<QLabel>(form, "Label9"), "Mode"}, {child<QLabel>(form, "Label_Health"), "Health"}, {child<QLabel>(form, "Label14"), "DGPS"},
        {child<QLabel>(form, "Label1"), "BBRAM:"}, {child<QLabel>(form, "Label2"), "Antenna:"}, {child<QLabel>(form, "Label24"), "RTC:"}, {child<QLabel>(form, "Label25"), "Almanac:"},
        {child<QLabel>(form, "Label_BBRAMLed"), "available at start"}, {child<QLabel>(form, "Label_AntennaLed"), "feed line OK"},
        {child<QLabel>(form, "Label_RTCLed"), "available at start"}, {child<QLabel>(form, "Label_AlmanacLed"), "complete && current"},
        {child<QLabel>(form, "Label_SV"), "SV"}, {child<QLabel>(form, "Label_AMU"), "AMU"}, {child<QLabel>(form, "Label_AZ"), "Az."}, {child<QLabel>(form, "Label_EL"), "Elev."},
        {child<QLabel>(form, "Label_Tx"), "Tx"}, {child<QLabel>(form, "Label_Rx"), "Rx"},
    };
    for (const auto& [label, text] : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        // text() returns the string as it was set, without interpreting ampersands, so the almanac
        // label is expected with both of its ampersands.
        EXPECT_EQ(label->text(), text);
    }
    const std::vector<std::pair<QGroupBox*, QString>> groups = {
        {child<QGroupBox>(form, "GroupBox_Time"), "Time"}, {child<QGroupBox>(form, "GroupBox_Velocity"), "Velocity"},
        {child<QGroupBox>(form, "GroupBox_DeltaPos"), "Delta Position Since Start"}, {child<QGroupBox>(form, "GroupBox_Position"), "Position"},
        {child<QGroupBox>(form, "GroupBox_Status"), "Receiver Status"}, {child<QGroupBox>(form, "GroupBox_Levels"), "Satellites Utilized"},
        {child<QGroupBox>(form, "GroupBox_DOP"), ""},
    };
    // Group titles are checked separately because QGroupBox has title() rather than text().
    // GroupBox_DOP is expected to have an empty title.
    for (const auto& [group, title] : groups) {
        SCOPED_TRACE(group->objectName().toStdString());
        EXPECT_EQ(group->title(), title);
    }
}

// Controls that share a place: what a person sees at start is what lies on top.
TEST_F(MainWindowTest, StartsInLlaLayoutWithDeltaValuesCovered)
{
    // isVisible stays false for children of a window that has not been shown, so the visibility
    // checks below would fail without this call. isHidden differs: it tells whether the widget
    // itself is hidden, whatever the state of its window.
    form->show();
    EXPECT_TRUE(child<Panel>(form, "Panel_X")->isHidden());
    EXPECT_TRUE(child<Panel>(form, "Panel_Y")->isHidden());
    for (Panel* p : {child<Panel>(form, "Panel_NorthSouth"), child<Panel>(form, "Panel_LatDeg"), child<Panel>(form, "Panel_LatMin"), child<Panel>(form, "Panel_EastWest"),
                     child<Panel>(form, "Panel_LonDeg"), child<Panel>(form, "Panel_LonMin"), child<Panel>(form, "Panel_Alt_Z"), child<Panel>(form, "Panel_DeltaXYZ"),
                     child<Panel>(form, "Panel_DeltaXYZ2"), child<Panel>(form, "Panel_DeltaLat"), child<Panel>(form, "Panel_DeltaLon")})
        EXPECT_TRUE(p->isVisible()) << p->objectName().toStdString();

    // Finds what is drawn on top at the centre of a widget. geometry() is in the parent's
    // coordinates, which is what the parent's childAt expects. Hidden widgets are skipped, so the
    // result is the covering widget, or the widget itself when nothing visible covers it.
    auto topAt = [](QWidget* under) {
        return under->parentWidget()->childAt(under->geometry().center());
    };
    // Equal rectangles mean that each cover hides its whole delta panel, with no edge showing. The
    // centre-point checks below prove the stacking order but could not prove this.
    EXPECT_EQ(child<Panel>(form, "Panel_DeltaXYZ")->geometry(), child<Panel>(form, "Panel_DeltaLat")->geometry());
    EXPECT_EQ(child<Panel>(form, "Panel_DeltaXYZ2")->geometry(), child<Panel>(form, "Panel_DeltaLon")->geometry());
    EXPECT_EQ(topAt(child<Panel>(form, "Panel_DeltaLat")), child<Panel>(form, "Panel_DeltaXYZ"));
    EXPECT_EQ(topAt(child<Panel>(form, "Panel_DeltaLon")), child<Panel>(form, "Panel_DeltaXYZ2"));
    // The cover has a colour of its own and no text, so it shows as a plain patch where the
    // question mark of the delta panel would otherwise be seen.
    EXPECT_EQ(child<Panel>(form, "Panel_DeltaXYZ")->color(), clInactiveCaptionText);
    EXPECT_EQ(child<Panel>(form, "Panel_DeltaXYZ")->caption(), "");

    // The ECEF unit lies under the minute panel until the LLA panels hide.
    EXPECT_EQ(topAt(child<QLabel>(form, "Label_Pmode1")), child<Panel>(form, "Panel_LatMin"));
    EXPECT_EQ(topAt(child<QLabel>(form, "Label_Pmode2")), child<Panel>(form, "Panel_LonMin"));
    // Imitates the change to the ECEF layout for one line. With Panel_LatMin hidden, childAt
    // reaches the unit label beneath it; Panel_X takes the place of the degree panel but must stop
    // short of that label.
    child<Panel>(form, "Panel_LatMin")->hide();
    child<Panel>(form, "Panel_X")->show();
    EXPECT_EQ(topAt(child<QLabel>(form, "Label_Pmode1")), child<QLabel>(form, "Label_Pmode1"));
    EXPECT_TRUE(child<Panel>(form, "Panel_X")->geometry().intersects(child<Panel>(form, "Panel_LatDeg")->geometry()));
    EXPECT_FALSE(child<Panel>(form, "Panel_X")->geometry().intersects(child<QLabel>(form, "Label_Pmode1")->geometry()));

    // The three recording images share one rectangle so that they can take turns in the same spot.
    // They start hidden, yet must already have their pictures loaded.
    for (QLabel* image : {child<QLabel>(form, "Image_Record1"), child<QLabel>(form, "Image_Record2"), child<QLabel>(form, "Image_Record3")}) {
        EXPECT_TRUE(image->isHidden()) << image->objectName().toStdString();
        EXPECT_FALSE(image->pixmap().isNull());
        EXPECT_EQ(image->geometry(), child<QLabel>(form, "Image_Record1")->geometry());
    }
}

TEST_F(MainWindowTest, WindowIsFixedWithClientAreaBelowTheMenu)
{
    EXPECT_EQ(form->windowTitle(), "Skyvane32");
    form->show();
    // The original form's 563 x 325, wider where the font needs room for the
    // widest texts, and a row for the hint line.
    const QSize client = form->centralWidget()->size();
    EXPECT_GE(client.width(), 563);
    EXPECT_GE(client.height(), 325);
    // The window is exactly as high as its client area plus the menu bar. If either height changes
    // without the other following, this fails.
    EXPECT_EQ(form->size(), QSize(client.width(), client.height() + child<QMenuBar>(form, "MainMenu_Main")->height()));
    // Equal minimum and maximum sizes are what keep the user from resizing the window; the missing
    // maximize button covers the other way to enlarge it.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Every control lies inside the client area and inside its parent.
    const QRect clientArea = form->centralWidget()->rect();
    // findChildren searches the whole tree, so controls nested in group boxes are checked too, not
    // just direct children of the central widget.
    for (QWidget* w : form->centralWidget()->findChildren<QWidget*>()) {
        // Widgets without an object name are not among the named controls this test is about.
        // Hidden ones are skipped, such as Panel_X and Panel_Y in the starting layout.
        if (w->isHidden() || w->objectName().isEmpty())
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()));
        // w->geometry() is relative to the parent, so the position is mapped to the central widget
        // before this test. A control can fit its group box and still fall outside the client area
        // if the group box itself sticks out.
        EXPECT_TRUE(clientArea.contains(QRect(w->mapTo(form->centralWidget(), QPoint(0, 0)), w->size())));
    }
}

// The longest texts the decoders write must fit their panels at the font in use.
TEST_F(MainWindowTest, WidestCaptionsFitTheirPanels)
{
    // The text is measured but never written to the control, so this test leaves the window
    // unchanged.
    struct Row {
        const char* what;
        QWidget* control;
        QString text;
    };
    // Sample texts near the widest each field can take. A week has 604800 seconds, so 604799.50
    // lies just before the time of week wraps, and 59.99999 is the last minute value before a new
    // degree. When a decoder gains a longer text, add it here.
    const std::vector<Row> rows = {
        {"time of week", child<Panel>(form, "Panel_Time"), " Wed 14:05:09.25"},
        {"date", child<Panel>(form, "Panel_Date"), " Sep 30, 2011"},
        {"time of fix", child<Panel>(form, "Panel_TOW"), "604799.50"},
        {"ECEF X", child<Panel>(form, "Panel_X"), "-6378137.00"},
        {"altitude", child<Panel>(form, "Panel_Alt_Z"), "-6378137.00"},
        {"minutes", child<Panel>(form, "Panel_LatMin"), "59.99999'"},
        {"degrees", child<Panel>(form, "Panel_LonDeg"), QStringLiteral("179\u00B0")},
        {"hemisphere", child<Panel>(form, "Panel_EastWest"), "W"},
        {"datum", child<Panel>(form, "Panel_Datum"), "Tokyo GSI coords"},
        {"velocity", child<Panel>(form, "Panel_Vel1"), "-1234.56"},
        {"delta", child<Panel>(form, "Panel_DeltaLat"), "-123456.78"},
        {"mode", child<Panel>(form, "Panel_RecMode"), "Manual (2-D)  8 SV"},
        {"health", child<Panel>(form, "Panel_Health"), "Choosen SV is unusable"},
        {"dgps", child<Panel>(form, "Panel_DGPS"), "Auto (Diff. currently off)"},
        {"bbram", child<QLabel>(form, "Label_BBRAMLed"), "not available at start"},
        {"almanac", child<QLabel>(form, "Label_AlmanacLed"), "not complete & current"},
        {"prn", child<Panel>(form, "Panel_SV8"), "32"},
        {"signal", child<Panel>(form, "Panel_AMU8"), " 12.5"},
        {"azimuth", child<Panel>(form, "Panel_AZ8"), "359.9"},
        {"elevation", child<Panel>(form, "Panel_EL8"), " 89.9"},
        {"dop", child<Panel>(form, "Panel_PDOP"), "99.9"},
        {"version", child<Panel>(form, "Panel_Version"), "Ver 10.12"},
        {"serial", child<Panel>(form, "Panel_Serial"), "COM4 115200, 8-None-1"},
        {"velocity word", child<QLabel>(form, "Label_Vel1"), "North"},
        {"latitude word", child<QLabel>(form, "Label_Lat_X"), "Longitude"},
        {"datum word", child<QLabel>(form, "Label_Datum"), "MSL"},
        {"time scale", child<QLabel>(form, "Label_TimeMode"), "UTC"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The metrics come from the control's own font, since controls need not share one.
        // contentsRect leaves out frame and margins, so it is the room really left for text. The
        // ampersand in the almanac text is single because horizontalAdvance counts every
        // character.
        const QFontMetrics metrics(row.control->font());
        EXPECT_GE(row.control->contentsRect().width(), metrics.horizontalAdvance(row.text));
        EXPECT_GE(row.control->contentsRect().height(), metrics.height());
    }
}

// Pins the values the session and timers hold before any tick has run, then checks that sending a
// packet reaches the Tx lamp.
TEST_F(MainWindowTest, CreationSettingsAndTxLampHook)
{
    EXPECT_EQ(programSession().linkFlags().txEnabled, 1);
    EXPECT_EQ(programSession().tick().recordBlink, 5);
    EXPECT_EQ(programSession().tick().startupCountdown, 4);
    // Both timers are expected to have their intervals set without running, so no tick can change
    // the counters checked above in the meantime.
    EXPECT_FALSE(pollingTimer()->isActive());
    EXPECT_EQ(pollingTimer()->interval(), 200);
    EXPECT_FALSE(breakTimer()->isActive());
    EXPECT_EQ(breakTimer()->interval(), 400);

    const uint8_t query[] = {0x26};
    // The packet goes out directly through the session's port, with no tick involved, so the lamp
    // can only light through the port's send path. The Rx lamp must stay gray because nothing was
    // received.
    sendPacket(1, query, programSession().port());
    EXPECT_EQ(child<Lamp>(form, "Shape_TxLED")->brushColor(), clLime);
    EXPECT_EQ(child<Lamp>(form, "Shape_RxLED")->brushColor(), clGray);
}

// Fires the timer's signal by hand instead of waiting 200 ms. With a direct connection the
// connected tick finishes before invokeMethod returns, so the device's writes can be compared
// straight away.
TEST_F(MainWindowTest, PollingTimerRunsTheTick)
{
    // As the timer would on expiry.
    ASSERT_TRUE(QMetaObject::invokeMethod(pollingTimer(), "timeout", Qt::DirectConnection));
    // The first tick: the first start-up query before the poll, slot 1 after.
    const std::vector<std::vector<uint8_t>> expected = {
        {0x10, 0x62, 0x04, 0x10, 0x03},
        {0x10, 0x24, 0x10, 0x03},
    };
    // Compares the raw bytes with their framing, a leading 0x10 and a closing 0x10 0x03. It also
    // fixes the order and the split: the start-up query 0x62 0x04 is one write and the poll query
    // 0x24 another.
    EXPECT_EQ(device->writes(), expected);
}

// Hints are stored as status tips and compared exactly, including the leading space of the
// position hint and the trailing space of the battery hint. Trimming either in the window breaks
// this test.
TEST_F(MainWindowTest, HintsAsWritten)
{
    const std::vector<std::pair<QWidget*, QString>> hints = {
        {child<QGroupBox>(form, "GroupBox_Time"), "Time: Packets 21, 41."},
        {child<QGroupBox>(form, "GroupBox_DeltaPos"), "Change in position"},
        {child<QGroupBox>(form, "GroupBox_Position"), " Position: Packet 0x42"},
        {child<QGroupBox>(form, "GroupBox_Status"), "Health: 26, 46, 4B;  Mode: 24, 6D;  DGPS: 62, 82"},
        {child<QGroupBox>(form, "GroupBox_Levels"), "Tracking Status: Pkts 3C, 5C;  SV Selection: Pkts 24, 6D"},
        {child<QGroupBox>(form, "GroupBox_DOP"), "Dilution of Precision: Packets 24, 6D"},
        {child<QLabel>(form, "m"), "meters/second"}, {child<QLabel>(form, "Label7"), "meters/second"}, {child<QLabel>(form, "Label8"), "meters/second"},
        {child<QLabel>(form, "Label6"), "Delta north"}, {child<Panel>(form, "Panel_DeltaLat"), "Delta north"},
        {child<QLabel>(form, "Label4"), "Delta east"}, {child<Panel>(form, "Panel_DeltaLon"), "Delta east"},
        {child<QPushButton>(form, "Button_ResetLLA"), "Press to set current position as initial position"},
        {child<QLabel>(form, "Label_Datum"), "Height Above Ellipsoid (datum)"},
        {child<Panel>(form, "Panel_RecMode"), "Receiver Mode: Packet 6D"},
        {child<Panel>(form, "Panel_Health"), "Receiver Health: Packet 46"},
        {child<Panel>(form, "Panel_DGPS"), "Differential GPS Mode: Packet 82"},
        {child<Lamp>(form, "Shape_Err1"), "When yellow, there was no battery back-up at start-up "},
        {child<Lamp>(form, "Shape_Err2"), "When red, there is an antenna feed line fault"},
        {child<Lamp>(form, "Shape_Err3"), "When yellow, RTC was not available at start-up"},
        {child<Lamp>(form, "Shape_Err4"), "When yellow, the almanac is not yet complete/current"},
        {child<QLabel>(form, "Label_BBRAMLed"), "Receiver Status: Packet 4B"},
        {child<QLabel>(form, "Label_AntennaLed"), "Receiver Status: Packet 4B"},
        {child<QLabel>(form, "Label_RTCLed"), "Receiver Status: Packet 4B"},
        {child<QLabel>(form, "Label_AlmanacLed"), "Receiver Status: Packet 4B"},
        {child<Panel>(form, "Panel_SV1"), "When green, this SV is being used for fixes"},
        {child<Panel>(form, "Panel_SV8"), "When green, this SV is being used for fixes"},
        {child<Panel>(form, "Panel_TxRx"), "Serial Activity"},
        {child<Panel>(form, "Panel_Hint"), "Hint Box"},
        {child<Panel>(form, "Panel_Record"), "Data Recording Off"},
        {child<Panel>(form, "Panel_Version"), "Firmware Version"},
        {child<Panel>(form, "Panel_Serial"), "Serial Port Configuration"},
    };
    for (const auto& [control, hint] : hints) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->statusTip(), hint);
    }
    // The velocity group has no hint of its own, which is why
    // ControlsWithoutHintShowTheirGroupsHint expects an empty hint for Panel_Vel1.
    EXPECT_EQ(child<QGroupBox>(form, "GroupBox_Velocity")->statusTip(), "");
}

TEST_F(MainWindowTest, HintLineShowsTheHintOfTheControlUnderThePointer)
{
    form->show();
    // Imitates the pointer entering a widget. The event carries the same point relative to the
    // widget, its window and the screen. The offset (2, 2) lies inside even the 7 x 7 lamps, and
    // sendEvent delivers at once, so the hint line can be read on the next line.
    auto enter = [](QWidget* w) {
        const QPointF inside(2, 2);
        QEnterEvent event(inside, w->mapTo(w->window(), inside), w->mapToGlobal(inside));
        QApplication::sendEvent(w, &event);
    };

    // No pop-up for the serial panel, but the hint line still shows its hint.
    enter(child<Panel>(form, "Panel_Serial"));
    EXPECT_EQ(child<Panel>(form, "Panel_Hint")->caption(), "Serial Port Configuration");
    EXPECT_EQ(child<Panel>(form, "Panel_Serial")->toolTip(), "");

    enter(child<Panel>(form, "Panel_Health"));
    EXPECT_EQ(child<Panel>(form, "Panel_Hint")->caption(), "Receiver Health: Packet 46");
    // The health panel has the same text as pop-up and in the hint line, whereas the serial panel
    // above must have no pop-up at all.
    EXPECT_EQ(child<Panel>(form, "Panel_Health")->toolTip(), "Receiver Health: Packet 46");

    enter(child<Lamp>(form, "Shape_Err1"));
    EXPECT_EQ(child<Panel>(form, "Panel_Hint")->caption(), "When yellow, there was no battery back-up at start-up ");
}

TEST_F(MainWindowTest, HintLineShowsTheHintsOfTheOtherWindowsToo)
{
    // A second top-level window, local to this test and destroyed at its end. The hint of its
    // panel must still appear in the main window's Panel_Hint, so the hint line cannot depend on
    // the control being a child of the main window.
    TForm_Track track;
    track.show();
    const QPointF inside(2, 2);
    QEnterEvent event(inside, child<Panel>(&track, "Panel_SVSel")->mapTo(&track, inside), child<Panel>(&track, "Panel_SVSel")->mapToGlobal(inside));
    QApplication::sendEvent(child<Panel>(&track, "Panel_SVSel"), &event);
    EXPECT_EQ(child<Panel>(form, "Panel_Hint")->caption(), "List of SVs used in the current fix");
}

TEST_F(MainWindowTest, ControlsWithoutHintShowTheirGroupsHint)
{
    // Label_Health has no hint itself, so the text of GroupBox_Status is expected. The same
    // fallback works through panels: Label_Tx yields the hint of Panel_TxRx, and Image_Record2
    // that of Panel_Record.
    EXPECT_EQ(hintOf(child<QLabel>(form, "Label_Health")), "Health: 26, 46, 4B;  Mode: 24, 6D;  DGPS: 62, 82");
    EXPECT_EQ(hintOf(child<QLabel>(form, "Label_Tx")), "Serial Activity");
    EXPECT_EQ(hintOf(child<QLabel>(form, "Image_Record2")), "Data Recording Off");
    EXPECT_EQ(hintOf(child<Panel>(form, "Panel_AMU3")), "Tracking Status: Pkts 3C, 5C;  SV Selection: Pkts 24, 6D");
    // Where no hint is found, the result is an empty string. That also holds for the central
    // widget and for a null pointer, so callers may pass the result of a lookup that found no
    // widget.
    EXPECT_EQ(hintOf(child<Panel>(form, "Panel_Vel1")), "");
    EXPECT_EQ(hintOf(form->centralWidget()), "");
    EXPECT_EQ(hintOf(nullptr), "");
}

TEST_F(MainWindowTest, ResetButtonClearsTheDeltaOrigin)
{
    // Set by hand first, so that the click has something to clear; a flag that was already 0 would
    // let a dead button pass.
    programSession().reportState().deltaOrigin.deltaOriginSet = 1;
    child<QPushButton>(form, "Button_ResetLLA")->click();
    EXPECT_EQ(programSession().reportState().deltaOrigin.deltaOriginSet, 0);
    // The button carries no text; its wording stands in Label23 beside it.
    EXPECT_EQ(child<QPushButton>(form, "Button_ResetLLA")->text(), "");
}

TEST_F(MainWindowTest, AboutBoxIsModalAndClosesWithOk)
{
    EXPECT_EQ(window("Form_About")->windowTitle(), "About Skyvane32");
    EXPECT_EQ(control<QLabel>("Label_Version")->text(), "Version 1.04");
    // qVersion() gives the version of the Qt library loaded at run time, not the one compiled
    // against, so the label must be built from the same call. SKYVANE_VERSION has to be a string
    // literal, because it is joined with its neighbours at compile time.
    EXPECT_EQ(control<QLabel>("Label_Release")->text(),
              QStringLiteral("Skyvane32 " SKYVANE_VERSION ", Qt ") + QString::fromLatin1(qVersion()));
    EXPECT_EQ(control<QPushButton>("Button_OK")->text(), "&OK");
    EXPECT_FALSE(control<QLabel>("Image_Picture")->pixmap().isNull());

    bool shownModal = false;
    // Must be queued before the menu action, because trigger() does not return while the modal box
    // is open. The box's own event loop then runs this lambda, which clicks OK and lets trigger()
    // return. Without it the test would hang.
    QTimer::singleShot(0, [&] {
        shownModal = window("Form_About")->isVisible() && window("Form_About")->isModal();
        // Taken before the click on OK, while the box is still on screen.
        saveArtifact(*window("Form_About"), QStringLiteral("about-box.png"));
        control<QPushButton>("Button_OK")->click();
    });
    action("HelpAbout")->trigger();
    // Visibility and modality are recorded inside the lambda, since the box is closed again by
    // now. If the lambda never ran, the flag would still be false and the test would fail.
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(window("Form_About")->isVisible());
}

// The window as a receiver in LLA mode fills it, with the widest texts its
// panels get: every text is shown whole. The picture is kept to look at.
TEST_F(MainWindowTest, FilledWindowShowsEveryTextWhole)
{
    form->show();

    // The texts are written straight to the widgets, with no packets decoded, so this test covers
    // the layout alone and not the code that formats the values.
    child<Panel>(form, "Panel_Time")->setCaption(" Wed 14:05:09.25");
    child<QLabel>(form, "Label_TimeMode")->setText("UTC");
    child<Panel>(form, "Panel_Date")->setCaption(" Mar 5, 1998");
    child<Panel>(form, "Panel_Week")->setCaption("949");
    child<Panel>(form, "Panel_TOW")->setCaption("309909.25");
    child<QGroupBox>(form, "GroupBox_Velocity")->setTitle("ENU Velocity");
    const char* words[3] = {"West", "North", "Up"};
    const char* speeds[3] = {"3.46", "0.00", "0.50"};
    QLabel* velLabels[3] = {child<QLabel>(form, "Label_Vel1"), child<QLabel>(form, "Label_Vel2"), child<QLabel>(form, "Label_Vel3")};
    Panel* velPanels[3] = {child<Panel>(form, "Panel_Vel1"), child<Panel>(form, "Panel_Vel2"), child<Panel>(form, "Panel_Vel3")};
    for (int i = 0; i < 3; ++i) {
        velLabels[i]->setText(words[i]);
        velPanels[i]->setCaption(speeds[i]);
    }
    // Both covers must go, or the delta values set next would stay hidden in the picture, and the
    // loop at the end would measure panels nobody can see.
    child<Panel>(form, "Panel_DeltaXYZ")->hide();
    child<Panel>(form, "Panel_DeltaXYZ2")->hide();
    child<Panel>(form, "Panel_DeltaLat")->setCaption("-12.34");
    child<Panel>(form, "Panel_DeltaLon")->setCaption("5.67");
    child<QGroupBox>(form, "GroupBox_Position")->setTitle("LLA Position");
    child<QLabel>(form, "Label_Lat_X")->setText("Latitude");
    child<QLabel>(form, "Label_Lon_Y")->setText("Longitude");
    child<QLabel>(form, "Label_Alt_Z")->setText("Altitude");
    // In the LLA layout the minute panels lie over these two unit labels, so their text is
    // emptied.
    child<QLabel>(form, "Label_Pmode1")->setText("");
    child<QLabel>(form, "Label_Pmode2")->setText("");
    child<Panel>(form, "Panel_NorthSouth")->setCaption("S");
    child<Panel>(form, "Panel_LatDeg")->setCaption(QStringLiteral("28\u00B0"));
    child<Panel>(form, "Panel_LatMin")->setCaption("38.87489'");
    child<Panel>(form, "Panel_EastWest")->setCaption("W");
    child<Panel>(form, "Panel_LonDeg")->setCaption(QStringLiteral("179\u00B0"));
    child<Panel>(form, "Panel_LonMin")->setCaption("59.99999'");
    child<Panel>(form, "Panel_Alt_Z")->setCaption("12.3");
    child<Panel>(form, "Panel_Datum")->setCaption("Tokyo GSI coords");
    child<Panel>(form, "Panel_RecMode")->setCaption("Manual (2-D)  3 SV");
    child<Panel>(form, "Panel_Health")->setCaption("Choosen SV is unusable");
    child<Panel>(form, "Panel_DGPS")->setCaption("Auto (Diff. currently off)");
    child<Lamp>(form, "Shape_Err1")->setBrushColor(clYellow);
    child<QLabel>(form, "Label_BBRAMLed")->setText("not available at start");
    child<Lamp>(form, "Shape_Err2")->setBrushColor(clRed);
    child<QLabel>(form, "Label_AntennaLed")->setText("feed line fault");
    child<Lamp>(form, "Shape_Err3")->setBrushColor(clLime);
    child<Lamp>(form, "Shape_Err4")->setBrushColor(clYellow);
    child<QLabel>(form, "Label_AlmanacLed")->setText("not complete && current");
    for (int i = 0; i < 8; ++i) {
        // Two digits padded with zero: 3 + 4 * i runs from "03" in row 1 to "31" in row 8, so both
        // a padded and a full number appear.
        child<Panel>(form, QStringLiteral("Panel_SV%1").arg(i + 1))->setCaption(QStringLiteral("%1").arg(3 + 4 * i, 2, 10, QLatin1Char('0')));
        child<Panel>(form, QStringLiteral("Panel_AMU%1").arg(i + 1))->setCaption(QStringLiteral(" %1").arg(4.5 + i, 0, 'f', 1));
        // Runs from 171.9 in row 1 to 171.9 + 20 * 7 = 311.9 in row 8, so each row shows three
        // digits before the point. The elevations run from 8.6 to 8.6 + 9 * 7 = 71.6 in the same
        // way.
        child<Panel>(form, QStringLiteral("Panel_AZ%1").arg(i + 1))->setCaption(QStringLiteral("%1").arg(171.9 + 20 * i, 0, 'f', 1));
        child<Panel>(form, QStringLiteral("Panel_EL%1").arg(i + 1))->setCaption(QStringLiteral(" %1").arg(8.6 + 9 * i, 0, 'f', 1));
        // Three rows turn green, to agree with the "3 SV" written to the mode panel above.
        if (i < 3)
            child<Panel>(form, QStringLiteral("Panel_SV%1").arg(i + 1))->setColor(clLime);
    }
    child<Panel>(form, "Panel_PDOP")->setCaption("2.0");
    child<Panel>(form, "Panel_HDOP")->setCaption("1.0");
    child<Panel>(form, "Panel_VDOP")->setCaption("1.5");
    child<Panel>(form, "Panel_TDOP")->setCaption("0.8");
    child<Lamp>(form, "Shape_TxLED")->setBrushColor(clLime);
    child<Panel>(form, "Panel_Hint")->setCaption("Serial Port Configuration");
    child<QLabel>(form, "Image_Record2")->show();
    child<Panel>(form, "Panel_Version")->setCaption("Ver 255.255");
    child<Panel>(form, "Panel_Serial")->setCaption("COM1 38400, 8-None-1");
    // Measures the captions as they now stand, so a panel added to the window later is covered
    // without a change here. Hidden ones are skipped, such as the two delta covers and the ECEF
    // panels.
    for (const Panel* panel : form->findChildren<Panel*>()) {
        if (panel->isHidden())
            continue;
        const QFontMetrics metrics(panel->font());
        // Only the width is compared here; WidestCaptionsFitTheirPanels also checks the height.
        // EXPECT lets the loop go on, so one run reports each panel that is too narrow, with the
        // pixels needed and available.
        EXPECT_GE(panel->contentsRect().width(), metrics.horizontalAdvance(panel->caption()))
            << panel->objectName().toStdString() << " cuts off " << panel->caption().toStdString() << " ("
            << metrics.horizontalAdvance(panel->caption()) << " pixels in " << panel->contentsRect().width() << ")";
    }
    // Saved after the checks, which do not stop the test, so the picture is also written when a
    // caption is cut off, and can then be used to see where.
    saveArtifact(*form, QStringLiteral("main-window-filled.png"));
}
