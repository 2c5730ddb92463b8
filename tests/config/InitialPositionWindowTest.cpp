// The Initial Position dialog: the modes and their two groups in one place,
// the commands of "&Set Position", and the conversion box.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "DialogFixture.h"
#include "platform/Choices.h"
#include "platform/Colors.h"
#include "tests/support/Program.h"

namespace {

// Drives the dialog through its controls by name. Mode numbers are the positions in the radio
// group: 0 Approximate LLA, 1 Approximate ECEF, 2 Exact LLA, 3 Exact ECEF.
class InitialPositionWindow : public DialogTest {
protected:
    QDialog& d() { return *qobject_cast<QDialog*>(window("Form_InitialPos")); }

    // As a person picks it: the click handler runs.
    void pick(int mode) { control<RadioGroup>("RadioGroup_PosMode")->findChildren<QAbstractButton*>().at(mode)->click(); }

    QColor titleColor(QGroupBox* group) { return group->palette().color(QPalette::WindowText); }
};

TEST_F(InitialPositionWindow, ControlsAsWritten)
{
    EXPECT_EQ(d().windowTitle(), "Initial Position");
    EXPECT_EQ(d().statusTip(), "Set Initial Position: packets 23, 2B, 31, 33.");
    EXPECT_EQ(control<RadioGroup>("RadioGroup_PosMode")->title(), "Position Options");
    EXPECT_EQ(control<RadioGroup>("RadioGroup_PosMode")->items(),
              (QStringList{"Approximate LLA", "Approximate ECEF", "Exact LLA", "Exact ECEF"}));
    EXPECT_EQ(control<RadioGroup>("RadioGroup_PosMode")->itemIndex(), -1);

    EXPECT_EQ(control<QGroupBox>("GroupBox_LLA")->title(), "Initial LLA ");
    // isHidden() tells only whether a widget was hidden itself. The dialog is not shown here, so
    // isVisible() would be false for both groups and could not tell them apart.
    EXPECT_FALSE(control<QGroupBox>("GroupBox_LLA")->isHidden());
    EXPECT_FALSE(control<QGroupBox>("GroupBox_LLA")->isEnabled());
    EXPECT_EQ(titleColor(control<QGroupBox>("GroupBox_LLA")), toQColor(clInactiveCaption));
    EXPECT_EQ(control<QGroupBox>("GroupBox_ECEF")->title(), "Initial ECEF Position");
    EXPECT_TRUE(control<QGroupBox>("GroupBox_ECEF")->isHidden());
    EXPECT_FALSE(control<QGroupBox>("GroupBox_ECEF")->isEnabled());
    // Both groups take the same rectangle, so at most one may be shown at a time.
    EXPECT_EQ(control<QGroupBox>("GroupBox_LLA")->geometry(), control<QGroupBox>("GroupBox_ECEF")->geometry());

    // Ties each edit to its caption, unit and group, so that one loop checks the six rows and
    // SCOPED_TRACE names the row that fails.
    const struct {
        QLabel* label;
        QString caption;
        QLineEdit* edit;
        QLabel* unit;
        QString unitCaption;
        QGroupBox* group;
    } rows[] = {
        {control<QLabel>("Label_Lat"), "Latitude", control<QLineEdit>("Edit_Lat"), control<QLabel>("Label_LatUnit"), "degrees", control<QGroupBox>("GroupBox_LLA")},
        {control<QLabel>("Label_Lon"), "Longitude", control<QLineEdit>("Edit_Lon"), control<QLabel>("Label_LonUnit"), "degrees", control<QGroupBox>("GroupBox_LLA")},
        {control<QLabel>("Label_Alt"), "Altitude", control<QLineEdit>("Edit_Alt"), control<QLabel>("Label_AltUnit"), "meters", control<QGroupBox>("GroupBox_LLA")},
        {control<QLabel>("Label_X"), "X", control<QLineEdit>("Edit_X"), control<QLabel>("Label_XUnit"), "meters", control<QGroupBox>("GroupBox_ECEF")},
        {control<QLabel>("Label_Y"), "Y", control<QLineEdit>("Edit_Y"), control<QLabel>("Label_YUnit"), "meters", control<QGroupBox>("GroupBox_ECEF")},
        {control<QLabel>("Label_Z"), "Z", control<QLineEdit>("Edit_Z"), control<QLabel>("Label_ZUnit"), "meters", control<QGroupBox>("GroupBox_ECEF")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.caption.toStdString());
        EXPECT_EQ(r.label->text(), r.caption);
        EXPECT_EQ(r.unit->text(), r.unitCaption);
        EXPECT_EQ(r.edit->text(), "");
        // Qt disables children with their parent, so the disabled groups are enough to make the
        // edits refuse input.
        EXPECT_FALSE(r.edit->isEnabled()) << "no input before a mode is picked";
        EXPECT_TRUE(r.group->isAncestorOf(r.edit));
    }
    EXPECT_EQ(control<QPushButton>("Button_SetPos")->text(), "&Set Position");
    EXPECT_EQ(child<QPushButton>(window("Form_InitialPos"), "Button_Cancel")->text(), "&Cancel");
}

TEST_F(InitialPositionWindow, ModeShowsItsGroup)
{
    pick(3); // "Exact ECEF"
    EXPECT_TRUE(control<QGroupBox>("GroupBox_LLA")->isHidden());
    EXPECT_FALSE(control<QGroupBox>("GroupBox_LLA")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>("GroupBox_ECEF")->isHidden());
    EXPECT_TRUE(control<QGroupBox>("GroupBox_ECEF")->isEnabled());
    EXPECT_TRUE(control<QLineEdit>("Edit_X")->isEnabled());

    pick(0); // "Approximate LLA"
    EXPECT_FALSE(control<QGroupBox>("GroupBox_LLA")->isHidden());
    EXPECT_TRUE(control<QGroupBox>("GroupBox_LLA")->isEnabled());
    EXPECT_EQ(titleColor(control<QGroupBox>("GroupBox_LLA")), toQColor(clWindowText));
    EXPECT_TRUE(control<QGroupBox>("GroupBox_ECEF")->isHidden());
    EXPECT_FALSE(control<QGroupBox>("GroupBox_ECEF")->isEnabled());

    // A mode set by the program runs no handler.
    control<RadioGroup>("RadioGroup_PosMode")->setItemIndex(1);
    // Item 1 is an ECEF mode, so this group would have appeared had the handler run.
    EXPECT_TRUE(control<QGroupBox>("GroupBox_ECEF")->isHidden());
}

// texts holds latitude, longitude and altitude for modes 0 and 2, or X, Y and Z for 1 and 3. sent
// is the whole packet: the id the mode selects, then three big-endian singles.
struct SetCase {
    const char* name;
    int mode;
    const char* texts[3];
    Bytes sent;
};

void PrintTo(const SetCase& c, std::ostream* os)
{
    *os << c.name;
}

class InitialPositionSet : public InitialPositionWindow, public ::testing::WithParamInterface<SetCase> {};

TEST_P(InitialPositionSet, SendsTheModesCommandAndCloses)
{
    const SetCase& c = GetParam();
    pick(c.mode);
    const bool lla = c.mode == 0 || c.mode == 2;
    QLineEdit* edits[3] = {lla ? control<QLineEdit>("Edit_Lat") : control<QLineEdit>("Edit_X"), lla ? control<QLineEdit>("Edit_Lon") : control<QLineEdit>("Edit_Y"),
                           lla ? control<QLineEdit>("Edit_Alt") : control<QLineEdit>("Edit_Z")};
    for (int i = 0; i < 3; ++i)
        edits[i]->setText(QString::fromUtf8(c.texts[i]));
    // The hidden group is not read, whatever it holds.
    for (QLineEdit* other : {lla ? control<QLineEdit>("Edit_X") : control<QLineEdit>("Edit_Lat"), lla ? control<QLineEdit>("Edit_Y") : control<QLineEdit>("Edit_Lon")})
        other->setText("not read");

    bool closed = false;
    // finished comes when the dialog is closed with a result, not on a plain hide(), so together
    // with isVisible() it shows a real close.
    QObject::connect(&d(), &QDialog::finished, [&](int) { closed = true; });
    // Shown first, as the later check that it is not visible would otherwise pass without any
    // close.
    d().show();
    control<QPushButton>("Button_SetPos")->click();
    EXPECT_EQ(packets(), (std::vector<Bytes>{c.sent}));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(d().isVisible());
    EXPECT_TRUE(boxes.boxes.empty());
}

// Degrees go out as radians by 3.14159: 45 * 3.14159 / 180 = 0.7853975, the single 3F 49 0F D0.
// Altitude and ECEF go out in meters unchanged, 100 as 42 C8 00 00. Modes 0 to 3 give the ids 2B,
// 23, 32 and 31. The last two cases share their data bytes, which shows that outer blanks and an
// exponent do not change the value.
INSTANTIATE_TEST_SUITE_P(
    Bytes, InitialPositionSet,
    ::testing::Values(
        SetCase{"approximateLla", 0, {"45", "-90", "100"},
                {0x2B, 0x3F, 0x49, 0x0F, 0xD0, 0xBF, 0xC9, 0x0F, 0xD0, 0x42, 0xC8, 0x00, 0x00}},
        // 3.14159 rather than pi (40 49 0F DB).
        SetCase{"longitude180", 0, {"0", "180", "0"},
                {0x2B, 0x00, 0x00, 0x00, 0x00, 0x40, 0x49, 0x0F, 0xD0, 0x00, 0x00, 0x00, 0x00}},
        SetCase{"exactLla", 2, {"45", "-90", "100"},
                {0x32, 0x3F, 0x49, 0x0F, 0xD0, 0xBF, 0xC9, 0x0F, 0xD0, 0x42, 0xC8, 0x00, 0x00}},
        SetCase{"exactEcef", 3, {"3980574", "-104", "4966824"},
                {0x31, 0x4A, 0x72, 0xF4, 0x78, 0xC2, 0xD0, 0x00, 0x00, 0x4A, 0x97, 0x93, 0x50}},
        SetCase{"approximateEcef", 1, {"3980574", " -104 ", "4.966824e6"},
                {0x23, 0x4A, 0x72, 0xF4, 0x78, 0xC2, 0xD0, 0x00, 0x00, 0x4A, 0x97, 0x93, 0x50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InitialPositionWindow, NoModeSendsNothingAndCloses)
{
    control<QLineEdit>("Edit_Lat")->setText("45");
    bool closed = false;
    QObject::connect(&d(), &QDialog::finished, [&](int) { closed = true; });
    d().show();
    control<QPushButton>("Button_SetPos")->click();
    EXPECT_TRUE(device->writes().empty());
    // Without a mode the texts are not even judged: the empty longitude and altitude raise no
    // message, and the dialog closes as after a successful send.
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(closed);
}

TEST_F(InitialPositionWindow, BadTextStopsWithTheDialogOpen)
{
    pick(0);
    control<QLineEdit>("Edit_Lat")->setText("45");
    control<QLineEdit>("Edit_Lon")->setText("");
    control<QLineEdit>("Edit_Alt")->setText("abc");
    d().show();
    control<QPushButton>("Button_SetPos")->click();
    EXPECT_TRUE(device->writes().empty());
    // Both the longitude and the altitude are bad, but one message comes: reading stops at the
    // first bad edit and names it, here Longitude. The empty text is quoted as ''.
    EXPECT_EQ(boxes.boxes, (std::vector<ScriptedDialogs::Box>{{ScriptedDialogs::Box::Message,
                                                               "'' is not a valid floating point value.", "Skyvane32",
                                                               "Longitude"}}));
    EXPECT_TRUE(d().isVisible());
    EXPECT_EQ(control<QLineEdit>("Edit_Lat")->text(), "45");
    d().hide();
}

TEST_F(InitialPositionWindow, LatitudePastThePoleIsRefusedAndNothingSent)
{
    pick(0);
    // Longitude and altitude are valid below, so the latitude alone can cause the refusal. 95 is a
    // good number and is refused for its range.
    control<QLineEdit>("Edit_Lat")->setText("95");
    control<QLineEdit>("Edit_Lon")->setText("10");
    control<QLineEdit>("Edit_Alt")->setText("0");
    d().show();
    control<QPushButton>("Button_SetPos")->click();
    EXPECT_TRUE(device->writes().empty());
    EXPECT_EQ(boxes.boxes, (std::vector<ScriptedDialogs::Box>{
                               {ScriptedDialogs::Box::Message,
                                "'95' is not a valid latitude: it must be -90 to 90 degrees.", "Skyvane32"}}));
    EXPECT_TRUE(d().isVisible()) << "left open for the user to mend";
    d().hide();
}

TEST_F(InitialPositionWindow, HeightsNoReceiverCanTakeAreRefusedAndNothingSent)
{
    // A receiver took 1e9 m and lost its fix until it was sent a sane position.
    pick(0);
    control<QLineEdit>("Edit_Lat")->setText("45");
    control<QLineEdit>("Edit_Lon")->setText("10");
    control<QLineEdit>("Edit_Alt")->setText("1e9");
    d().show();
    control<QPushButton>("Button_SetPos")->click();
    // The refused dialog is still open, so the second try switches to ECEF in place. Both messages
    // gather in boxes.boxes in the order they were raised.
    pick(3);
    // This point lies sqrt(1 + 4 + 1), about 2.4 m, from the earth's centre, thousands of
    // kilometers below the surface.
    control<QLineEdit>("Edit_X")->setText("1");
    control<QLineEdit>("Edit_Y")->setText("2");
    control<QLineEdit>("Edit_Z")->setText("-1");
    control<QPushButton>("Button_SetPos")->click();
    EXPECT_TRUE(device->writes().empty());
    EXPECT_EQ(boxes.boxes,
              (std::vector<ScriptedDialogs::Box>{
                  {ScriptedDialogs::Box::Message, "'1e9' is not a valid altitude: it must be -1000 to 18000 meters.",
                   "Skyvane32"},
                  {ScriptedDialogs::Box::Message,
                   "'1', '2', '-1' is not a valid ECEF position: it must lie within 100 km of the earth's surface.",
                   "Skyvane32"}}));
    EXPECT_TRUE(d().isVisible()) << "left open for the user to mend";
    d().hide();
}

// Singles, big-endian, as position reports carry them.
Bytes singles(std::initializer_list<uint32_t> patterns)
{
    Bytes out;
    // The shift runs 24, 16, 8, 0 and the cast keeps the low byte, so 0x42C88000 gives 42 C8 80
    // 00. The result does not depend on the byte order of the machine.
    for (uint32_t p : patterns)
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(p >> shift));
    return out;
}

TEST_F(InitialPositionWindow, UseCurrentPositionWaitsForAPositionAndSendsItBackAsItCame)
{
    d().show();
    // The timer goes with the open dialog: it is active after show() and stopped again once the
    // dialog has closed at the end.
    EXPECT_TRUE(control<QTimer>("Timer_CurrentPos")->isActive());
    EXPECT_FALSE(control<QPushButton>("Button_UseCurrentPos")->isEnabled());
    EXPECT_EQ(control<QPushButton>("Button_UseCurrentPos")->statusTip(), "No position from the receiver yet");
    EXPECT_EQ(control<QPushButton>("Button_UseCurrentPos")->accessibleDescription(), "No position from the receiver yet");

    // 0x4A: 45 and -90 degrees by the program's pi, 100.25 m, clock bias, time of fix.
    dispatch(0x4A, singles({0x3F490FD0, 0xBFC90FD0, 0x42C88000, 0, 0x47000000}));
    // qWaitFor keeps processing events, so timers can fire while it waits, for up to 3000 ms.
    // ASSERT, because clicking a disabled button does nothing and the later checks would only
    // mislead.
    ASSERT_TRUE(QTest::qWaitFor([&] { return control<QPushButton>("Button_UseCurrentPos")->isEnabled(); }, 3000))
        << "the open dialog sees the position come";
    EXPECT_EQ(control<QPushButton>("Button_UseCurrentPos")->statusTip(), "Fill in the last position the receiver reported");
    control<QPushButton>("Button_UseCurrentPos")->click();
    EXPECT_EQ(control<RadioGroup>("RadioGroup_PosMode")->itemIndex(), 0) << "Approximate LLA, as the report came";
    EXPECT_TRUE(control<QGroupBox>("GroupBox_LLA")->isEnabled());
    // The single nearest 45 degrees by the program's pi is a little more.
    EXPECT_EQ(control<QLineEdit>("Edit_Lat")->text(), "45.0000017");
    // The pattern BFC90FD0 is exactly minus twice 3F490FD0, so the excess over 90 is double that
    // over 45.
    EXPECT_EQ(control<QLineEdit>("Edit_Lon")->text(), "-90.0000034");
    EXPECT_EQ(control<QLineEdit>("Edit_Alt")->text(), "100.25");
    // The other form too, worked out on the ellipsoid.
    EXPECT_NEAR(control<QLineEdit>("Edit_X")->text().toDouble(), 5.7, 0.5);
    // A longitude of -90 points along the negative Y axis. X is 5.7 and not 0 because the reported
    // -1.570795 is about 1.27e-6 rad short of a right angle, and 4517665 m times that is 5.7 m.
    EXPECT_NEAR(control<QLineEdit>("Edit_Y")->text().toDouble(), -4517664.6, 0.5);
    EXPECT_NEAR(control<QLineEdit>("Edit_Z")->text().toDouble(), 4487416.4, 0.5);
    EXPECT_TRUE(boxes.boxes.empty());
    control<QPushButton>("Button_SetPos")->click();
    // The texts show seven decimals while neighbouring singles near 0.785 rad lie about 3.4e-6
    // degrees apart, so the rounding loses nothing and the reported bytes return unchanged.
    EXPECT_EQ(packets(), (std::vector<Bytes>{{0x2B, 0x3F, 0x49, 0x0F, 0xD0, 0xBF, 0xC9, 0x0F, 0xD0, 0x42, 0xC8, 0x80, 0x00}}))
        << "the receiver's own radians go back out";
    EXPECT_FALSE(d().isVisible());
    EXPECT_FALSE(control<QTimer>("Timer_CurrentPos")->isActive());
}

TEST_F(InitialPositionWindow, UseCurrentPositionKeepsThePickedModeAndFillsBothForms)
{
    // 0x42 near Greenwich: 3980574, -104, 4966824 m, time of fix.
    dispatch(0x42, singles({0x4A72F478, 0xC2D00000, 0x4A979350, 0x47000000}));
    pick(3); // "Exact ECEF"
    d().show();
    // The report came before the dialog opened, so the button is enabled at once, without waiting
    // for the timer.
    ASSERT_TRUE(control<QPushButton>("Button_UseCurrentPos")->isEnabled());
    control<QPushButton>("Button_UseCurrentPos")->click();
    // A mode picked beforehand stays; with none picked, as in the test before, the button chose it
    // from the report.
    EXPECT_EQ(control<RadioGroup>("RadioGroup_PosMode")->itemIndex(), 3);
    EXPECT_EQ(control<QLineEdit>("Edit_X")->text(), "3980574");
    EXPECT_EQ(control<QLineEdit>("Edit_Y")->text(), "-104");
    EXPECT_EQ(control<QLineEdit>("Edit_Z")->text(), "4966824");
    EXPECT_NEAR(control<QLineEdit>("Edit_Lat")->text().toDouble(), 51.4778913, 1e-7);
    EXPECT_NEAR(control<QLineEdit>("Edit_Lon")->text().toDouble(), -0.0014970, 1e-7);
    EXPECT_NEAR(control<QLineEdit>("Edit_Alt")->text().toDouble(), -4.9, 0.05);
    control<QPushButton>("Button_SetPos")->click();
    EXPECT_EQ(packets(), (std::vector<Bytes>{{0x31, 0x4A, 0x72, 0xF4, 0x78, 0xC2, 0xD0, 0x00, 0x00, 0x4A, 0x97, 0x93, 0x50}}));

    // A later LLA report replaces it; the LLA form of it then goes out.
    dispatch(0x4A, singles({0x3F490FD0, 0xBFC90FD0, 0x42C88000, 0, 0x47000000}));
    // Drops the packet sent above, so that packets() holds just the next one.
    device->clearEvents();
    d().show();
    control<QPushButton>("Button_UseCurrentPos")->click();
    // The mode is changed after filling: both forms were filled, so the LLA edits already hold the
    // new position and picking the mode does not clear them.
    pick(2); // "Exact LLA"
    control<QPushButton>("Button_SetPos")->click();
    EXPECT_EQ(packets(), (std::vector<Bytes>{{0x32, 0x3F, 0x49, 0x0F, 0xD0, 0xBF, 0xC9, 0x0F, 0xD0, 0x42, 0xC8, 0x80, 0x00}}));
}

TEST_F(InitialPositionWindow, UseCurrentPositionWritesTheUsersDecimalSeparator)
{
    const QLocale saved;
    // The default locale belongs to the whole process, so later tests would inherit the comma. The
    // check before the restore is an EXPECT, which does not leave the test early and skip it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    dispatch(0x4A, singles({0x3F490FD0, 0xBFC90FD0, 0x42C88000, 0, 0x47000000}));
    d().show();
    control<QPushButton>("Button_UseCurrentPos")->click();
    EXPECT_EQ(control<QLineEdit>("Edit_Alt")->text(), "100,25");
    control<QPushButton>("Button_SetPos")->click();
    QLocale::setDefault(saved);
    EXPECT_TRUE(boxes.boxes.empty());
    // One packet and no message show that the comma text is read back under the same locale that
    // wrote it.
    EXPECT_EQ(packets().size(), 1u);
}

TEST_F(InitialPositionWindow, MenuShowsItModallyAndKeepsItsState)
{
    // The menu command opens the dialog modally, and the last callable works in it meanwhile.
    // Opening it sends no query, as the empty write list below shows, and the mode and text
    // survive to the second opening.
    EXPECT_TRUE(whileModal(window("Form_InitialPos"), [&] { action("InitializePosition")->trigger(); }, [&] {
        pick(3);
        control<QLineEdit>("Edit_X")->setText("7");
    }));
    EXPECT_TRUE(device->writes().empty());
    EXPECT_TRUE(whileModal(window("Form_InitialPos"), [&] { action("InitializePosition")->trigger(); }, [&] {
        EXPECT_EQ(control<RadioGroup>("RadioGroup_PosMode")->itemIndex(), 3);
        EXPECT_FALSE(control<QGroupBox>("GroupBox_ECEF")->isHidden());
        EXPECT_EQ(control<QLineEdit>("Edit_X")->text(), "7");
    }));
}

TEST_F(InitialPositionWindow, LaidOutWhole)
{
    pick(0);
    control<QLineEdit>("Edit_Lat")->setText("51.4779");
    control<QLineEdit>("Edit_Lon")->setText("-0.0015");
    control<QLineEdit>("Edit_Alt")->setText("46");
    dispatch(0x4A, singles({0x3F490FD0, 0xBFC90FD0, 0x42C88000, 0, 0x47000000}));
    d().show();
    expectNothingClipped(d());
    saveArtifact(d(), QStringLiteral("initial-position-dialog.png"));
    // The ECEF group takes the place of the LLA group, so each needs its own look for clipped
    // text.
    pick(3);
    expectNothingClipped(d());
    saveArtifact(d(), QStringLiteral("initial-position-dialog-ecef.png"));
    d().hide();
}

} // namespace
