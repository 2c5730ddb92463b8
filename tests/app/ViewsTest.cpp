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
#include "app/ViewClock.h"
#include "app/Views.h"
#include "config/Commands.h"
#include "link/PortDriver.h"
#include "platform/Panel.h"
#include "protocol/Angles.h"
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

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

QString accessible(QWidget* w, QAccessible::Text what)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(what) : QString();
}

class ViewsTest : public SimulatedStart {
protected:
    SilencedDevice* line = nullptr;

    void SetUp() override
    {
        SimulatedStart::SetUp();
        options.place = defaultPlace();
        wrapDevices(line);
    }

    // PRNs of the main window's satellite rows.
    std::set<int> trackedPrns() const
    {
        std::set<int> prns;
        for (Panel* sv : Form_Main->Panel_SV)
            if (!sv->caption().isEmpty())
                prns.insert(sv->caption().toInt());
        return prns;
    }
    // The satellites in the fix, as the tracking window lists them.
    std::set<int> fixPrns() const
    {
        std::set<int> prns;
        for (const QString& prn : Form_Track->Panel_SVSel->caption().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            prns.insert(prn.toInt());
        return prns;
    }
    // Azimuth text of the main window's row of a PRN.
    QString azimuthOf(int prn) const
    {
        for (int i = 0; i < 8; ++i)
            if (Form_Main->Panel_SV[i]->caption().toInt() == prn)
                return Form_Main->Panel_AZ[i]->caption().trimmed();
        return {};
    }
};

TEST_F(ViewsTest, SatellitesShowSolidInTheFixAndHollowWhenOnlyTracked)
{
    start();
    run(60);
    // A 35° elevation mask keeps the low satellites tracked but out of the fix.
    ReceiverConfig config;
    config.elevationMask = float(35.0 / degreesPerRadian);
    config.pdopMask = 12;
    config.pdopSwitch = 8;
    sendReceiverConfig(programSession().port(), config);
    run(10);
    Form_Main->WindowSkyPlotClick();
    Form_Main->WindowSignalLevelsClick();
    run(1);

    const std::set<int> tracked = trackedPrns();
    const std::set<int> inFix = fixPrns();
    ASSERT_GE(tracked.size(), 5u);
    ASSERT_FALSE(inFix.empty());
    ASSERT_LT(inFix.size(), tracked.size()) << "the mask should leave some satellites out of the fix";

    std::map<int, bool> marks;
    for (SatelliteMark* mark : Form_SkyPlot->Plot->marks()) {
        if (mark->isHidden())
            continue;
        marks[mark->prn()] = mark->solid();
        EXPECT_TRUE(Form_SkyPlot->Plot->rect().contains(mark->geometry().center()));
        EXPECT_EQ(accessible(mark, QAccessible::Name), QStringLiteral("PRN %1").arg(mark->prn()));
        const QString description = accessible(mark, QAccessible::Description);
        EXPECT_TRUE(description.startsWith(QStringLiteral("azimuth %1°, elevation ").arg(azimuthOf(mark->prn()))))
            << qPrintable(description);
        EXPECT_EQ(description.endsWith(QStringLiteral(", in the fix")), inFix.count(mark->prn()) == 1)
            << qPrintable(description);
    }
    std::map<int, bool> bars;
    for (SignalBar* bar : Form_SignalLevels->Bars->bars()) {
        if (bar->isHidden())
            continue;
        bars[bar->look().prn] = bar->look().inFix;
        EXPECT_EQ(accessible(bar, QAccessible::Name), QStringLiteral("PRN %1").arg(bar->look().prn));
        EXPECT_TRUE(accessible(bar, QAccessible::Description).contains(QStringLiteral(" AMU, ")));
    }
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
    Form_Main->WindowSkyPlotClick();
    Form_Main->WindowSignalLevelsClick();
    run(1);
    const auto visibleMarks = [] {
        int n = 0;
        for (SatelliteMark* mark : Form_SkyPlot->Plot->marks())
            n += !mark->isHidden();
        return n;
    };
    ASSERT_GT(visibleMarks(), 0);
    EXPECT_EQ(Form_Main->Panel_DataAge->caption(), QString());
    // What the reports gave the panels outside the satellite table, whose
    // rows channel aging empties.
    const auto given = [] {
        std::map<QString, std::tuple<QString, TColor, TColor>> panels;
        for (Panel* panel : Form_Main->findChildren<Panel*>())
            if (!Form_Main->GroupBox_Levels->isAncestorOf(panel) && panel != Form_Main->Panel_DataAge)
                panels[panel->objectName()] = {panel->caption(), panel->color(), panel->fontColor()};
        return panels;
    };
    const auto before = given();
    EXPECT_FALSE(Form_Main->Panel_Health->stale());

    line->silent = true;
    run(2.4);
    EXPECT_EQ(Form_Main->Panel_DataAge->caption(), QString()) << "not before three seconds";
    run(0.6);
    EXPECT_EQ(Form_Main->Panel_DataAge->caption(), QStringLiteral("No data for 3 s"));
    // Greyed, while what the reports gave stays.
    EXPECT_TRUE(Form_Main->Panel_Health->stale());
    EXPECT_TRUE(Form_Main->Panel_PDOP->stale());
    EXPECT_TRUE(Form_Main->Panel_SV1->stale());
    EXPECT_FALSE(Form_Main->Panel_Serial->stale()) << "the status strip is not data";
    EXPECT_EQ(given(), before);
    for (Panel* row : Form_Track->Panel_TS)
        EXPECT_EQ(row->stale(), !row->caption().isEmpty());
    run(1); // four seconds of silence: the views have redrawn since
    for (SatelliteMark* mark : Form_SkyPlot->Plot->marks())
        if (!mark->isHidden()) {
            EXPECT_TRUE(mark->stale());
            EXPECT_TRUE(accessible(mark, QAccessible::Description).contains(QStringLiteral(", no report for ")));
        }

    run(8);
    EXPECT_EQ(Form_Main->Panel_DataAge->caption(), QStringLiteral("No data for 12 s"));
    EXPECT_EQ(visibleMarks(), 0) << "channel aging has emptied every row";
    for (SignalBar* bar : Form_SignalLevels->Bars->bars())
        EXPECT_TRUE(bar->isHidden());

    line->silent = false;
    run(3);
    EXPECT_EQ(Form_Main->Panel_DataAge->caption(), QString());
    EXPECT_FALSE(Form_Main->Panel_Health->stale());
    EXPECT_FALSE(Form_Main->Panel_PDOP->stale());
    EXPECT_GT(visibleMarks(), 0);
}

TEST_F(ViewsTest, ScatterGathersTheFixesAroundTheirMean)
{
    start();
    run(120);
    Form_Main->WindowScatterClick();
    run(1);
    const int fixes = Form_Scatter->Label_Count->text().section(QLatin1Char(' '), 0, 0).toInt();
    EXPECT_GT(fixes, 60);
    // The receiver stands at 51.4779° N, 0.0015° W and wanders by a metre or two.
    const QStringList mean = Form_Scatter->Label_Mean->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(mean.size(), 7) << qPrintable(Form_Scatter->Label_Mean->text());
    EXPECT_NEAR(mean[1].chopped(1).toDouble(), 51.4779, 2e-5); // 2 m
    EXPECT_EQ(mean[2], QStringLiteral("N"));
    EXPECT_NEAR(mean[3].chopped(1).toDouble(), 0.0015, 3e-5);
    EXPECT_EQ(mean[4], QStringLiteral("W"));
    for (QLabel* figure : {Form_Scatter->Label_SdEast, Form_Scatter->Label_SdNorth, Form_Scatter->Label_SdUp,
                           Form_Scatter->Label_Cep50, Form_Scatter->Label_Cep95}) {
        const double metres = figure->text().section(QStringLiteral(": "), 1).section(QLatin1Char(' '), 0, 0).toDouble();
        EXPECT_GT(metres, 0.05) << qPrintable(figure->text());
        EXPECT_LT(metres, 5.0) << qPrintable(figure->text());
        EXPECT_EQ(accessible(figure, QAccessible::Name), figure->text());
    }

    Form_Scatter->Button_Clear->click();
    EXPECT_EQ(Form_Scatter->Label_Count->text(), QStringLiteral("0 fixes in the last hour"));
    run(5);
    EXPECT_GT(Form_Scatter->Label_Count->text().section(QLatin1Char(' '), 0, 0).toInt(), 0);
}

// Switched from heights above the ellipsoid to heights above mean sea level
// (45 m apart here), the scatter starts a new set in the new reference
// rather than spreading one set over both.
TEST_F(ViewsTest, ScatterStartsAnewWhenTheHeightReferenceChanges)
{
    start();
    run(60);
    Form_Main->WindowScatterClick();
    run(1);
    EXPECT_EQ(Form_Scatter->Label_Heights->text(), QStringLiteral("Heights above the ellipsoid (HAE), datum WGS-84"));
    IoOptions options;
    options.position = 0x06; // LLA, above mean sea level
    options.velocity = 0x02;
    sendIoOptions(programSession().port(), options);
    run(20);
    EXPECT_EQ(Form_Main->Label_Datum->text(), QStringLiteral("MSL"));
    EXPECT_EQ(Form_Scatter->Label_Heights->text(), QStringLiteral("Heights above mean sea level (MSL), datum WGS-84"));
    const int fixes = Form_Scatter->Label_Count->text().section(QLatin1Char(' '), 0, 0).toInt();
    EXPECT_GT(fixes, 15);
    EXPECT_LE(fixes, 21);
    const double up = Form_Scatter->Label_SdUp->text().section(QStringLiteral(": "), 1).section(QLatin1Char(' '), 0, 0).toDouble();
    EXPECT_LT(up, 5.0) << qPrintable(Form_Scatter->Label_SdUp->text());
}

// At their smallest the views show every text whole: no button or label cut
// short, the labels of the colour scale and of the time axis apart, each bar
// as wide as the level written over it.
TEST_F(ViewsTest, AtTheirSmallestEveryTextIsWhole)
{
    start();
    run(60);
    Form_Main->WindowSkyPlotClick();
    Form_Main->WindowSignalLevelsClick();
    Form_Main->WindowScatterClick();
    // Its longest text: what the scatter says while the receiver is not fixing.
    viewData.fixes.setFixing(false);
    Form_Scatter->refresh(viewSeconds());
    const auto apart = [](const std::vector<PlacedText>& texts, const QRect& room, const char* what) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_TRUE(QRectF(room).contains(texts[i].place)) << what << " " << qPrintable(texts[i].text);
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].place.adjusted(-2, 0, 2, 0).intersects(texts[j].place))
                    << what << ": " << qPrintable(texts[i].text) << " and " << qPrintable(texts[j].text);
        }
    };
    for (QWidget* view : std::initializer_list<QWidget*>{Form_SkyPlot, Form_SignalLevels, Form_Scatter}) {
        SCOPED_TRACE(qPrintable(view->objectName()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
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
            if (label->wordWrap())
                EXPECT_GE(label->height(), label->heightForWidth(label->width())) << qPrintable(label->text());
            else
                EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << qPrintable(label->text());
        }
    }
    apart(Form_SkyPlot->Scale->texts(), Form_SkyPlot->Scale->rect(), "the colour scale");
    apart(Form_SignalLevels->History->timeLabels(), Form_SignalLevels->History->rect(), "the time axis");
    int bars = 0;
    for (SignalBar* bar : Form_SignalLevels->Bars->bars()) {
        if (bar->isHidden())
            continue;
        ++bars;
        EXPECT_GE(bar->width(), bar->fontMetrics().horizontalAdvance(QStringLiteral("%1").arg(double(bar->look().level), 0, 'f', 1)));
    }
    EXPECT_GE(bars, 5);
    EXPECT_GE(Form_Scatter->Plot->width(), Form_Scatter->Plot->fontMetrics().horizontalAdvance(Form_Scatter->Plot->caption()));
}

// The views stay open beside the main window, which keeps the focus: the
// hint of a satellite or of a bar pops up all the same, naming the satellite
// with its figures.
TEST_F(ViewsTest, HintsOfSatellitesAndBarsPopUpInAViewThatIsNotActive)
{
    start();
    run(30);
    Form_Main->WindowSkyPlotClick();
    Form_Main->WindowSignalLevelsClick();
    run(1);
    Form_Main->show();
    Form_Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form_Main));
    QWidget* mark = nullptr;
    for (SatelliteMark* m : Form_SkyPlot->Plot->marks())
        if (!m->isHidden())
            mark = m;
    QWidget* bar = nullptr;
    for (SignalBar* b : Form_SignalLevels->Bars->bars())
        if (!b->isHidden())
            bar = b;
    ASSERT_TRUE(mark && bar);
    for (QWidget* item : {mark, bar}) {
        SCOPED_TRACE(qPrintable(item->objectName()));
        EXPECT_FALSE(item->window()->isActiveWindow());
        QTest::mouseMove(item, item->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([item] { return QToolTip::isVisible() && QToolTip::text() == item->toolTip(); }, 3000))
            << qPrintable(QToolTip::text());
        EXPECT_TRUE(item->toolTip().startsWith(QStringLiteral("PRN "))) << qPrintable(item->toolTip());
        QTest::mouseMove(Form_Main, Form_Main->rect().center());
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    }
}

} // namespace
