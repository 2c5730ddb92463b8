// The dialogs against the virtual receiver in virtual time: each change goes
// out, the receiver takes it, and its report brings it back into the windows.

#include "tests/support/Program.h"
#include "tests/support/SimulatedStart.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>

#include "app/MainWindow.h"
#include "config/FiltersWindow.h"
#include "config/InitialPositionWindow.h"
#include "config/IoOptionsWindow.h"
#include "config/ReceiverConfigWindow.h"
#include "navigation/BuildDate.h"
#include "navigation/GpsCalendar.h"
#include "navigation/InitialTimeWindow.h"
#include "platform/Choices.h"
#include "platform/FakeSystemClock.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "protocol/Codecs.h"
#include "protocol/Framing.h"

namespace {

// Runs the whole program against a simulated receiver and checks both ends of each setting: what
// the receiver stored and what the windows show. A test fills in its options before start(), then
// advances virtual time with run(), so that queries, commands and reports get time to cross. Menu
// actions open the dialogs, and withDialog() carries a test body into a modal one. Controls are
// found by object name, and message boxes are answered by scripted replies. Two clocks are in
// play: the virtual one that drives the simulation, and a fake PC clock that the time dialogs read
// or set.
constexpr double pi = 3.14159265358979323846;

class ConfigLive : public SimulatedStart {
protected:
    // Stands in for the PC's clock, apart from the virtual `clock`: a test sets its time
    // beforehand and reads in `sets` what the program wrote to it.
    FakeSystemClock pcClock;

    // The base set-up runs first, so that nothing it assigns can replace the place and the clock
    // chosen here. Both must be in place before a test calls start().
    void SetUp() override
    {
        SimulatedStart::SetUp();
        options.place = defaultPlace();
        // Noon UTC of the day after the build: a date the PC's clock may take.
        const CalendarDate day = gpsDayToDate(int32_t(buildGpsDay() + 1));
        // The virtual clock counts GPS seconds, so the offset goes into the conversion: with 18 s,
        // noon UTC is 12:00:18 GPS. The download test relies on this round start.
        clock = std::make_shared<VirtualSimClock>(
            gpsSecondsFromUtc(day.year, day.month, day.day, 12, 0, 0, currentGpsUtcOffset));
        setSystemClock(&pcClock);
    }

    void TearDown() override
    {
        // The program goes first, while the fake clock is still installed. The pointer is then
        // cleared, because pcClock dies with the fixture and must not stay registered for the next
        // test.
        SimulatedStart::TearDown();
        setSystemClock(nullptr);
    }

    // Opens `dialog` from its menu item, runs `whileOpen` in it, then closes it.
    static void withDialog(QWidget* window, QAction* item, const std::function<void()>& whileOpen)
    {
        auto* dialog = qobject_cast<QDialog*>(window);
        bool shown = false;
        // trigger() does not return while a modal dialog is open, so the body has to be queued
        // beforehand; the zero timer then fires inside the dialog's own event loop. Capturing by
        // reference is sound because these locals outlive that loop.
        QTimer::singleShot(0, [&] {
            // Noted before the body runs, since a body may close the dialog itself, as the initial
            // position test does.
            shown = dialog->isVisible();
            whileOpen();
            // Ends the modal loop; without it trigger() would never come back.
            dialog->reject();
        });
        item->trigger();
        // Also fails when the item opened nothing modal: the timer would then not have fired yet
        // and `shown` would still be false.
        EXPECT_TRUE(shown);
    }

    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its own
    // checks.
    static void saveArtifact(QWidget& widget, const QString& fileName)
    {
        const QString dir = QStringLiteral(SKYVANE_ARTIFACTS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(widget.grab().save(dir + QLatin1Char('/') + fileName));
    }

    static void pickMode(int mode)
    {
        // The mode is the button's position among the group's children. click() sends the same
        // signals as a user's click, so the window's handlers run too.
        control<RadioGroup>("RadioGroup_PosMode")->findChildren<QAbstractButton*>().at(mode)->click();
    }
};

TEST_F(ConfigLive, IoOptionsSwitchTheMainWindowAndTheDatumComesBackByName)
{
    start();
    run(4.0);
    // The start-up queries' answers.
    EXPECT_EQ(control<QLabel>("Label_TimeMode")->text(), "GPS");
    EXPECT_EQ(control<QLabel>("Label_Datum")->text(), "HAE");
    EXPECT_EQ(control<Panel>("Panel_Datum")->caption(), "WGS-84");
    EXPECT_TRUE(action("ConfigureGPS")->isEnabled());
    EXPECT_TRUE(action("ConfigureFilters")->isEnabled());

    QWidget& d = *window("Form_IOOptions");
    withDialog(&d, action("ConfigureIO"), [&] {
        run(1.0);
        EXPECT_EQ(control<RadioGroup>("RadioGroup_Format")->itemIndex(), 1);
        EXPECT_EQ(control<QComboBox>("ComboBox_Datum")->currentText(), "WGS-84");
        saveArtifact(d, QStringLiteral("live-io-options-dialog.png"));
        control<RadioGroup>("RadioGroup_Format")->setItemIndex(0);  // "XYZ ECEF"
        control<RadioGroup>("RadioGroup_Timing")->setItemIndex(1);  // "UTC time"
        control<RadioGroup>("RadioGroup_AltIn")->setItemIndex(1);   // "MSL geoid"
        // Chosen by row, because the list holds the name "European" more than once and the text
        // could not tell row 13 from row 4.
        setComboIndex(control<QComboBox>("ComboBox_Datum"), 13);   // the second "European"
        control<QPushButton>("Button_SetOptions")->click();
        run(2.0);
    });
    // 0x01 for XYZ ECEF plus 0x08 for geoid altitude input gives 0x09. Single precision and
    // ellipsoid output add nothing.
    EXPECT_EQ(receiver().ioOption(0), 0x09);
    EXPECT_EQ(receiver().ioOption(2), 0x01);
    EXPECT_EQ(receiver().datum(), 13);
    EXPECT_EQ(control<Panel>("Panel_Datum")->caption(), "European");
    EXPECT_EQ(control<QLabel>("Label_TimeMode")->text(), "UTC");
    // With ECEF output there is no altitude to refer to a surface, so the label goes blank instead
    // of keeping "HAE".
    EXPECT_EQ(control<QLabel>("Label_Datum")->text(), "");
    EXPECT_EQ(child<QGroupBox>(mainWindow(), "GroupBox_Position")->title(), "ECEF Position");

    // And back to LLA above the geoid.
    withDialog(&d, action("ConfigureIO"), [&] {
        run(1.0);
        EXPECT_EQ(control<RadioGroup>("RadioGroup_Format")->itemIndex(), 0) << "the receiver's answer";
        control<RadioGroup>("RadioGroup_Format")->setItemIndex(1);
        control<RadioGroup>("RadioGroup_AltOut")->setItemIndex(1);
        control<QPushButton>("Button_SetOptions")->click();
        run(2.0);
    });
    // Output above the geoid turns the label to "MSL", and it is shown again because the format is
    // back to LLA.
    EXPECT_EQ(control<QLabel>("Label_Datum")->text(), "MSL");
    EXPECT_EQ(child<QGroupBox>(mainWindow(), "GroupBox_Position")->title(), "LLA Position");
    saveArtifact(*mainWindow(), QStringLiteral("live-main-window-msl-european.png"));
}

TEST_F(ConfigLive, ReceiverConfigurationComesBackAsSet)
{
    start();
    run(3.0);
    QWidget& d = *window("Form_GPS");
    withDialog(&d, action("ConfigureGPS"), [&] {
        run(1.0);
        // The receiver's own settings, as it reports them.
        EXPECT_EQ(control<QComboBox>("ComboBox_RMode")->currentText(), "Automatic (2D/3D)");
        EXPECT_EQ(control<QComboBox>("ComboBox_DifMode")->currentText(), "DGPS auto");
        EXPECT_EQ(control<QLineEdit>("Edit_EMask")->text(), "5.0");
        EXPECT_EQ(control<QLineEdit>("Edit_PMask")->text(), "12.0");
        EXPECT_EQ(control<QLineEdit>("Edit_DGPSAge")->text(), "30");

        // Rows equal the receiver's codes, so rows 4 and 2 are the very bytes expected in
        // config[1] and config[6] below.
        control<QComboBox>("ComboBox_RMode")->setCurrentIndex(4);
        control<QComboBox>("ComboBox_TMode")->setCurrentIndex(2);
        control<QLineEdit>("Edit_EMask")->setText("10");
        control<QLineEdit>("Edit_SMask")->setText("2.5");
        control<QLineEdit>("Edit_DGPSAge")->setText("300"); // refused: the receiver keeps 30
        control<QPushButton>("Button_SetRcvr")->click();
        run(1.0);
        EXPECT_EQ(receiver().receiverConfig()[35], 30);
        // One refused field holds back the whole command: the mode is still 0 although row 4 was
        // chosen before the click.
        EXPECT_EQ(receiver().receiverConfig()[1], 0);

        // Only the age is typed again. The other edits have stayed in the dialog since the refusal
        // and go out with this second click.
        control<QLineEdit>("Edit_DGPSAge")->setText("20");
        control<QPushButton>("Button_SetRcvr")->click();
        run(1.0);
        // Typed as "10" but read as "10.0": the text now comes from the receiver's report, not
        // from the keyboard.
        EXPECT_EQ(control<QLineEdit>("Edit_EMask")->text(), "10.0");
        EXPECT_EQ(control<QLineEdit>("Edit_SMask")->text(), "2.5");
        EXPECT_EQ(control<QLineEdit>("Edit_DGPSAge")->text(), "20");
        EXPECT_EQ(control<QComboBox>("ComboBox_RMode")->currentText(), "Full Position (3D)");
        EXPECT_EQ(control<QComboBox>("ComboBox_TMode")->currentText(), "Weighted All-in-View");
        saveArtifact(d, QStringLiteral("live-receiver-configuration-dialog.png"));
    });
    const uint8_t* config = receiver().receiverConfig();
    EXPECT_EQ(config[1], 4);
    EXPECT_EQ(config[6], 2);
    EXPECT_EQ(config[35], 20);
    // The tolerance is tight enough to tell the constants apart: with true pi, 10 degrees would
    // differ by about 1.5e-7 and fail.
    EXPECT_NEAR(readSingle(config + 15), 10.0 * 3.14159 / 180.0, 1e-7);
    // Exact comparison holds here, since 2.5 and 12.0 have exact single-precision forms and no
    // unit conversion touches them.
    EXPECT_EQ(readSingle(config + 19), 2.5f);
    EXPECT_EQ(readSingle(config + 23), 12.0f) << "-1 left it as it was";
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_TRUE(boxes.texts()[0].startsWith("'300' is not a valid DGPS age limit"));
}

TEST_F(ConfigLive, FiltersComeBackAsSet)
{
    start();
    run(3.0);
    QWidget& d = *window("Form_Filters");
    // Not run through withDialog(): this window leaves the test running after trigger(), so the
    // steps follow in line and Button_Close ends it.
    action("ConfigureFilters")->trigger();
    run(1.0);
    EXPECT_TRUE(control<QCheckBox>("CheckBox_Dynamic")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("CheckBox_Static")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("CheckBox_Altitude")->isChecked());

    control<QCheckBox>("CheckBox_Dynamic")->click(); // takes the static filter with it
    control<QCheckBox>("CheckBox_Altitude")->click();
    control<QPushButton>("Button_Set")->click();
    run(1.0);
    EXPECT_EQ(receiver().filters()[0], 0);
    EXPECT_EQ(receiver().filters()[1], 0);
    EXPECT_EQ(receiver().filters()[2], 1);
    EXPECT_FALSE(control<QCheckBox>("CheckBox_Static")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>("CheckBox_Altitude")->isChecked());
    saveArtifact(d, QStringLiteral("live-filters-dialog.png"));
    child<QPushButton>(window("Form_Filters"), "Button_Close")->click();
}

TEST_F(ConfigLive, InitialPositionMovesTheReceiver)
{
    start();
    run(3.0);
    withDialog(window("Form_InitialPos"), action("InitializePosition"), [&] {
        pickMode(2); // "Exact LLA"
        control<QLineEdit>("Edit_Lat")->setText("-33.8568");
        control<QLineEdit>("Edit_Lon")->setText("151.2153");
        control<QLineEdit>("Edit_Alt")->setText("40");
        saveArtifact(*window("Form_InitialPos"), QStringLiteral("live-initial-position-dialog.png"));
        // A successful set closes the dialog by itself, which the next line checks while still
        // inside the body.
        control<QPushButton>("Button_SetPos")->click();
        EXPECT_FALSE(window("Form_InitialPos")->isVisible());
    });
    // New satellites overhead: a fix again once their channels have locked.
    run(10.0);
    const Geodetic here = receiver().position();
    // Taken by 3.14159 / 180, so a few metres from the true place.
    EXPECT_NEAR(here.latitude, -33.8568 * 3.14159 / 180.0, 1e-6);
    // This check can tell 3.14159 from true pi: at 151 degrees the two differ by about 2.2e-6,
    // beyond the tolerance. At the latitude's 34 degrees the difference is only 0.5e-6.
    EXPECT_NEAR(here.longitude, 151.2153 * 3.14159 / 180.0, 1e-6);
    // The sign moves into the hemisphere letter, so the degrees panel shows a plain 33 for
    // -33.8568.
    EXPECT_EQ(control<Panel>("Panel_NorthSouth")->caption(), "S");
    EXPECT_EQ(control<Panel>("Panel_LatDeg")->caption(), QStringLiteral("33\u00B0"));
}

TEST_F(ConfigLive, SetTimeIsRefusedByAReceiverWithTimeAndTakenAfterAReset)
{
    pcClock.time = {2026, 12, 16, 12, 0, 0, 0};
    start();
    run(3.0);
    QWidget& d = *window("Form_InitialTime");
    withDialog(&d, action("InitializeTime"), [&] {
        control<QPushButton>("Button_SetTime")->click();
        run(1.0);
        // The receiver already has time from the satellites after three seconds, so it turns the
        // PC's time down and the lamp goes red.
        EXPECT_EQ(control<Lamp>("Shape_TimeAccepted")->brushColor(), clRed);

        // Warm reset: silent for two seconds, then without time from the sky.
        boxes.queueYesNo(true);
        // The yes is queued first because the reset asks for confirmation within trigger().
        action("InitializeWarm")->trigger();
        run(2.4);
        // Guards the timing of the 2.4 s: past the silence, yet before the sky gives time again.
        // If it fails, only the body ends, and withDialog() still closes the dialog.
        ASSERT_FALSE(receiver().hasTimeFromSky());
        control<QPushButton>("Button_SetTime")->click();
        run(1.0);
        EXPECT_EQ(control<Lamp>("Shape_TimeAccepted")->brushColor(), clLime);
        saveArtifact(d, QStringLiteral("live-time-from-pc-dialog.png"));
    });
}

TEST_F(ConfigLive, DownloadTimeSetsThePcClockToTheReceiversUtc)
{
    start();
    run(3.0);
    // The question can come only once the receiver's time has arrived, during run(). That is why
    // its answer may be queued after the trigger, but must be there before the run.
    action("InitializeTimeToPC")->trigger();
    boxes.queueYesNo(true); // the question with both times
    run(1.0);
    ASSERT_EQ(pcClock.sets.size(), 1u);
    // The receiver's GPS time less its 18 s offset, to the second the 0x41 was made.
    const double utcNow = clock->now() - currentGpsUtcOffset;
    // Whole days of 86400 s since the GPS epoch, rounded down, give the calendar date.
    const CalendarDate today = gpsDayToDate(int32_t(std::floor(utcNow / 86400)));
    const UtcTime set = pcClock.sets[0];
    EXPECT_EQ(set.year, today.year);
    EXPECT_EQ(set.month, today.month);
    EXPECT_EQ(set.day, today.day);
    EXPECT_EQ(set.hour, 12);
    EXPECT_EQ(set.minute, 0);
    // The simulation began at 12:00:00 UTC and has run 3 + 1 s, so the seconds cannot be past 4.
    EXPECT_LE(set.second, 4);
    ASSERT_EQ(boxes.boxes.size(), 1u) << "the receiver has a fix: asked, not refused";
    EXPECT_EQ(boxes.boxes[0].kind, ScriptedDialogs::Box::YesNo);
    EXPECT_EQ(boxes.boxes[0].caption, "Set PC clock?");
}

TEST_F(ConfigLive, CreationQueriesAnsweredBeforeTheBreakMakeAnEarlyModelOfASilentOne)
{
    // An early receiver on 8-N-1 does not answer the break but answers the
    // I/O options query sent while the windows were made: bytes without "PR".
    options.model = ReceiverModel::Early;
    options.port1 = PortSettings{7, 3, 0, 0, protocolRnbx, protocolRnbx};
    start();
    run(1.2);
    // 1 stands for the early model, found by its answer alone; a receiver that answers the break
    // gives 2, as the next test shows.
    EXPECT_EQ(programSession().linkFlags().detectResult, 1);
    run(2.0);
    // The early model loses the receiver and filter dialogs, which the first test finds enabled,
    // but keeps the I/O options.
    EXPECT_FALSE(action("ConfigureGPS")->isEnabled());
    EXPECT_FALSE(action("ConfigureFilters")->isEnabled());
    EXPECT_TRUE(action("ConfigureIO")->isEnabled());
}

// The counterpart of the test above, with the fixture's own model and port and the same 1.2 s:
// earlier answers must not make the program settle for the early model.
TEST_F(ConfigLive, ReceiverThatAnswersTheBreakIsStillFoundWithTheCreationAnswersBeforeIt)
{
    start();
    run(1.2);
    EXPECT_EQ(programSession().linkFlags().detectResult, 2);
}

} // namespace
