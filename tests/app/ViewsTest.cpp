// The sky plot, signal levels and position scatter, and the data age, on
// the virtual receiver in virtual time.

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <map>
#include <tuple>
#include <set>

#include "app/MainWindow.h"
#include "app/Views.h"
#include "config/Commands.h"
#include "link/PortDriver.h"
#include "platform/Panel.h"
#include "protocol/Angles.h"
#include "tests/support/Program.h"
#include "tests/support/SimulatedStart.h"
#include "tests/support/TappedDevice.h"
#include "tests/support/SilencedDevice.h"
#include "tracking/TrackWindow.h"
#include "views/LevelScale.h"
#include "views/SatelliteMark.h"
#include "views/ScatterPlot.h"
#include "views/ScatterWindow.h"
#include "views/SignalBars.h"
#include "views/SignalHistoryChart.h"
#include "views/SignalLevelsWindow.h"
#include "views/SkyPlot.h"
#include "views/SkyPlotWindow.h"

// Drives the whole program against a simulated receiver and checks what the view windows show by
// reading their widgets. A test starts the program, lets virtual seconds pass with run, opens
// views by their menu actions, and runs a little longer so that they draw. What a view shows is
// then compared with the main and tracking windows, with accessible texts or with known figures of
// the simulation. Start comes before any command or view, because both need the running session.
// The printer stands outside the unnamed namespace so that GoogleTest finds it by QString's own
// namespace and prints readable text on failure.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// A widget without an accessible interface gives an empty string, so a missing interface fails the
// text comparison instead of crashing the test.
QString accessible(QWidget* w, QAccessible::Text what)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(what) : QString();
}

class ViewsTest : public SimulatedStart {
protected:
    // Passed to wrapDevices in SetUp and used after start. Setting its silent flag in the middle
    // of a test stops the reports while virtual time goes on.
    SilencedDevice* line = nullptr;

    // The base sets up first, then the options are changed. The place and the wrapped device must
    // be settled before a test calls start.
    void SetUp() override
    {
        SimulatedStart::SetUp();
        options.place = defaultPlace();
        wrapDevices(line);
    }

    // PRNs of the main window's satellite rows.
    std::set<int> trackedPrns() const
    {
        // An unused row has an empty caption and is skipped; toInt would turn it into PRN 0 and
        // make the set one too large.
        std::set<int> prns;
        for (int row = 1; row <= 8; ++row) {
            const Panel* sv = control<Panel>(QStringLiteral("Panel_SV%1").arg(row));
            if (!sv->caption().isEmpty())
                prns.insert(sv->caption().toInt());
        }
        return prns;
    }
    // The satellites in the fix, as the tracking window lists them.
    std::set<int> fixPrns() const
    {
        // Empty parts are dropped because two spaces in a row would otherwise add a PRN 0 to the
        // set.
        std::set<int> prns;
        for (const QString& prn : control<Panel>("Panel_SVSel")->caption().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            prns.insert(prn.toInt());
        return prns;
    }
    // Azimuth text of the main window's row of a PRN.
    QString azimuthOf(int prn) const
    {
        // Searches the rows by number, since a PRN may stand in any of them. An empty row reads as
        // 0, so the PRN asked for must not be 0. Without a match the result is a null string.
        for (int i = 0; i < 8; ++i)
            if (control<Panel>(QStringLiteral("Panel_SV%1").arg(i + 1))->caption().toInt() == prn)
                return control<Panel>(QStringLiteral("Panel_AZ%1").arg(i + 1))->caption().trimmed();
        return {};
    }
};

TEST_F(ViewsTest, SatellitesShowSolidInTheFixAndHollowWhenOnlyTracked)
{
    start();
    run(60);
    // A 35° elevation mask keeps the low satellites tracked but out of the fix.
    ReceiverConfig config;
    // The configuration takes radians: 35 / 57.2958 is about 0.611.
    config.elevationMask = float(35.0 / degreesPerRadian);
    config.pdopMask = 12;
    config.pdopSwitch = 8;
    sendReceiverConfig(programSession().port(), config);
    // Gives the new mask time to work through to the fix and the panels before the views open and
    // the sets are read.
    run(10);
    trigger("WindowSkyPlot");
    trigger("WindowSignalLevels");
    run(1);

    const std::set<int> tracked = trackedPrns();
    const std::set<int> inFix = fixPrns();
    ASSERT_GE(tracked.size(), 5u);
    ASSERT_FALSE(inFix.empty());
    // Both kinds of satellite must be present. If all tracked ones were in the fix, the
    // comparisons below would never meet a hollow mark.
    ASSERT_LT(inFix.size(), tracked.size()) << "the mask should leave some satellites out of the fix";

    // Keyed by PRN with the solid flag as value, so it can be compared as a whole with the
    // expected map, whatever the order of the marks.
    std::map<int, bool> marks;
    for (SatelliteMark* mark : control<SkyPlot>("SkyPlot")->marks()) {
        if (mark->isHidden())
            continue;
        marks[mark->prn()] = mark->solid();
        EXPECT_TRUE(control<SkyPlot>("SkyPlot")->rect().contains(mark->geometry().center()));
        EXPECT_EQ(accessible(mark, QAccessible::Name), QStringLiteral("PRN %1").arg(mark->prn()));
        const QString description = accessible(mark, QAccessible::Description);
        // The azimuth comes from the main window's row as text, so plot and table must agree to
        // the last digit shown, not just within a tolerance.
        EXPECT_TRUE(description.startsWith(QStringLiteral("azimuth %1°, elevation ").arg(azimuthOf(mark->prn()))))
            << qPrintable(description);
        // Comparing two truth values checks both directions: the ending must be there for a
        // satellite in the fix and must be missing for one outside it.
        EXPECT_EQ(description.endsWith(QStringLiteral(", in the fix")), inFix.count(mark->prn()) == 1)
            << qPrintable(description);
    }
    std::map<int, bool> bars;
    for (SignalBar* bar : control<SignalBars>("SignalBars")->bars()) {
        if (bar->isHidden())
            continue;
        bars[bar->look().prn] = bar->look().inFix;
        EXPECT_EQ(accessible(bar, QAccessible::Name), QStringLiteral("PRN %1").arg(bar->look().prn));
        EXPECT_TRUE(accessible(bar, QAccessible::Description).contains(QStringLiteral(" AMU, ")));
    }
    // Built from the panels alone. With PRNs 3 and 7 tracked and only 3 in the fix it holds 3:
    // true, 7: false. Equality of the maps also catches a satellite that is missing from a view or
    // shown there in excess.
    std::map<int, bool> expected;
    for (int prn : tracked)
        expected[prn] = inFix.count(prn) == 1;
    EXPECT_EQ(marks, expected);
    EXPECT_EQ(bars, expected);
}

TEST_F(ViewsTest, SilenceIsShownAndSatellitesThatFallSilentGo)
{
    start();
    run(30);
    trigger("WindowSkyPlot");
    trigger("WindowSignalLevels");
    run(1);
    // Counts the marks not hidden; the list may also hold hidden ones, so its size would not do.
    const auto visibleMarks = [] {
        int n = 0;
        for (SatelliteMark* mark : control<SkyPlot>("SkyPlot")->marks())
            n += !mark->isHidden();
        return n;
    };
    ASSERT_GT(visibleMarks(), 0);
    EXPECT_EQ(control<Panel>("Panel_DataAge")->caption(), QString());
    // What the reports gave the panels outside the satellite table, whose
    // rows channel aging empties.
    const auto given = [] {
        // A snapshot by object name of caption and both colours, taken before and during the
        // silence. The data age panel is left out because its caption is meant to change. Panels
        // that share a name share one entry, and the last one found wins.
        std::map<QString, std::tuple<QString, TColor, TColor>> panels;
        for (Panel* panel : mainWindow()->findChildren<Panel*>())
            if (!control<QGroupBox>("GroupBox_Levels")->isAncestorOf(panel) && panel != control<Panel>("Panel_DataAge"))
                panels[panel->objectName()] = {panel->caption(), panel->color(), panel->fontColor()};
        return panels;
    };
    const auto before = given();
    EXPECT_FALSE(control<Panel>("Panel_Health")->stale());

    line->silent = true;
    run(2.4);
    EXPECT_EQ(control<Panel>("Panel_DataAge")->caption(), QString()) << "not before three seconds";
    // Brings the silence to 2.4 + 0.6 = 3.0 seconds, the first moment at which the age is shown.
    run(0.6);
    EXPECT_EQ(control<Panel>("Panel_DataAge")->caption(), QStringLiteral("No data for 3 s"));
    // Greyed, while what the reports gave stays.
    EXPECT_TRUE(control<Panel>("Panel_Health")->stale());
    EXPECT_TRUE(child<Panel>(mainWindow(), "Panel_PDOP")->stale());
    EXPECT_TRUE(control<Panel>("Panel_SV1")->stale());
    EXPECT_FALSE(control<Panel>("Panel_Serial")->stale()) << "the status strip is not data";
    // Going stale must leave the stored captions and colours alone, so the greying may not be done
    // by setting color or fontColor.
    EXPECT_EQ(given(), before);
    for (int i = 1; i <= 8; ++i) {
        const Panel* row = control<Panel>(QStringLiteral("Panel_TS%1").arg(i));
        // Only rows with a text go stale; an empty row has nothing to grey.
        EXPECT_EQ(row->stale(), !row->caption().isEmpty());
    }
    run(1); // four seconds of silence: the views have redrawn since
    for (SatelliteMark* mark : control<SkyPlot>("SkyPlot")->marks())
        if (!mark->isHidden()) {
            EXPECT_TRUE(mark->stale());
            EXPECT_TRUE(accessible(mark, QAccessible::Description).contains(QStringLiteral(", no report for ")));
        }

    // The silence now lasts 2.4 + 0.6 + 1 + 8 = 12 seconds, which is the figure expected in the
    // caption.
    run(8);
    EXPECT_EQ(control<Panel>("Panel_DataAge")->caption(), QStringLiteral("No data for 12 s"));
    EXPECT_EQ(visibleMarks(), 0) << "channel aging has emptied every row";
    for (SignalBar* bar : control<SignalBars>("SignalBars")->bars())
        EXPECT_TRUE(bar->isHidden());

    line->silent = false;
    run(3);
    EXPECT_EQ(control<Panel>("Panel_DataAge")->caption(), QString());
    EXPECT_FALSE(control<Panel>("Panel_Health")->stale());
    EXPECT_FALSE(child<Panel>(mainWindow(), "Panel_PDOP")->stale());
    EXPECT_GT(visibleMarks(), 0);
}

// The window is opened only after 120 seconds and stays open for one before the count is read.
// More than 60 fixes therefore means that the session gathers them while the view is closed.
TEST_F(ViewsTest, ScatterGathersTheFixesAroundTheirMean)
{
    start();
    run(120);
    trigger("WindowScatter");
    run(1);
    const int fixes = control<QLabel>("Label_Count")->text().section(QLatin1Char(' '), 0, 0).toInt();
    EXPECT_GT(fixes, 60);
    // The receiver stands at 51.4779° N, 0.0015° W and wanders by a metre or two.
    const QStringList mean = control<QLabel>("Label_Mean")->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Split at spaces, parts 1 and 3 are the figures, each with one trailing character that
    // chopped(1) removes, and parts 2 and 4 are the hemisphere letters. The size must be right
    // before these are indexed.
    ASSERT_EQ(mean.size(), 7) << qPrintable(control<QLabel>("Label_Mean")->text());
    EXPECT_NEAR(mean[1].chopped(1).toDouble(), 51.4779, 2e-5); // 2 m
    EXPECT_EQ(mean[2], QStringLiteral("N"));
    // A degree of longitude is shorter here than one of latitude: about 111.3 km times cos 51.48°,
    // or 69 km. So 3e-5° is again some 2 m.
    EXPECT_NEAR(mean[3].chopped(1).toDouble(), 0.0015, 3e-5);
    EXPECT_EQ(mean[4], QStringLiteral("W"));
    for (QLabel* figure : {control<QLabel>("Label_SdEast"), control<QLabel>("Label_SdNorth"), control<QLabel>("Label_SdUp"),
                           control<QLabel>("Label_Cep50"), control<QLabel>("Label_Cep95")}) {
        // Takes the number between the colon and the next space: "X: 1.2 m" gives 1.2. A text that
        // does not parse gives 0, which the lower bound rejects.
        const double metres = figure->text().section(QStringLiteral(": "), 1).section(QLatin1Char(' '), 0, 0).toDouble();
        EXPECT_GT(metres, 0.05) << qPrintable(figure->text());
        EXPECT_LT(metres, 5.0) << qPrintable(figure->text());
        EXPECT_EQ(accessible(figure, QAccessible::Name), figure->text());
    }

    control<QPushButton>("Button_Clear")->click();
    // No virtual time passes between the click and this line, so the button itself must update the
    // label.
    EXPECT_EQ(control<QLabel>("Label_Count")->text(), QStringLiteral("0 fixes in the last hour"));
    run(5);
    EXPECT_GT(control<QLabel>("Label_Count")->text().section(QLatin1Char(' '), 0, 0).toInt(), 0);
}

// Switched from heights above the ellipsoid to heights above mean sea level
// (45 m apart here), the scatter starts a new set in the new reference
// rather than spreading one set over both.
TEST_F(ViewsTest, ScatterStartsAnewWhenTheHeightReferenceChanges)
{
    start();
    run(60);
    trigger("WindowScatter");
    run(1);
    EXPECT_EQ(control<QLabel>("Label_Heights")->text(), QStringLiteral("Heights above the ellipsoid (HAE), datum WGS-84"));
    IoOptions options;
    options.position = 0x06; // LLA, above mean sea level
    options.velocity = 0x02;
    sendIoOptions(programSession().port(), options);
    run(20);
    EXPECT_EQ(control<QLabel>("Label_Datum")->text(), QStringLiteral("MSL"));
    EXPECT_EQ(control<QLabel>("Label_Heights")->text(), QStringLiteral("Heights above mean sea level (MSL), datum WGS-84"));
    const int fixes = control<QLabel>("Label_Count")->text().section(QLatin1Char(' '), 0, 0).toInt();
    EXPECT_GT(fixes, 15);
    // Tells a new set from a continued one: 20 seconds have passed since the switch, while a set
    // kept from the start would hold about 80 fixes.
    EXPECT_LE(fixes, 21);
    const double up = control<QLabel>("Label_SdUp")->text().section(QStringLiteral(": "), 1).section(QLatin1Char(' '), 0, 0).toDouble();
    // One set over both references would fail clearly: with a quarter of the fixes 45 m away from
    // the rest, the deviation is 45 × √(0.25 × 0.75), about 19 m.
    EXPECT_LT(up, 5.0) << qPrintable(control<QLabel>("Label_SdUp")->text());
}

// At their smallest the views show every text whole: no button or label cut
// short, the labels of the colour scale and of the time axis apart, each bar
// as wide as the level written over it.
TEST_F(ViewsTest, AtTheirSmallestEveryTextIsWhole)
{
    start();
    run(60);
    trigger("WindowSkyPlot");
    trigger("WindowSignalLevels");
    trigger("WindowScatter");
    // Its longest text: what the scatter says while the receiver is not fixing.
    programSession().viewData().fixes.setFixing(false);
    // No virtual time runs after the flag is changed, so the window is refreshed by hand to bring
    // the text into its label.
    static_cast<TForm_Scatter*>(window("Form_Scatter"))->refresh(programSession().viewSeconds());
    // Checks that each text lies inside the room and compares each pair once. The first of a pair
    // is widened by 2 pixels on both sides: with its right edge at 50, a neighbour on the same
    // line starting at 51 fails and one starting at 52 passes.
    const auto apart = [](const std::vector<PlacedText>& texts, const QRect& room, const char* what) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(QRectF(room).contains(texts[i].place)) << what << " " << qPrintable(texts[i].text);
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].place.adjusted(-2, 0, 2, 0).intersects(texts[j].place))
                    << what << ": " << qPrintable(texts[i].text) << " and " << qPrintable(texts[j].text);
        }
    };
    for (QWidget* view : {window("Form_SkyPlot"), window("Form_SignalLevels"), window("Form_Scatter")}) {
        SCOPED_TRACE(qPrintable(view->objectName()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
        // Qt holds the size at the window's minimum, so asking for 1 by 1 gives the smallest size
        // a user can reach. The events must be processed before measuring, so that the layout has
        // settled.
        view->resize(1, 1);
        QApplication::processEvents();
        EXPECT_EQ(view->size(), view->minimumSize());
        // To look at: build/artifacts/smallest-Form_SkyPlot.png ...
        QDir().mkpath(QStringLiteral(SKYVANE_ARTIFACTS_DIR));
        view->grab().save(QStringLiteral(SKYVANE_ARTIFACTS_DIR "/smallest-") + view->objectName() + QStringLiteral(".png"));
        for (QPushButton* button : view->findChildren<QPushButton*>())
            EXPECT_GE(button->width(), button->sizeHint().width()) << qPrintable(button->text());
        for (QLabel* label : view->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            // A wrapping label may be narrower than its text, so its height is what counts; for
            // the others the single line must fit the width.
            if (label->wordWrap())
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << qPrintable(label->text());
            else
                EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << qPrintable(label->text());
        }
    }
    // Measured after the loop, when all three windows stand at their smallest.
    apart(control<LevelScale>("LevelScale")->texts(), control<LevelScale>("LevelScale")->rect(), "the colour scale");
    apart(control<SignalHistoryChart>("SignalHistoryChart")->timeLabels(), control<SignalHistoryChart>("SignalHistoryChart")->rect(), "the time axis");
    int bars = 0;
    for (SignalBar* bar : control<SignalBars>("SignalBars")->bars()) {
        if (bar->isHidden())
            continue;
        ++bars;
        EXPECT_GE(bar->width(), bar->fontMetrics().horizontalAdvance(QStringLiteral("%1").arg(double(bar->look().level), 0, 'f', 1)));
    }
    // Without enough visible bars the width check above would pass with nothing measured.
    EXPECT_GE(bars, 5);
    EXPECT_GE(control<ScatterPlot>("ScatterPlot")->width(), control<ScatterPlot>("ScatterPlot")->fontMetrics().horizontalAdvance(control<ScatterPlot>("ScatterPlot")->caption()));
}

// The views stay open beside the main window, which keeps the focus: the
// hint of a satellite or of a bar pops up all the same, naming the satellite
// with its figures.
TEST_F(ViewsTest, HintsOfSatellitesAndBarsPopUpInAViewThatIsNotActive)
{
    start();
    run(30);
    trigger("WindowSkyPlot");
    trigger("WindowSignalLevels");
    run(1);
    // Activated after the views were opened, so that the main window has the focus when the
    // pointer moves over them.
    mainWindow()->show();
    mainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    QWidget* mark = nullptr;
    for (SatelliteMark* m : control<SkyPlot>("SkyPlot")->marks())
        if (!m->isHidden())
            mark = m;
    QWidget* bar = nullptr;
    for (SignalBar* b : control<SignalBars>("SignalBars")->bars())
        if (!b->isHidden())
            bar = b;
    ASSERT_TRUE(mark && bar);
    for (QWidget* item : {mark, bar}) {
        SCOPED_TRACE(qPrintable(item->objectName()));
        EXPECT_FALSE(item->window()->isActiveWindow());
        QTest::mouseMove(item, item->rect().center());
        // Qt shows tool tips only in the active window unless a window asks for them always. The
        // tip comes on a real timer, not in virtual time, hence the wait of up to three seconds.
        EXPECT_TRUE(QTest::qWaitFor([item] { return QToolTip::isVisible() && QToolTip::text() == item->toolTip(); }, 3000))
            << qPrintable(QToolTip::text());
        EXPECT_TRUE(item->toolTip().startsWith(QStringLiteral("PRN "))) << qPrintable(item->toolTip());
        // The pointer leaves and the tip is gone before the next item, so the mark's hint cannot
        // be taken for the bar's.
        QTest::mouseMove(mainWindow(), mainWindow()->rect().center());
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    }
}

} // namespace
