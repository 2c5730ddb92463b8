// The Filters dialog: its boxes and their dependency, "&Set Filters", report
// 0x70 in it, and opening it beside the main window.

#include <QCheckBox>
#include <QApplication>
#include <QFrame>

#include "DialogFixture.h"
#include "tests/support/Program.h"

namespace {

// d() dereferences the cast unchecked, so the name must be that of an existing QDialog.
class FiltersWindow : public DialogTest {
protected:
    QDialog& d() { return *qobject_cast<QDialog*>(window("Form_Filters")); }

    // The static box needs two flags because checked and enabled vary apart: a report can leave it
    // checked yet greyed. The defaulted comparison lets EXPECT_EQ check the four values at once.
    struct Boxes {
        bool dynamic, staticChecked, staticEnabled, altitude;
        bool operator==(const Boxes&) const = default;
    };
    Boxes boxesShown()
    {
        // The order must match the fields of Boxes: they are all bool, so a swapped pair would
        // still compile.
        return {control<QCheckBox>("CheckBox_Dynamic")->isChecked(), control<QCheckBox>("CheckBox_Static")->isChecked(),
                control<QCheckBox>("CheckBox_Static")->isEnabled(), control<QCheckBox>("CheckBox_Altitude")->isChecked()};
    }
};

TEST_F(FiltersWindow, ControlsAsWritten)
{
    EXPECT_EQ(d().windowTitle(), "Configure Filters");
    EXPECT_EQ(d().statusTip(), "Filter Configuration: packet 70.");
    EXPECT_EQ(control<QCheckBox>("CheckBox_Dynamic")->text(), "Position-Velocity Filter");
    EXPECT_EQ(control<QCheckBox>("CheckBox_Static")->text(), "Static Filter");
    EXPECT_EQ(control<QCheckBox>("CheckBox_Static")->statusTip(), "Static filter will not work unless PV filter is on.");
    EXPECT_EQ(control<QCheckBox>("CheckBox_Altitude")->text(), "Altitude Filter");
    // The static box starts enabled although PV is off; later tests show it greyed once PV is
    // clicked off or a report gives it as off.
    for (QCheckBox* box : {control<QCheckBox>("CheckBox_Dynamic"), control<QCheckBox>("CheckBox_Static"), control<QCheckBox>("CheckBox_Altitude")}) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(box->isEnabled());
        EXPECT_TRUE(control<QFrame>("Bevel1")->isAncestorOf(box));
    }
    EXPECT_EQ(control<QPushButton>("Button_Set")->text(), "&Set Filters");
    EXPECT_EQ(child<QPushButton>(window("Form_Filters"), "Button_Close")->text(), "&Close");
}

// Clicking PV off both clears and greys the static box. Clicking it on again only enables the box,
// so the earlier check mark is lost and the last state has static false.
TEST_F(FiltersWindow, StaticBoxFollowsThePvBox)
{
    control<QCheckBox>("CheckBox_Dynamic")->click();
    control<QCheckBox>("CheckBox_Static")->click();
    EXPECT_EQ(boxesShown(), (Boxes{true, true, true, false}));
    control<QCheckBox>("CheckBox_Dynamic")->click();
    EXPECT_EQ(boxesShown(), (Boxes{false, false, false, false}));
    control<QCheckBox>("CheckBox_Dynamic")->click();
    EXPECT_EQ(boxesShown(), (Boxes{true, false, true, false}));
}

TEST_F(FiltersWindow, SetFiltersSendsTheBoxes)
{
    control<QPushButton>("Button_Set")->click();
    control<QCheckBox>("CheckBox_Dynamic")->click();
    control<QCheckBox>("CheckBox_Altitude")->click();
    control<QPushButton>("Button_Set")->click();
    // After the 0x70 id come PV, static, altitude and a fourth byte that stays 0. The list must
    // match whole, so it also shows that clicking the boxes sends nothing by itself.
    EXPECT_EQ(packets(), (std::vector<Bytes>{{0x70, 0x00, 0x00, 0x00, 0x00}, {0x70, 0x01, 0x00, 0x01, 0x00}}));
    EXPECT_TRUE(control<QCheckBox>("CheckBox_Dynamic")->isChecked()) << "the dialog stays as it was";
}

struct ReportCase {
    const char* name;
    Bytes payload;
    bool dynamic, staticChecked, staticEnabled, altitude;
    Bytes sentAfter;
};

void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.name;
}

class FiltersReport : public FiltersWindow, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(FiltersReport, SetsTheBoxesFromTheStartState)
{
    const ReportCase& c = GetParam();
    dispatch(0x70, c.payload);
    EXPECT_EQ(boxesShown(), (Boxes{c.dynamic, c.staticChecked, c.staticEnabled, c.altitude}));
    // Sending straight after the report checks that the boxes, greyed or not, go back out as 0 or
    // 1: a payload of 02 00 00 00 returns as 70 01 00 00 00.
    control<QPushButton>("Button_Set")->click();
    EXPECT_EQ(packets(), (std::vector<Bytes>{c.sentAfter}));
}

// allOff carries 0x07 in its fourth byte to show that this byte touches no box and is not echoed.
// The case names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Reports, FiltersReport,
    ::testing::Values(
        ReportCase{"pvAndStatic", {0x01, 0x01, 0x00, 0x00}, true, true, true, false, {0x70, 0x01, 0x01, 0x00, 0x00}},
        // The static filter reported on with PV off: checked but greyed, and sent back as it is.
        ReportCase{"staticWithoutPv", {0x00, 0x01, 0x01, 0x00}, false, true, false, true, {0x70, 0x00, 0x01, 0x01, 0x00}},
        ReportCase{"anyNonZeroIsOn", {0x02, 0x00, 0x00, 0x00}, true, false, true, false, {0x70, 0x01, 0x00, 0x00, 0x00}},
        ReportCase{"allOff", {0x00, 0x00, 0x00, 0x07}, false, false, false, false, {0x70, 0x00, 0x00, 0x00, 0x00}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FiltersWindow, ReportTurningPvOffClearsStaticFirst)
{
    dispatch(0x70, {0x01, 0x01, 0x00, 0x00});
    // PV goes off: its handler clears the static box, the report sets it again, greyed.
    dispatch(0x70, {0x00, 0x01, 0x00, 0x00});
    EXPECT_EQ(boxesShown(), (Boxes{false, true, false, false}));
    // PV back on: the static box comes back to life as reported.
    dispatch(0x70, {0x01, 0x00, 0x01, 0x00});
    EXPECT_EQ(boxesShown(), (Boxes{true, false, true, true}));
    dispatch(0x70, {0x01}); // short: ignored
    // Altitude tells here: if the missing bytes were read as zero, its box would have gone off.
    EXPECT_EQ(boxesShown(), (Boxes{true, false, true, true}));
}

TEST_F(FiltersWindow, MenuQueriesAndShowsItBesideTheMainWindow)
{
    action("ConfigureFilters")->trigger();
    EXPECT_TRUE(d().isVisible());
    EXPECT_FALSE(d().isModal());
    action("ConfigureFilters")->trigger(); // while open: asks again
    EXPECT_EQ(packets(), (std::vector<Bytes>{{0x70}, {0x70}}));
    child<QPushButton>(window("Form_Filters"), "Button_Close")->click();
    EXPECT_FALSE(d().isVisible());
    EXPECT_EQ(packets().size(), 2u);
}

TEST_F(FiltersWindow, LaidOutWhole)
{
    dispatch(0x70, {0x00, 0x01, 0x01, 0x00});
    d().show();
    expectNothingClipped(d());
    saveArtifact(d(), QStringLiteral("filters-dialog.png"));
}

} // namespace

namespace {

TEST_F(FiltersWindow, ClosingTheMainWindowEndsTheProgramWithTheDialogOpen)
{
    form->show();
    action("ConfigureFilters")->trigger();
    bool timedOut = false;
    // With zero delay the close waits until exec() runs its event loop; called directly, it would
    // come before there is a loop to end.
    QTimer::singleShot(0, [&] { form->close(); });
    // If the loop is still running after two seconds, quit() ends it, so a failure is reported
    // instead of hanging the run.
    QTimer::singleShot(2000, [&] {
        timedOut = true;
        QApplication::quit();
    });
    QApplication::exec();
    EXPECT_FALSE(timedOut) << "the dialog kept the program alive";
}

} // namespace
