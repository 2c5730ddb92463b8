// The whole program against the virtual receiver in virtual time: what the
// displays show agrees with the receiver's own state.

#include "tests/support/Program.h"
#include "tests/support/SimulatedStart.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>
#include <set>

#include "config/Commands.h"
#include "tests/navigation/DisplayFixture.h"

namespace {

// With a more exact pi, a longitude near 180 degrees would differ by about 0.00015 degrees, more
// than the 1e-4 the position checks allow.
constexpr double degreesPerRadian = 57.295827908797776; // the program's 180 / 3.14159

// The simulated start at the program's default place, with helpers that read values back from the
// captions. The place may be set after the base SetUp because the device maker reads `options`
// only when it makes a device.
class LiveDisplay : public SimulatedStart {
protected:
    void SetUp() override
    {
        SimulatedStart::SetUp();
        options.place = defaultPlace();
    }

    // Labels and panels of a group that a person sees and that still show "?".
    static QStringList unknowns(QGroupBox* group)
    {
        QStringList names;
        // isVisibleTo asks whether the label would show if the group did, so the check works for
        // windows that are not open, while labels hidden for the other coordinate system are
        // passed over.
        for (QLabel* label : group->findChildren<QLabel*>())
            if (label->isVisibleTo(group) && label->text() == QLatin1String("?"))
                names << label->objectName();
        return names;
    }

    // Signed degrees of a hemisphere letter, whole degrees and minutes.
    static double degreesShown(Panel* letter, Panel* degrees, Panel* minutes)
    {
        QString whole = degrees->caption();
        whole.chop(1); // the degree sign
        QString fraction = minutes->caption();
        fraction.chop(1); // the minute mark
        const double value = whole.toDouble() + fraction.toDouble() / 60.0;
        const QString l = letter->caption();
        // The sign goes on the whole sum, so the minutes count the same way: S, 33 and 30 give
        // -33.5. Just south of the equator, S, 0 and 30 still give -0.5.
        return l == QLatin1String("S") || l == QLatin1String("W") ? -value : value;
    }

    // Returns void because a failed ASSERT returns from the function it stands in. That ends this
    // helper alone; the calling test goes on.
    static void saveArtifact(QWidget& widget, const QString& fileName)
    {
        const QString dir = QStringLiteral(SKYVANE_ARTIFACTS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        const QString path = dir + QLatin1Char('/') + fileName;
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    }
};

TEST_F(LiveDisplay, EveryGroupFillsAndAgreesWithTheReceiver)
{
    start();
    // Thirty timer steps: the break sequence runs first, on every other step, and polling has to
    // fill the groups in what is left.
    run(6.0);

    // `control` throws when a name occurs more than once, so the position group is looked up
    // inside the main window.
    for (QGroupBox* group : {control<QGroupBox>("GroupBox_Time"), child<QGroupBox>(mainWindow(), "GroupBox_Position"), control<QGroupBox>("GroupBox_Velocity"), control<QGroupBox>("GroupBox_Status"),
                             control<QGroupBox>("GroupBox_Levels"), control<QGroupBox>("GroupBox_DOP")}) {
        const QStringList left = unknowns(group);
        EXPECT_TRUE(left.isEmpty()) << group->objectName().toStdString() << ": " << left.join(' ').toStdString();
    }

    // Time: week and date of the virtual clock, Tuesday 15 December 2026.
    EXPECT_EQ(control<Panel>("Panel_Week")->caption(), QString::number(receiver().week()));
    EXPECT_EQ(control<Panel>("Panel_Date")->caption(), " Dec 15, 2026");
    // The clock began at 12:00:00 and has moved 6 s, so the minute is certain, while the second
    // shown depends on the last report.
    EXPECT_TRUE(control<Panel>("Panel_Time")->caption().startsWith(QStringLiteral(" Tue 12:00:"))) << control<Panel>("Panel_Time")->caption().toStdString();

    // Position: the receiver's, to a few metres (the last fix is up to a second old).
    const Geodetic here = receiver().position();
    EXPECT_EQ(child<QGroupBox>(mainWindow(), "GroupBox_Position")->title(), "LLA Position");
    // 1e-4 degrees of latitude is about 11 m on the ground.
    EXPECT_NEAR(degreesShown(control<Panel>("Panel_NorthSouth"), control<Panel>("Panel_LatDeg"), control<Panel>("Panel_LatMin")), here.latitude * degreesPerRadian, 1e-4);
    EXPECT_NEAR(degreesShown(control<Panel>("Panel_EastWest"), control<Panel>("Panel_LonDeg"), control<Panel>("Panel_LonMin")), here.longitude * degreesPerRadian, 1e-4);
    EXPECT_NEAR(control<Panel>("Panel_Alt_Z")->caption().toDouble(), here.altitude, 5.0);
    EXPECT_LT(std::abs(control<Panel>("Panel_DeltaLat")->caption().toDouble()), 10.0);
    EXPECT_EQ(control<QGroupBox>("GroupBox_Velocity")->title(), "ENU Velocity");

    // Satellites in the fix: the list, the mode text and the green panels.
    uint8_t prns[8] = {};
    const int inFix = receiver().satellitesInFix(prns);
    // A position in three dimensions takes at least four satellites. Without them the comparisons
    // below would prove little, so the test ends here.
    ASSERT_GT(inFix, 3);
    const std::set<int> fix(prns, prns + inFix);
    // Compared as sets because the order of the list does not matter; a 0 in it is an empty place.
    std::set<int> used;
    for (int32_t prn : programSession().reportState().usedSatellites)
        if (prn != 0)
            used.insert(prn);
    EXPECT_EQ(used, fix);
    EXPECT_TRUE(control<Panel>("Panel_RecMode")->caption().endsWith(QStringLiteral("  %1 SV").arg(inFix))) << control<Panel>("Panel_RecMode")->caption().toStdString();
    EXPECT_NEAR(child<Panel>(mainWindow(), "Panel_PDOP")->caption().toDouble(), receiver().lastDops().pdop, 0.11);
    // Both windows have a panel of this name, so each is sought in its own window, and the
    // captions must match as text.
    EXPECT_EQ(child<Panel>(window("Form_Track"), "Panel_PDOP")->caption(), child<Panel>(mainWindow(), "Panel_PDOP")->caption());

    // Channels: each tracked satellite in its row of both windows.
    int tracked = 0;
    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE(c);
        // A channel with PRN 0 has no satellite, and its row is not checked.
        const int prn = receiver().channel(c).prn;
        if (prn == 0)
            continue;
        ++tracked;
        // Channels count from 0 and panels from 1, so channel 0 is Panel_SV1. The PRN is padded to
        // two digits: 7 shows as 07.
        EXPECT_EQ(control<Panel>(QStringLiteral("Panel_SV%1").arg(c + 1))->caption(), QStringLiteral("%1").arg(prn, 2, 10, QLatin1Char('0')));
        // Lime marks a satellite used in the fix; one that is tracked but not used keeps the
        // window colour.
        EXPECT_EQ(control<Panel>(QStringLiteral("Panel_SV%1").arg(c + 1))->color(), fix.count(prn) ? clLime : clWindow);
        // Runs of spaces count as one separator, so padded columns do not add empty fields. The
        // count is asserted before fields are read by index.
        const QStringList fields = control<Panel>(QStringLiteral("Panel_TS%1").arg(c + 1))->caption().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(fields.size(), 13);
        EXPECT_EQ(fields[0].toInt(), prn);
        EXPECT_EQ(fields[2].toInt(), c + 1);
    }
    // Every satellite in the fix needs a channel. This also fails if the loop skipped all the
    // rows.
    EXPECT_GE(tracked, inFix);

    EXPECT_EQ(control<Panel>("Panel_Version")->caption(), "Ver 7.6");
    EXPECT_EQ(control<Panel>("Panel_NavDate")->caption(), "9/14/99");

    // grab renders the widget itself, so pictures can be made on the offscreen platform too.
    saveArtifact(*mainWindow(), QStringLiteral("main-window-live.png"));
    saveArtifact(*window("Form_Track"), QStringLiteral("tracking-window.png"));
    saveArtifact(*window("Form_Product"), QStringLiteral("product-window.png"));
}

TEST_F(LiveDisplay, SwitchingTheReceiversOutputSwitchesTheGroups)
{
    start();
    run(4.0);
    // The first step below switches to ECEF, which is a change only if the display starts in LLA.
    ASSERT_EQ(child<QGroupBox>(mainWindow(), "GroupBox_Position")->title(), "LLA Position");

    struct Step {
        const char* name;
        IoOptions options;
        const char* positionCaption;
        const char* positionHint;
        const char* velocityCaption;
    };
    // Each step changes the coordinate system of the one before, so a display that did not follow
    // fails at once. In the first byte, 0x01 goes with ECEF and 0x02 with LLA, and 0x10 is added
    // for the double-precision packets.
    const Step steps[] = {
        {"ecefSingle", {0x01, 0x01, 0, 0}, "ECEF Position", "Position: Packet 42", "ECEF Velocity"},
        {"llaDouble", {0x12, 0x02, 0, 0}, "LLA Position", "Double Precision Position: Packet 84", "ENU Velocity"},
        {"ecefDouble", {0x11, 0x01, 0, 0}, "ECEF Position", "Double Precision Position: Packet 83", "ECEF Velocity"},
        {"llaSingle", {0x02, 0x02, 0, 0}, "LLA Position", "Position: Packet 4A", "ENU Velocity"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        sendIoOptions(programSession().port(), s.options);
        // Ten timer steps, enough for the new options to reach the receiver and for reports in the
        // new form to come back.
        run(2.0);
        EXPECT_EQ(child<QGroupBox>(mainWindow(), "GroupBox_Position")->title(), s.positionCaption);
        EXPECT_EQ(child<QGroupBox>(mainWindow(), "GroupBox_Position")->toolTip(), s.positionHint);
        EXPECT_EQ(control<QGroupBox>("GroupBox_Velocity")->title(), s.velocityCaption);
        const bool ecef = s.positionCaption[0] == 'E';
        // isHidden reads the control's own state, whether or not its window is shown. The ECEF and
        // LLA panels must be hidden in turn, never both.
        EXPECT_EQ(control<Panel>("Panel_X")->isHidden(), !ecef);
        EXPECT_EQ(control<Panel>("Panel_LatDeg")->isHidden(), ecef);
        EXPECT_EQ(control<Panel>("Panel_DeltaXYZ")->isHidden(), !ecef);
        EXPECT_EQ(control<Panel>("Panel_DeltaLat")->isHidden(), ecef);
        if (ecef) {
            const Ecef e = ecefFromGeodetic(receiver().position());
            EXPECT_NEAR(control<Panel>("Panel_X")->caption().toDouble(), e.x, 5.0);
            EXPECT_NEAR(control<Panel>("Panel_Y")->caption().toDouble(), e.y, 5.0);
            // This panel serves both systems: it shows Z here and the altitude in LLA.
            EXPECT_NEAR(control<Panel>("Panel_Alt_Z")->caption().toDouble(), e.z, 5.0);
            EXPECT_EQ(control<QLabel>("Label_Vel1")->text(), "X");
        } else {
            // The start point was kept across the ECEF reports.
            EXPECT_LT(std::abs(control<Panel>("Panel_DeltaLat")->caption().toDouble()), 10.0);
            EXPECT_LT(std::abs(control<Panel>("Panel_DeltaLon")->caption().toDouble()), 10.0);
        }
    }
}

TEST_F(LiveDisplay, EarlyModelEndsWithConfigurationDisabled)
{
    // Must come before start, since the device maker takes the model from `options`.
    options.model = ReceiverModel::Early;
    start();
    // Enabled by hand first, so that finding them disabled later shows the program did it during
    // the run and not that they began that way.
    for (QAction* a : {action("ConfigureGPS"), action("ConfigureFilters"), action("ConfigureSerial")})
        a->setEnabled(true);
    run(8.0);
    EXPECT_EQ(programSession().linkFlags().detectResult, 1);
    EXPECT_EQ(control<Panel>("Panel_Version")->caption(), "Ver 5.10");
    for (QAction* a : {action("ConfigureGPS"), action("ConfigureFilters"), action("ConfigureSerial")})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // Its single-precision reports still fill the groups.
    EXPECT_EQ(child<QGroupBox>(mainWindow(), "GroupBox_Position")->toolTip(), "Position: Packet 4A");
    // "?" is what a panel shows until its value has come.
    EXPECT_FALSE(child<Panel>(mainWindow(), "Panel_PDOP")->caption() == QLatin1String("?"));
}

} // namespace
