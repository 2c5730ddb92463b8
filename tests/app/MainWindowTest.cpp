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

namespace {

struct NamedPanel {
    const char* name;
    Panel* panel;
};

std::vector<NamedPanel> valuePanels(TForm_Main& f)
{
    return {
        {"Time", f.Panel_Time}, {"Date", f.Panel_Date}, {"Week", f.Panel_Week}, {"TOW", f.Panel_TOW},
        {"Vel1", f.Panel_Vel1}, {"Vel2", f.Panel_Vel2}, {"Vel3", f.Panel_Vel3},
        {"DeltaLat", f.Panel_DeltaLat}, {"DeltaLon", f.Panel_DeltaLon},
        {"X", f.Panel_X}, {"Y", f.Panel_Y}, {"Alt_Z", f.Panel_Alt_Z},
        {"NorthSouth", f.Panel_NorthSouth}, {"LatDeg", f.Panel_LatDeg}, {"LatMin", f.Panel_LatMin},
        {"EastWest", f.Panel_EastWest}, {"LonDeg", f.Panel_LonDeg}, {"LonMin", f.Panel_LonMin},
        {"RecMode", f.Panel_RecMode}, {"Health", f.Panel_Health}, {"DGPS", f.Panel_DGPS},
        {"PDOP", f.Panel_PDOP}, {"HDOP", f.Panel_HDOP}, {"VDOP", f.Panel_VDOP}, {"TDOP", f.Panel_TDOP},
    };
}

std::vector<NamedPanel> emptyPanels(TForm_Main& f)
{
    std::vector<NamedPanel> panels = {
        {"Datum", f.Panel_Datum}, {"Hint", f.Panel_Hint}, {"Version", f.Panel_Version},
        {"Serial", f.Panel_Serial}, {"TxRx", f.Panel_TxRx}, {"Record", f.Panel_Record},
    };
    static const char* const rows[8] = {"1", "2", "3", "4", "5", "6", "7", "8"};
    for (int i = 0; i < 8; ++i) {
        panels.push_back({rows[i], f.Panel_SV[i]});
        panels.push_back({rows[i], f.Panel_AMU[i]});
        panels.push_back({rows[i], f.Panel_AZ[i]});
        panels.push_back({rows[i], f.Panel_EL[i]});
    }
    return panels;
}

void saveArtifact(QWidget& widget, const QString& fileName)
{
    const QString dir = QStringLiteral(SKYVANE_ARTIFACTS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + QLatin1Char('/') + fileName;
    EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}

} // namespace

TEST_F(MainWindowTest, EveryValuePanelStartsWithQuestionMarkOnWindowColour)
{
    for (const auto& [name, panel] : valuePanels(*form)) {
        SCOPED_TRACE(name);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->caption(), "?");
        EXPECT_EQ(panel->color(), clWindow);
    }
}

TEST_F(MainWindowTest, SatelliteTableAndStatusStripStartEmpty)
{
    for (const auto& [name, panel] : emptyPanels(*form)) {
        SCOPED_TRACE(panel->objectName().toStdString());
        EXPECT_EQ(panel->caption(), "");
        EXPECT_EQ(panel->color(), clWindow);
    }
}

TEST_F(MainWindowTest, NumberedSatellitePanelsAreTheArrayPanels)
{
    Panel* const numbered[4][8] = {
        {form->Panel_SV1, form->Panel_SV2, form->Panel_SV3, form->Panel_SV4, form->Panel_SV5, form->Panel_SV6, form->Panel_SV7, form->Panel_SV8},
        {form->Panel_AMU1, form->Panel_AMU2, form->Panel_AMU3, form->Panel_AMU4, form->Panel_AMU5, form->Panel_AMU6, form->Panel_AMU7, form->Panel_AMU8},
        {form->Panel_AZ1, form->Panel_AZ2, form->Panel_AZ3, form->Panel_AZ4, form->Panel_AZ5, form->Panel_AZ6, form->Panel_AZ7, form->Panel_AZ8},
        {form->Panel_EL1, form->Panel_EL2, form->Panel_EL3, form->Panel_EL4, form->Panel_EL5, form->Panel_EL6, form->Panel_EL7, form->Panel_EL8},
    };
    Panel* const* arrays[4] = {form->Panel_SV, form->Panel_AMU, form->Panel_AZ, form->Panel_EL};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i < 8; ++i) {
            ASSERT_NE(numbered[c][i], nullptr);
            EXPECT_EQ(numbered[c][i], arrays[c][i]) << "column " << c << " row " << i + 1;
            // Rows go down the table in order.
            if (i > 0) {
                EXPECT_GT(arrays[c][i]->y(), arrays[c][i - 1]->y());
            }
        }
    }
}

TEST_F(MainWindowTest, LampsStartGray)
{
    const std::vector<std::pair<const char*, Lamp*>> lamps = {
        {"Tx", form->Shape_TxLED}, {"Rx", form->Shape_RxLED}, {"Err1", form->Shape_Err1},
        {"Err2", form->Shape_Err2}, {"Err3", form->Shape_Err3}, {"Err4", form->Shape_Err4},
    };
    for (const auto& [name, lamp] : lamps) {
        SCOPED_TRACE(name);
        EXPECT_EQ(lamp->brushColor(), clGray);
        EXPECT_EQ(lamp->size(), QSize(7, 7));
    }
}

TEST_F(MainWindowTest, LabelsStartWithTheirCaptions)
{
    const std::vector<std::pair<QLabel*, QString>> labels = {
        {form->Label_TimeMode, "?"}, {form->Label_Lat_X, "?"}, {form->Label_Lon_Y, "?"},
        {form->Label_Alt_Z, "?"}, {form->Label_Vel1, "?"}, {form->Label_Vel2, "?"}, {form->Label_Vel3, "?"},
        {form->Label_Time, "Time"}, {form->Label_Date, "Date"}, {form->Label5, "GPS Week"}, {form->Label_TOW, "TOW"},
        {form->m, "m/s"}, {form->Label7, "m/s"}, {form->Label8, "m/s"},
        {form->Label6, "dNorth"}, {form->Label4, "dEast"}, {form->Label21, "meters"}, {form->Label22, "meters"},
        {form->Label23, "Reset initial position"},
        {form->Label_Pmode1, "m"}, {form->Label_Pmode2, "m"}, {form->Label_Altitude, "m"},
        {form->Label_Datum, "HAE"}, {form->Label3, "Datum"},
        {form->Label9, "Mode"}, {form->Label_Health, "Health"}, {form->Label14, "DGPS"},
        {form->Label1, "BBRAM:"}, {form->Label2, "Antenna:"}, {form->Label24, "RTC:"}, {form->Label25, "Almanac:"},
        {form->Label_BBRAMLed, "available at start"}, {form->Label_AntennaLed, "feed line OK"},
        {form->Label_RTCLed, "available at start"}, {form->Label_AlmanacLed, "complete && current"},
        {form->Label_SV, "SV"}, {form->Label_AMU, "AMU"}, {form->Label_AZ, "Az."}, {form->Label_EL, "Elev."},
        {form->Label_Tx, "Tx"}, {form->Label_Rx, "Rx"},
    };
    for (const auto& [label, text] : labels) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->text(), text);
    }
    const std::vector<std::pair<QGroupBox*, QString>> groups = {
        {form->GroupBox_Time, "Time"}, {form->GroupBox_Velocity, "Velocity"},
        {form->GroupBox_DeltaPos, "Delta Position Since Start"}, {form->GroupBox_Position, "Position"},
        {form->GroupBox_Status, "Receiver Status"}, {form->GroupBox_Levels, "Satellites Utilized"},
        {form->GroupBox_DOP, ""},
    };
    for (const auto& [group, title] : groups) {
        SCOPED_TRACE(group->objectName().toStdString());
        EXPECT_EQ(group->title(), title);
    }
}

// Controls that share a place: what a person sees at start is what lies on top.
TEST_F(MainWindowTest, StartsInLlaLayoutWithDeltaValuesCovered)
{
    form->show();
    EXPECT_TRUE(form->Panel_X->isHidden());
    EXPECT_TRUE(form->Panel_Y->isHidden());
    for (Panel* p : {form->Panel_NorthSouth, form->Panel_LatDeg, form->Panel_LatMin, form->Panel_EastWest,
                     form->Panel_LonDeg, form->Panel_LonMin, form->Panel_Alt_Z, form->Panel_DeltaXYZ,
                     form->Panel_DeltaXYZ2, form->Panel_DeltaLat, form->Panel_DeltaLon})
        EXPECT_TRUE(p->isVisible()) << p->objectName().toStdString();

    auto topAt = [](QWidget* under) {
        return under->parentWidget()->childAt(under->geometry().center());
    };
    EXPECT_EQ(form->Panel_DeltaXYZ->geometry(), form->Panel_DeltaLat->geometry());
    EXPECT_EQ(form->Panel_DeltaXYZ2->geometry(), form->Panel_DeltaLon->geometry());
    EXPECT_EQ(topAt(form->Panel_DeltaLat), form->Panel_DeltaXYZ);
    EXPECT_EQ(topAt(form->Panel_DeltaLon), form->Panel_DeltaXYZ2);
    EXPECT_EQ(form->Panel_DeltaXYZ->color(), clInactiveCaptionText);
    EXPECT_EQ(form->Panel_DeltaXYZ->caption(), "");

    // The ECEF unit lies under the minute panel until the LLA panels hide.
    EXPECT_EQ(topAt(form->Label_Pmode1), form->Panel_LatMin);
    EXPECT_EQ(topAt(form->Label_Pmode2), form->Panel_LonMin);
    form->Panel_LatMin->hide();
    form->Panel_X->show();
    EXPECT_EQ(topAt(form->Label_Pmode1), form->Label_Pmode1);
    EXPECT_TRUE(form->Panel_X->geometry().intersects(form->Panel_LatDeg->geometry()));
    EXPECT_FALSE(form->Panel_X->geometry().intersects(form->Label_Pmode1->geometry()));

    for (QLabel* image : {form->Image_Record1, form->Image_Record2, form->Image_Record3}) {
        EXPECT_TRUE(image->isHidden()) << image->objectName().toStdString();
        EXPECT_FALSE(image->pixmap().isNull());
        EXPECT_EQ(image->geometry(), form->Image_Record1->geometry());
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
    EXPECT_EQ(form->size(), QSize(client.width(), client.height() + form->MainMenu_Main->height()));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Every control lies inside the client area and inside its parent.
    const QRect clientArea = form->centralWidget()->rect();
    for (QWidget* w : form->centralWidget()->findChildren<QWidget*>()) {
        if (w->isHidden() || w->objectName().isEmpty())
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()));
        EXPECT_TRUE(clientArea.contains(QRect(w->mapTo(form->centralWidget(), QPoint(0, 0)), w->size())));
    }
}

// The longest texts the decoders write must fit their panels at the font in use.
TEST_F(MainWindowTest, WidestCaptionsFitTheirPanels)
{
    struct Row {
        const char* what;
        QWidget* control;
        QString text;
    };
    const std::vector<Row> rows = {
        {"time of week", form->Panel_Time, " Wed 14:05:09.25"},
        {"date", form->Panel_Date, " Sep 30, 2011"},
        {"time of fix", form->Panel_TOW, "604799.50"},
        {"ECEF X", form->Panel_X, "-6378137.00"},
        {"altitude", form->Panel_Alt_Z, "-6378137.00"},
        {"minutes", form->Panel_LatMin, "59.99999'"},
        {"degrees", form->Panel_LonDeg, QStringLiteral("179\u00B0")},
        {"hemisphere", form->Panel_EastWest, "W"},
        {"datum", form->Panel_Datum, "Tokyo GSI coords"},
        {"velocity", form->Panel_Vel1, "-1234.56"},
        {"delta", form->Panel_DeltaLat, "-123456.78"},
        {"mode", form->Panel_RecMode, "Manual (2-D)  8 SV"},
        {"health", form->Panel_Health, "Choosen SV is unusable"},
        {"dgps", form->Panel_DGPS, "Auto (Diff. currently off)"},
        {"bbram", form->Label_BBRAMLed, "not available at start"},
        {"almanac", form->Label_AlmanacLed, "not complete & current"},
        {"prn", form->Panel_SV8, "32"},
        {"signal", form->Panel_AMU8, " 12.5"},
        {"azimuth", form->Panel_AZ8, "359.9"},
        {"elevation", form->Panel_EL8, " 89.9"},
        {"dop", form->Panel_PDOP, "99.9"},
        {"version", form->Panel_Version, "Ver 10.12"},
        {"serial", form->Panel_Serial, "COM4 115200, 8-None-1"},
        {"velocity word", form->Label_Vel1, "North"},
        {"latitude word", form->Label_Lat_X, "Longitude"},
        {"datum word", form->Label_Datum, "MSL"},
        {"time scale", form->Label_TimeMode, "UTC"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QFontMetrics metrics(row.control->font());
        EXPECT_GE(row.control->contentsRect().width(), metrics.horizontalAdvance(row.text));
        EXPECT_GE(row.control->contentsRect().height(), metrics.height());
    }
}

TEST_F(MainWindowTest, CreationSettingsAndTxLampHook)
{
    EXPECT_EQ(programSession().linkFlags().txEnabled, 1);
    EXPECT_EQ(programSession().tick().recordBlink, 5);
    EXPECT_EQ(programSession().tick().startupCountdown, 4);
    EXPECT_FALSE(form->Timer_RNBX->isActive());
    EXPECT_EQ(form->Timer_RNBX->interval(), 200);
    EXPECT_FALSE(form->TimerBreak->isActive());
    EXPECT_EQ(form->TimerBreak->interval(), 400);

    const uint8_t query[] = {0x26};
    sendPacket(1, query, programSession().port());
    EXPECT_EQ(form->Shape_TxLED->brushColor(), clLime);
    EXPECT_EQ(form->Shape_RxLED->brushColor(), clGray);
}

TEST_F(MainWindowTest, PollingTimerRunsTheTick)
{
    // As the timer would on expiry.
    ASSERT_TRUE(QMetaObject::invokeMethod(form->Timer_RNBX, "timeout", Qt::DirectConnection));
    // The first tick: the first start-up query before the poll, slot 1 after.
    const std::vector<std::vector<uint8_t>> expected = {
        {0x10, 0x62, 0x04, 0x10, 0x03},
        {0x10, 0x24, 0x10, 0x03},
    };
    EXPECT_EQ(device->writes(), expected);
}

TEST_F(MainWindowTest, HintsAsWritten)
{
    const std::vector<std::pair<QWidget*, QString>> hints = {
        {form->GroupBox_Time, "Time: Packets 21, 41."},
        {form->GroupBox_DeltaPos, "Change in position"},
        {form->GroupBox_Position, " Position: Packet 0x42"},
        {form->GroupBox_Status, "Health: 26, 46, 4B;  Mode: 24, 6D;  DGPS: 62, 82"},
        {form->GroupBox_Levels, "Tracking Status: Pkts 3C, 5C;  SV Selection: Pkts 24, 6D"},
        {form->GroupBox_DOP, "Dilution of Precision: Packets 24, 6D"},
        {form->m, "meters/second"}, {form->Label7, "meters/second"}, {form->Label8, "meters/second"},
        {form->Label6, "Delta north"}, {form->Panel_DeltaLat, "Delta north"},
        {form->Label4, "Delta east"}, {form->Panel_DeltaLon, "Delta east"},
        {form->Button_ResetLLA, "Press to set current position as initial position"},
        {form->Label_Datum, "Height Above Ellipsoid (datum)"},
        {form->Panel_RecMode, "Receiver Mode: Packet 6D"},
        {form->Panel_Health, "Receiver Health: Packet 46"},
        {form->Panel_DGPS, "Differential GPS Mode: Packet 82"},
        {form->Shape_Err1, "When yellow, there was no battery back-up at start-up "},
        {form->Shape_Err2, "When red, there is an antenna feed line fault"},
        {form->Shape_Err3, "When yellow, RTC was not available at start-up"},
        {form->Shape_Err4, "When yellow, the almanac is not yet complete/current"},
        {form->Label_BBRAMLed, "Receiver Status: Packet 4B"},
        {form->Label_AntennaLed, "Receiver Status: Packet 4B"},
        {form->Label_RTCLed, "Receiver Status: Packet 4B"},
        {form->Label_AlmanacLed, "Receiver Status: Packet 4B"},
        {form->Panel_SV1, "When green, this SV is being used for fixes"},
        {form->Panel_SV8, "When green, this SV is being used for fixes"},
        {form->Panel_TxRx, "Serial Activity"},
        {form->Panel_Hint, "Hint Box"},
        {form->Panel_Record, "Data Recording Off"},
        {form->Panel_Version, "Firmware Version"},
        {form->Panel_Serial, "Serial Port Configuration"},
    };
    for (const auto& [control, hint] : hints) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_EQ(control->statusTip(), hint);
    }
    EXPECT_EQ(form->GroupBox_Velocity->statusTip(), "");
}

TEST_F(MainWindowTest, HintLineShowsTheHintOfTheControlUnderThePointer)
{
    form->show();
    auto enter = [](QWidget* w) {
        const QPointF inside(2, 2);
        QEnterEvent event(inside, w->mapTo(w->window(), inside), w->mapToGlobal(inside));
        QApplication::sendEvent(w, &event);
    };

    // No pop-up for the serial panel, but the hint line still shows its hint.
    enter(form->Panel_Serial);
    EXPECT_EQ(form->Panel_Hint->caption(), "Serial Port Configuration");
    EXPECT_EQ(form->Panel_Serial->toolTip(), "");

    enter(form->Panel_Health);
    EXPECT_EQ(form->Panel_Hint->caption(), "Receiver Health: Packet 46");
    EXPECT_EQ(form->Panel_Health->toolTip(), "Receiver Health: Packet 46");

    enter(form->Shape_Err1);
    EXPECT_EQ(form->Panel_Hint->caption(), "When yellow, there was no battery back-up at start-up ");
}

TEST_F(MainWindowTest, HintLineShowsTheHintsOfTheOtherWindowsToo)
{
    TForm_Track track;
    track.show();
    const QPointF inside(2, 2);
    QEnterEvent event(inside, track.Panel_SVSel->mapTo(&track, inside), track.Panel_SVSel->mapToGlobal(inside));
    QApplication::sendEvent(track.Panel_SVSel, &event);
    EXPECT_EQ(form->Panel_Hint->caption(), "List of SVs used in the current fix");
}

TEST_F(MainWindowTest, ControlsWithoutHintShowTheirGroupsHint)
{
    EXPECT_EQ(hintOf(form->Label_Health), "Health: 26, 46, 4B;  Mode: 24, 6D;  DGPS: 62, 82");
    EXPECT_EQ(hintOf(form->Label_Tx), "Serial Activity");
    EXPECT_EQ(hintOf(form->Image_Record2), "Data Recording Off");
    EXPECT_EQ(hintOf(form->Panel_AMU3), "Tracking Status: Pkts 3C, 5C;  SV Selection: Pkts 24, 6D");
    EXPECT_EQ(hintOf(form->Panel_Vel1), "");
    EXPECT_EQ(hintOf(form->centralWidget()), "");
    EXPECT_EQ(hintOf(nullptr), "");
}

TEST_F(MainWindowTest, ResetButtonClearsTheDeltaOrigin)
{
    reportState.deltaOrigin.deltaOriginSet = 1;
    form->Button_ResetLLA->click();
    EXPECT_EQ(reportState.deltaOrigin.deltaOriginSet, 0);
    EXPECT_EQ(form->Button_ResetLLA->text(), "");
}

TEST_F(MainWindowTest, AboutBoxIsModalAndClosesWithOk)
{
    EXPECT_EQ(Form_About->windowTitle(), "About Skyvane32");
    EXPECT_EQ(Form_About->Label_Version->text(), "Version 1.04");
    EXPECT_EQ(Form_About->Label_Release->text(),
              QStringLiteral("Skyvane32 " SKYVANE_VERSION ", Qt ") + QString::fromLatin1(qVersion()));
    EXPECT_EQ(Form_About->Button_OK->text(), "&OK");
    EXPECT_FALSE(Form_About->Image_Picture->pixmap().isNull());

    bool shownModal = false;
    QTimer::singleShot(0, [&] {
        shownModal = Form_About->isVisible() && Form_About->isModal();
        saveArtifact(*Form_About, QStringLiteral("about-box.png"));
        Form_About->Button_OK->click();
    });
    form->HelpAbout->trigger();
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(Form_About->isVisible());
}

// The window as a receiver in LLA mode fills it, with the widest texts its
// panels get: every text is shown whole. The picture is kept to look at.
TEST_F(MainWindowTest, FilledWindowShowsEveryTextWhole)
{
    form->show();

    form->Panel_Time->setCaption(" Wed 14:05:09.25");
    form->Label_TimeMode->setText("UTC");
    form->Panel_Date->setCaption(" Mar 5, 1998");
    form->Panel_Week->setCaption("949");
    form->Panel_TOW->setCaption("309909.25");
    form->GroupBox_Velocity->setTitle("ENU Velocity");
    const char* words[3] = {"West", "North", "Up"};
    const char* speeds[3] = {"3.46", "0.00", "0.50"};
    QLabel* velLabels[3] = {form->Label_Vel1, form->Label_Vel2, form->Label_Vel3};
    Panel* velPanels[3] = {form->Panel_Vel1, form->Panel_Vel2, form->Panel_Vel3};
    for (int i = 0; i < 3; ++i) {
        velLabels[i]->setText(words[i]);
        velPanels[i]->setCaption(speeds[i]);
    }
    form->Panel_DeltaXYZ->hide();
    form->Panel_DeltaXYZ2->hide();
    form->Panel_DeltaLat->setCaption("-12.34");
    form->Panel_DeltaLon->setCaption("5.67");
    form->GroupBox_Position->setTitle("LLA Position");
    form->Label_Lat_X->setText("Latitude");
    form->Label_Lon_Y->setText("Longitude");
    form->Label_Alt_Z->setText("Altitude");
    form->Label_Pmode1->setText("");
    form->Label_Pmode2->setText("");
    form->Panel_NorthSouth->setCaption("S");
    form->Panel_LatDeg->setCaption(QStringLiteral("28\u00B0"));
    form->Panel_LatMin->setCaption("38.87489'");
    form->Panel_EastWest->setCaption("W");
    form->Panel_LonDeg->setCaption(QStringLiteral("179\u00B0"));
    form->Panel_LonMin->setCaption("59.99999'");
    form->Panel_Alt_Z->setCaption("12.3");
    form->Panel_Datum->setCaption("Tokyo GSI coords");
    form->Panel_RecMode->setCaption("Manual (2-D)  3 SV");
    form->Panel_Health->setCaption("Choosen SV is unusable");
    form->Panel_DGPS->setCaption("Auto (Diff. currently off)");
    form->Shape_Err1->setBrushColor(clYellow);
    form->Label_BBRAMLed->setText("not available at start");
    form->Shape_Err2->setBrushColor(clRed);
    form->Label_AntennaLed->setText("feed line fault");
    form->Shape_Err3->setBrushColor(clLime);
    form->Shape_Err4->setBrushColor(clYellow);
    form->Label_AlmanacLed->setText("not complete && current");
    for (int i = 0; i < 8; ++i) {
        form->Panel_SV[i]->setCaption(QStringLiteral("%1").arg(3 + 4 * i, 2, 10, QLatin1Char('0')));
        form->Panel_AMU[i]->setCaption(QStringLiteral(" %1").arg(4.5 + i, 0, 'f', 1));
        form->Panel_AZ[i]->setCaption(QStringLiteral("%1").arg(171.9 + 20 * i, 0, 'f', 1));
        form->Panel_EL[i]->setCaption(QStringLiteral(" %1").arg(8.6 + 9 * i, 0, 'f', 1));
        if (i < 3)
            form->Panel_SV[i]->setColor(clLime);
    }
    form->Panel_PDOP->setCaption("2.0");
    form->Panel_HDOP->setCaption("1.0");
    form->Panel_VDOP->setCaption("1.5");
    form->Panel_TDOP->setCaption("0.8");
    form->Shape_TxLED->setBrushColor(clLime);
    form->Panel_Hint->setCaption("Serial Port Configuration");
    form->Image_Record2->show();
    form->Panel_Version->setCaption("Ver 255.255");
    form->Panel_Serial->setCaption("COM1 38400, 8-None-1");
    for (const Panel* panel : form->findChildren<Panel*>()) {
        if (panel->isHidden())
            continue;
        const QFontMetrics metrics(panel->font());
        EXPECT_GE(panel->contentsRect().width(), metrics.horizontalAdvance(panel->caption()))
            << panel->objectName().toStdString() << " cuts off " << panel->caption().toStdString() << " ("
            << metrics.horizontalAdvance(panel->caption()) << " pixels in " << panel->contentsRect().width() << ")";
    }
    saveArtifact(*form, QStringLiteral("main-window-filled.png"));
}
