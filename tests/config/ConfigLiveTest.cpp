// The dialogs against the virtual receiver in virtual time: each change goes
// out, the receiver takes it, and its report brings it back into the windows.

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

constexpr double pi = 3.14159265358979323846;

class ConfigLive : public SimulatedStart {
protected:
    FakeSystemClock pcClock;

    void SetUp() override
    {
        SimulatedStart::SetUp();
        options.place = defaultPlace();
        // Noon UTC of the day after the build: a date the PC's clock may take.
        const CalendarDate day = gpsDayToDate(int32_t(buildGpsDay() + 1));
        clock = std::make_shared<VirtualSimClock>(
            gpsSecondsFromUtc(day.year, day.month, day.day, 12, 0, 0, currentGpsUtcOffset));
        setSystemClock(&pcClock);
    }

    void TearDown() override
    {
        SimulatedStart::TearDown();
        setSystemClock(nullptr);
    }

    // Opens `dialog` from its menu item, runs `whileOpen` in it, then closes it.
    static void withDialog(QDialog* dialog, QAction* item, const std::function<void()>& whileOpen)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = dialog->isVisible();
            whileOpen();
            dialog->reject();
        });
        item->trigger();
        EXPECT_TRUE(shown);
    }

    static void saveArtifact(QWidget& widget, const QString& fileName)
    {
        const QString dir = QStringLiteral(SKYVANE_ARTIFACTS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(widget.grab().save(dir + QLatin1Char('/') + fileName));
    }

    static void pickMode(int mode)
    {
        Form_InitialPos->RadioGroup_PosMode->findChildren<QAbstractButton*>().at(mode)->click();
    }
};

TEST_F(ConfigLive, IoOptionsSwitchTheMainWindowAndTheDatumComesBackByName)
{
    start();
    run(4.0);
    TForm_Main& f = *Form_Main;
    // The start-up queries' answers.
    EXPECT_EQ(f.Label_TimeMode->text(), "GPS");
    EXPECT_EQ(f.Label_Datum->text(), "HAE");
    EXPECT_EQ(f.Panel_Datum->caption(), "WGS-84");
    EXPECT_TRUE(f.ConfigureGPS->isEnabled());
    EXPECT_TRUE(f.ConfigureFilters->isEnabled());

    TForm_IOOptions& d = *Form_IOOptions;
    withDialog(&d, f.ConfigureIO, [&] {
        run(1.0);
        EXPECT_EQ(d.RadioGroup_Format->itemIndex(), 1);
        EXPECT_EQ(d.ComboBox_Datum->currentText(), "WGS-84");
        saveArtifact(d, QStringLiteral("live-io-options-dialog.png"));
        d.RadioGroup_Format->setItemIndex(0);  // "XYZ ECEF"
        d.RadioGroup_Timing->setItemIndex(1);  // "UTC time"
        d.RadioGroup_AltIn->setItemIndex(1);   // "MSL geoid"
        setComboIndex(d.ComboBox_Datum, 13);   // the second "European"
        d.Button_SetOptions->click();
        run(2.0);
    });
    EXPECT_EQ(receiver().ioOption(0), 0x09);
    EXPECT_EQ(receiver().ioOption(2), 0x01);
    EXPECT_EQ(receiver().datum(), 13);
    EXPECT_EQ(f.Panel_Datum->caption(), "European");
    EXPECT_EQ(f.Label_TimeMode->text(), "UTC");
    EXPECT_EQ(f.Label_Datum->text(), "");
    EXPECT_EQ(f.GroupBox_Position->title(), "ECEF Position");

    // And back to LLA above the geoid.
    withDialog(&d, f.ConfigureIO, [&] {
        run(1.0);
        EXPECT_EQ(d.RadioGroup_Format->itemIndex(), 0) << "the receiver's answer";
        d.RadioGroup_Format->setItemIndex(1);
        d.RadioGroup_AltOut->setItemIndex(1);
        d.Button_SetOptions->click();
        run(2.0);
    });
    EXPECT_EQ(f.Label_Datum->text(), "MSL");
    EXPECT_EQ(f.GroupBox_Position->title(), "LLA Position");
    saveArtifact(f, QStringLiteral("live-main-window-msl-european.png"));
}

TEST_F(ConfigLive, ReceiverConfigurationComesBackAsSet)
{
    start();
    run(3.0);
    TForm_GPS& d = *Form_GPS;
    withDialog(&d, Form_Main->ConfigureGPS, [&] {
        run(1.0);
        // The receiver's own settings, as it reports them.
        EXPECT_EQ(d.ComboBox_RMode->currentText(), "Automatic (2D/3D)");
        EXPECT_EQ(d.ComboBox_DifMode->currentText(), "DGPS auto");
        EXPECT_EQ(d.Edit_EMask->text(), "5.0");
        EXPECT_EQ(d.Edit_PMask->text(), "12.0");
        EXPECT_EQ(d.Edit_DGPSAge->text(), "30");

        d.ComboBox_RMode->setCurrentIndex(4);
        d.ComboBox_TMode->setCurrentIndex(2);
        d.Edit_EMask->setText("10");
        d.Edit_SMask->setText("2.5");
        d.Edit_DGPSAge->setText("300"); // refused: the receiver keeps 30
        d.Button_SetRcvr->click();
        run(1.0);
        EXPECT_EQ(receiver().receiverConfig()[35], 30);
        EXPECT_EQ(receiver().receiverConfig()[1], 0);

        d.Edit_DGPSAge->setText("20");
        d.Button_SetRcvr->click();
        run(1.0);
        EXPECT_EQ(d.Edit_EMask->text(), "10.0");
        EXPECT_EQ(d.Edit_SMask->text(), "2.5");
        EXPECT_EQ(d.Edit_DGPSAge->text(), "20");
        EXPECT_EQ(d.ComboBox_RMode->currentText(), "Full Position (3D)");
        EXPECT_EQ(d.ComboBox_TMode->currentText(), "Weighted All-in-View");
        saveArtifact(d, QStringLiteral("live-receiver-configuration-dialog.png"));
    });
    const uint8_t* config = receiver().receiverConfig();
    EXPECT_EQ(config[1], 4);
    EXPECT_EQ(config[6], 2);
    EXPECT_EQ(config[35], 20);
    EXPECT_NEAR(readSingle(config + 15), 10.0 * 3.14159 / 180.0, 1e-7);
    EXPECT_EQ(readSingle(config + 19), 2.5f);
    EXPECT_EQ(readSingle(config + 23), 12.0f) << "-1 left it as it was";
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_TRUE(boxes.texts()[0].startsWith("'300' is not a valid DGPS age limit"));
}

TEST_F(ConfigLive, FiltersComeBackAsSet)
{
    start();
    run(3.0);
    TForm_Filters& d = *Form_Filters;
    Form_Main->ConfigureFilters->trigger();
    run(1.0);
    EXPECT_TRUE(d.CheckBox_Dynamic->isChecked());
    EXPECT_TRUE(d.CheckBox_Static->isChecked());
    EXPECT_FALSE(d.CheckBox_Altitude->isChecked());

    d.CheckBox_Dynamic->click(); // takes the static filter with it
    d.CheckBox_Altitude->click();
    d.Button_Set->click();
    run(1.0);
    EXPECT_EQ(receiver().filters()[0], 0);
    EXPECT_EQ(receiver().filters()[1], 0);
    EXPECT_EQ(receiver().filters()[2], 1);
    EXPECT_FALSE(d.CheckBox_Static->isEnabled());
    EXPECT_TRUE(d.CheckBox_Altitude->isChecked());
    saveArtifact(d, QStringLiteral("live-filters-dialog.png"));
    d.Button_Close->click();
}

TEST_F(ConfigLive, InitialPositionMovesTheReceiver)
{
    start();
    run(3.0);
    withDialog(Form_InitialPos, Form_Main->InitializePosition, [&] {
        pickMode(2); // "Exact LLA"
        Form_InitialPos->Edit_Lat->setText("-33.8568");
        Form_InitialPos->Edit_Lon->setText("151.2153");
        Form_InitialPos->Edit_Alt->setText("40");
        saveArtifact(*Form_InitialPos, QStringLiteral("live-initial-position-dialog.png"));
        Form_InitialPos->Button_SetPos->click();
        EXPECT_FALSE(Form_InitialPos->isVisible());
    });
    // New satellites overhead: a fix again once their channels have locked.
    run(10.0);
    const Geodetic here = receiver().position();
    // Taken by 3.14159 / 180, so a few metres from the true place.
    EXPECT_NEAR(here.latitude, -33.8568 * 3.14159 / 180.0, 1e-6);
    EXPECT_NEAR(here.longitude, 151.2153 * 3.14159 / 180.0, 1e-6);
    EXPECT_EQ(Form_Main->Panel_NorthSouth->caption(), "S");
    EXPECT_EQ(Form_Main->Panel_LatDeg->caption(), QStringLiteral("33\u00B0"));
}

TEST_F(ConfigLive, SetTimeIsRefusedByAReceiverWithTimeAndTakenAfterAReset)
{
    pcClock.time = {2026, 12, 16, 12, 0, 0, 0};
    start();
    run(3.0);
    TForm_InitialTime& d = *Form_InitialTime;
    withDialog(&d, Form_Main->InitializeTime, [&] {
        d.Button_SetTime->click();
        run(1.0);
        EXPECT_EQ(d.Shape_TimeAccepted->brushColor(), clRed);

        // Warm reset: silent for two seconds, then without time from the sky.
        boxes.queueYesNo(true);
        Form_Main->InitializeWarm->trigger();
        run(2.4);
        ASSERT_FALSE(receiver().hasTimeFromSky());
        d.Button_SetTime->click();
        run(1.0);
        EXPECT_EQ(d.Shape_TimeAccepted->brushColor(), clLime);
        saveArtifact(d, QStringLiteral("live-time-from-pc-dialog.png"));
    });
}

TEST_F(ConfigLive, DownloadTimeSetsThePcClockToTheReceiversUtc)
{
    start();
    run(3.0);
    Form_Main->InitializeTimeToPC->trigger();
    boxes.queueYesNo(true); // the question with both times
    run(1.0);
    ASSERT_EQ(pcClock.sets.size(), 1u);
    // The receiver's GPS time less its 18 s offset, to the second the 0x41 was made.
    const double utcNow = clock->now() - currentGpsUtcOffset;
    const CalendarDate today = gpsDayToDate(int32_t(std::floor(utcNow / 86400)));
    const UtcTime set = pcClock.sets[0];
    EXPECT_EQ(set.year, today.year);
    EXPECT_EQ(set.month, today.month);
    EXPECT_EQ(set.day, today.day);
    EXPECT_EQ(set.hour, 12);
    EXPECT_EQ(set.minute, 0);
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
    EXPECT_EQ(programSession().linkFlags().detectResult, 1);
    run(2.0);
    EXPECT_FALSE(Form_Main->ConfigureGPS->isEnabled());
    EXPECT_FALSE(Form_Main->ConfigureFilters->isEnabled());
    EXPECT_TRUE(Form_Main->ConfigureIO->isEnabled());
}

TEST_F(ConfigLive, ReceiverThatAnswersTheBreakIsStillFoundWithTheCreationAnswersBeforeIt)
{
    start();
    run(1.2);
    EXPECT_EQ(programSession().linkFlags().detectResult, 2);
}

} // namespace
