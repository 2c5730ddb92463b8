// Satellite selection, tracking status, channel aging and versions through
// the dispatcher into the main, tracking and product windows.

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QTimer>

#include "app/PollingTick.h"
#include "tests/navigation/DisplayFixture.h"
#include "tests/navigation/PayloadBuilder.h"
#include "tests/support/Program.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Fixture that sends tracking and selection reports through the dispatcher, so the tests see what
// the windows and the session state make of them.
class TrackingDisplay : public DisplayTest {
protected:
    // A tracking report for `prn` on channel `channel`, the other fields fixed.
    void trackOn(uint8_t prn, int channel)
    {
        // The second byte carries the channel index in its upper five bits and the slot, here 0,
        // in the lower three. Four leading bytes, four singles and four trailing bytes make the 24
        // that a tracking report needs.
        dispatch(0x5C, PayloadBuilder()
                           .u8(prn).u8(uint8_t(channel << 3)).u8(1).u8(1)
                           .single(40.0).single(1000).single(0.5).single(1.0)
                           .u8(0).u8(1).u8(0).u8(0).bytes);
    }
    // A satellite selection of these PRNs, 3-D automatic.
    void select(std::initializer_list<uint8_t> prns)
    {
        PayloadBuilder p;
        // The shift binds tighter than the or, so ten PRNs give 0xA4. The count has four bits:
        // with 16 PRNs the cast would drop it to 0, so lists passed here should stay at 15 or
        // fewer.
        p.u8(uint8_t(prns.size() << 4 | 4)).single(2).single(1).single(1.5).single(0.75);
        for (uint8_t prn : prns)
            p.u8(prn);
        dispatch(0x6D, p.bytes);
    }
};

// PRN 7, slot 1 on channel index 2, acquired with ephemeris, 12.5 AMU,
// measured at 1234.5 s, elevation 0.5 rad, azimuth 3.0 rad, flags 0 1 0 0.
const Bytes prn7OnChannel3 = {0x07, 0x11, 0x01, 0x01, 0x41, 0x48, 0x00, 0x00, 0x44, 0x9A, 0x50, 0x00,
                              0x3F, 0x00, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};

TEST_F(TrackingDisplay, ReportFillsItsChannelsRowInBothWindows)
{
    // The snapshot is taken before the report so that the comparison below can find changes in
    // panels the test doesn't name.
    const auto before = screen();
    dispatch(0x5C, prn7OnChannel3);
    const QString line = QStringLiteral("  7  1   3    1   1    12.5    1234.5  28.6  171.9    0    1   0   0");
    // Guards the expected literal itself: a space lost while editing it would otherwise look like
    // a formatting failure.
    ASSERT_EQ(line.size(), 68);
    EXPECT_EQ(child<Panel>(track, "Panel_TS3")->caption(), line);
    EXPECT_EQ(child<Panel>(form, "Panel_SV3")->caption(), "07");
    EXPECT_EQ(child<Panel>(form, "Panel_AMU3")->caption(), " 12.5");
    EXPECT_EQ(child<Panel>(form, "Panel_AZ3")->caption(), "171.9");
    EXPECT_EQ(child<Panel>(form, "Panel_EL3")->caption(), " 28.6");
    EXPECT_EQ(child<Panel>(form, "Panel_SV3")->color(), clWindow);
    // Ages are indexed from 0 and the panels from 1, so channel index 2 belongs to the panels
    // ending in 3. A report loads the countdown with 5.
    EXPECT_EQ(programSession().reportState().channelAging.channelAge[2], 5);

    // Nothing else: every other row as it was.
    auto after = screen();
    // Walks the keys of the earlier snapshot, so an entry that appears just in the later one is
    // not counted.
    int changed = 0;
    for (const auto& [key, state] : before)
        changed += after[key] != state;
    EXPECT_EQ(changed, 6) << "Panel_TS3, Panel_SV3, Panel_AMU3, Panel_AZ3, Panel_EL3 and the Rx lamp";
}

TEST_F(TrackingDisplay, ChannelWithoutARowChangesNothing)
{
    // A valid report goes first so that the snapshot already contains the lamp's change and a
    // filled row; the rejected report must then leave no difference at all.
    dispatch(0x5C, prn7OnChannel3);
    const auto before = screen();
    Bytes report = prn7OnChannel3;
    // 0x40 >> 3 is 8, one past the last of the eight rows.
    report[1] = 0x40; // channel index 8
    dispatch(0x5C, report);
    EXPECT_EQ(screen(), before);
    // Channel index 2 keeps the 5 from the first report, and the rejected one starts no other
    // countdown.
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(programSession().reportState().channelAging.channelAge[std::size_t(c)], c == 2 ? 5 : 0);
}

TEST_F(TrackingDisplay, ShortReportsChangeNothing)
{
    // One valid report of each kind fills the panels first, so that a short one has something it
    // could wrongly overwrite.
    select({7});
    dispatch(0x5C, prn7OnChannel3);
    dispatch(0x45, {0x07, 0x02, 0x03, 0x0F, 0x62, 0x01, 0x05, 0x02, 0x0A, 0x61});
    const auto before = screen();
    const UsedSatellites usedBefore = programSession().reportState().usedSatellites;
    // 3 differs from the 5 that an accepted report loads, so a reload by the short tracking report
    // would show.
    programSession().reportState().channelAging.channelAge[2] = 3;

    struct Short {
        int id;
        int length;
    };
    // Each length is one byte below the minimum for its report: 24, 17 and 10.
    for (const Short s : {Short{0x5C, 23}, Short{0x6D, 16}, Short{0x45, 9}}) {
        SCOPED_TRACE(s.id);
        // Parentheses ask for that many copies of 0x11; braces would make a two-byte vector. Read
        // as a channel byte, 0x11 is index 2, so a short tracking report taken by mistake would
        // hit the row filled above.
        Bytes stale(s.length, 0x11);
        dispatch(s.id, stale);
        EXPECT_EQ(screen(), before);
        EXPECT_EQ(programSession().reportState().usedSatellites, usedBefore);
        // The 1 comes from the single PRN selected at the start; the filler's high nibble is also
        // 1, so the list and the mode text are what tell the two apart.
        EXPECT_EQ(programSession().reportState().selectedSvCount, 1);
        EXPECT_EQ(programSession().reportState().channelAging.channelAge[2], 3);
    }
}

TEST_F(TrackingDisplay, SelectionFillsModeDopsAndList)
{
    // Auto 3-D, 4 SV; PDOP 2.0, HDOP 1.0, VDOP 1.5, TDOP 0.75; PRNs 3 17 22 6.
    dispatch(0x6D, {0x44, 0x40, 0x00, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00, 0x3F, 0xC0, 0x00, 0x00,
                    0x3F, 0x40, 0x00, 0x00, 0x03, 0x11, 0x16, 0x06});
    EXPECT_EQ(child<Panel>(form, "Panel_RecMode")->caption(), "Auto (3-D)  4 SV");
    // Both windows use the same panel names, so the parent given to child() decides which panel is
    // meant.
    const std::pair<Panel*, Panel*> dops[] = {{child<Panel>(form, "Panel_PDOP"), child<Panel>(track, "Panel_PDOP")},
                                              {child<Panel>(form, "Panel_HDOP"), child<Panel>(track, "Panel_HDOP")},
                                              {child<Panel>(form, "Panel_VDOP"), child<Panel>(track, "Panel_VDOP")},
                                              {child<Panel>(form, "Panel_TDOP"), child<Panel>(track, "Panel_TDOP")}};
    const char* const texts[] = {"2.0", "1.0", "1.5", "0.8"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dops[i].first->caption(), texts[i]);
        EXPECT_EQ(dops[i].second->caption(), texts[i]);
    }
    EXPECT_EQ(child<Panel>(track, "Panel_SVSel")->caption(), "   3  17  22   6");
    EXPECT_EQ(programSession().reportState().usedSatellites, (UsedSatellites{3, 17, 22, 6, 0, 0, 0, 0}));
    EXPECT_EQ(programSession().reportState().selectedSvCount, 4);

    // Manual 2-D, 3 SV by the count, but the list ends with the payload.
    PayloadBuilder p;
    // 18 bytes in all, so one PRN follows the DOPs although the count nibble of 0x3B says 3.
    p.u8(0x3B).single(3).single(2).single(2).single(1).u8(9);
    dispatch(0x6D, p.bytes);
    EXPECT_EQ(child<Panel>(form, "Panel_RecMode")->caption(), "Manual (2-D)  3 SV");
    EXPECT_EQ(child<Panel>(track, "Panel_SVSel")->caption(), "   9");
    // The list is replaced as a whole: 17, 22 and 6 from the report before must not linger behind
    // the 9.
    EXPECT_EQ(programSession().reportState().usedSatellites, (UsedSatellites{9, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(programSession().reportState().selectedSvCount, 3);

    // No list at all.
    p.bytes.resize(17);
    // 17 bytes hold the mode and the DOPs, which is still a valid report. It empties the list
    // rather than being ignored.
    dispatch(0x6D, p.bytes);
    EXPECT_EQ(child<Panel>(track, "Panel_SVSel")->caption(), "");
    EXPECT_EQ(programSession().reportState().usedSatellites, UsedSatellites{});
}

TEST_F(TrackingDisplay, ListOfMoreThanEightKeepsEightAndShowsAll)
{
    select({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(child<Panel>(track, "Panel_SVSel")->caption(), "   1   2   3   4   5   6   7   8   9  10");
    // The session keeps eight slots, so 9 and 10 can be displayed but will not count as used when
    // their tracking reports arrive.
    EXPECT_EQ(programSession().reportState().usedSatellites, (UsedSatellites{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(programSession().reportState().selectedSvCount, 10);

    // A twelve-channel receiver's whole list is in view.
    select({32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21});
    // Measured in the panel's own font, since the width depends on it. Twelve entries of four
    // characters make a caption of 48.
    const QFontMetrics metrics(child<Panel>(track, "Panel_SVSel")->font());
    EXPECT_GE(child<Panel>(track, "Panel_SVSel")->contentsRect().width(), metrics.horizontalAdvance(child<Panel>(track, "Panel_SVSel")->caption()));
}

// The green marking changes only at each satellite's next tracking report.
TEST_F(TrackingDisplay, GreenMarkingFollowsTheFixAtTheNextTrackingReport)
{
    // The selection comes before the tracking reports because a row takes its colour from the list
    // in force when its report arrives.
    select({7, 12});
    dispatch(0x5C, prn7OnChannel3);
    trackOn(12, 0);
    trackOn(30, 5);
    EXPECT_EQ(child<Panel>(form, "Panel_SV3")->color(), clLime);
    EXPECT_EQ(child<Panel>(form, "Panel_SV1")->color(), clLime);
    // PRN 30 is tracked on channel index 5 but is not in the list, so its panel keeps the window
    // colour.
    EXPECT_EQ(child<Panel>(form, "Panel_SV6")->color(), clWindow);

    // The new list drops 7, keeps 12 and adds 30, which covers each kind of change a satellite can
    // go through.
    select({12, 30});
    EXPECT_EQ(child<Panel>(form, "Panel_SV3")->color(), clLime) << "not before its next report";
    EXPECT_EQ(child<Panel>(form, "Panel_SV6")->color(), clWindow) << "not before its next report";
    dispatch(0x5C, prn7OnChannel3);
    trackOn(30, 5);
    EXPECT_EQ(child<Panel>(form, "Panel_SV3")->color(), clWindow);
    EXPECT_EQ(child<Panel>(form, "Panel_SV6")->color(), clLime);
    // PRN 12 has sent no new report, but it is in both lists, so its old green is still right.
    EXPECT_EQ(child<Panel>(form, "Panel_SV1")->color(), clLime);
}

TEST_F(TrackingDisplay, PrnZeroIsNeverMarked)
{
    // The empty slots hold 0, so a plain search of the list would find PRN 0 there and mark it as
    // used.
    select({5}); // seven empty entries
    trackOn(0, 4);
    EXPECT_EQ(child<Panel>(form, "Panel_SV5")->caption(), "00");
    EXPECT_EQ(child<Panel>(form, "Panel_SV5")->color(), clWindow);
}

TEST_F(TrackingDisplay, SilentChannelIsBlankedOnTheFifthPass)
{
    // PRN 7 is put in the fix so that its panel starts green; the blanking must then reset the
    // colour as well as the captions.
    select({7});
    dispatch(0x5C, prn7OnChannel3);
    trackOn(12, 0);
    ASSERT_EQ(child<Panel>(form, "Panel_SV3")->color(), clLime);

    // The report loaded 5, and each pass takes one off: 4, 3, 2, 1. The row has to stay up through
    // all four.
    for (int pass = 1; pass <= 4; ++pass) {
        ageChannelRows(*programMainWindow());
        // Reloads the countdown of channel index 0 after the pass, so that channel never runs out
        // while the other one does.
        trackOn(12, 0); // channel 1 reports every second
        EXPECT_EQ(child<Panel>(form, "Panel_SV3")->caption(), "07") << "pass " << pass;
        EXPECT_FALSE(child<Panel>(track, "Panel_TS3")->caption().isEmpty()) << "pass " << pass;
    }
    // The fifth pass takes the countdown from 1 to 0, and reaching 0 is what clears the row.
    ageChannelRows(*programMainWindow());
    for (Panel* p : {child<Panel>(track, "Panel_TS3"), child<Panel>(form, "Panel_SV3"), child<Panel>(form, "Panel_AMU3"), child<Panel>(form, "Panel_AZ3"), child<Panel>(form, "Panel_EL3")})
        EXPECT_EQ(p->caption(), "") << p->objectName().toStdString();
    EXPECT_EQ(child<Panel>(form, "Panel_SV3")->color(), clWindow);
    EXPECT_EQ(programSession().reportState().channelAging.channelAge[2], 0);
    // The fix and the channel that keeps reporting are untouched.
    EXPECT_EQ(programSession().reportState().usedSatellites[0], 7);
    // Ageing acts on the channel rows alone; the selection list changes when another selection
    // report arrives.
    EXPECT_EQ(child<Panel>(track, "Panel_SVSel")->caption(), "   7");
    EXPECT_EQ(child<Panel>(form, "Panel_SV1")->caption(), "12");
    // Reloaded to 5 after the fourth pass, then lowered once by the fifth.
    EXPECT_EQ(programSession().reportState().channelAging.channelAge[0], 4);

    // An idle channel is not blanked again.
    child<Panel>(form, "Panel_SV3")->setCaption(QStringLiteral("x"));
    // The countdown already stands at 0, so the marker text must survive. Six passes are more than
    // a full countdown, which would also expose one that had started again.
    for (int pass = 0; pass < 6; ++pass)
        ageChannelRows(*programMainWindow());
    EXPECT_EQ(child<Panel>(form, "Panel_SV3")->caption(), "x");
}

// ---- versions -------------------------------------------------------------------

class VersionsDisplay : public TrackingDisplay {
protected:
    // Enables the configuration actions whatever state the base fixture leaves them in, so that a
    // test can tell greyed by the rule from never enabled.
    void SetUp() override
    {
        TrackingDisplay::SetUp();
        for (QAction* a : configurationItems())
            a->setEnabled(true);
    }
    std::vector<QAction*> configurationItems() const
    {
        return {action("ConfigureGPS"), action("ConfigureFilters"), action("ConfigureSerial")};
    }
    // Used negated to show that all the actions are greyed. A mixed state fails that check as well
    // as allEnabled(), so neither can hide a partly applied rule.
    bool anyEnabled() const
    {
        for (QAction* a : configurationItems())
            if (a->isEnabled())
                return true;
        return false;
    }
    // Counterpart of anyEnabled(), for the cases where the rule must not have touched a single
    // action.
    bool allEnabled() const
    {
        for (QAction* a : configurationItems())
            if (!a->isEnabled())
                return false;
        return true;
    }
};

TEST_F(VersionsDisplay, ShowsVersionsAndDates)
{
    // Any value but 1 lets the rule act, so staying at 2 shows that major version 7 did not set it
    // off.
    programSession().linkFlags().detectResult = 2;
    dispatch(0x45, {0x07, 0x02, 0x03, 0x0F, 0x62, 0x01, 0x05, 0x02, 0x0A, 0x61});
    EXPECT_EQ(child<Panel>(product, "Panel_NavVersion")->caption(), "7.2");
    EXPECT_EQ(child<Panel>(form, "Panel_Version")->caption(), "Ver 7.2");
    EXPECT_EQ(child<Panel>(product, "Panel_NavDate")->caption(), "3/15/98");
    EXPECT_EQ(child<Panel>(product, "Panel_SigVersion")->caption(), "1.5");
    EXPECT_EQ(child<Panel>(product, "Panel_SigDate")->caption(), "2/10/97");
    EXPECT_TRUE(allEnabled());
    EXPECT_EQ(programSession().linkFlags().detectResult, 2);
}

TEST_F(VersionsDisplay, EarlyFirmwareGreysConfigurationForGood)
{
    programSession().linkFlags().detectResult = 2;
    // Major 5 falls under the rule. The minor byte 0x0A is printed as a number of its own, giving
    // 5.10 and not 5.1.
    dispatch(0x45, {0x05, 0x0A, 0x08, 0x15, 0x5F, 0x05, 0x00, 0x07, 0x0B, 0x5F});
    EXPECT_EQ(child<Panel>(form, "Panel_Version")->caption(), "Ver 5.10");
    // The rule leaves 1 behind, the same value that keeps it from acting a second time.
    EXPECT_EQ(programSession().linkFlags().detectResult, 1);
    EXPECT_FALSE(anyEnabled());

    // A newer version arriving later rewrites the texts but does not undo the restriction.
    dispatch(0x45, {0x07, 0x02, 0x03, 0x0F, 0x62, 0x01, 0x05, 0x02, 0x0A, 0x61});
    EXPECT_EQ(child<Panel>(form, "Panel_Version")->caption(), "Ver 7.2");
    EXPECT_FALSE(anyEnabled()) << "nothing enables them again";
    EXPECT_EQ(programSession().linkFlags().detectResult, 1);
}

TEST_F(VersionsDisplay, RuleActsOnlyOnceWhenAlreadyRestricted)
{
    // Starting at 1 makes the same early report skip the rule, so the actions enabled in SetUp()
    // stay enabled.
    programSession().linkFlags().detectResult = 1;
    dispatch(0x45, {0x05, 0x0A, 0x08, 0x15, 0x5F, 0x05, 0x00, 0x07, 0x0B, 0x5F});
    EXPECT_EQ(child<Panel>(product, "Panel_NavVersion")->caption(), "5.10");
    EXPECT_TRUE(allEnabled()) << "only the panels change";
}

// ---- the two windows from the menu ------------------------------------------------

TEST_F(TrackingDisplay, TrackStatusOpensBesideTheMainWindow)
{
    // Checked first because triggering a disabled action does nothing, and the visibility check
    // below would then fail for a less obvious reason.
    ASSERT_TRUE(action("WindowTrack")->isEnabled());
    action("WindowTrack")->trigger();
    EXPECT_TRUE(track->isVisible());
    EXPECT_FALSE(track->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    track->close();
    EXPECT_TRUE(track->isHidden());
    // Still the same window object, so its panels can go on receiving reports while it is hidden.
    EXPECT_EQ(app->madeWindow(AppWindow::Track), track) << "closing only hides it";
}

TEST_F(TrackingDisplay, ProductInfoAsksForVersionsThenShowsModally)
{
    ASSERT_TRUE(action("WindowProductInfo")->isEnabled());
    // Drops earlier traffic, so that the bytes compared below are just those written on opening
    // the window.
    device->clearEvents();
    bool sawModal = false;
    std::vector<uint8_t> writtenWhileOpen;
    // The modal window holds trigger() in its own event loop. The checks therefore have to be
    // queued beforehand, and the timer fires once that loop is running.
    QTimer::singleShot(0, [&] {
        sawModal = QApplication::activeModalWidget() == product;
        writtenWhileOpen = device->written();
        // The answer arrives while the window is open.
        dispatch(0x45, {0x07, 0x02, 0x03, 0x0F, 0x62, 0x01, 0x05, 0x02, 0x0A, 0x61});
        // Ends the modal loop; without it trigger() would not return and the test would hang.
        product->close();
    });
    action("WindowProductInfo")->trigger();
    EXPECT_TRUE(sawModal);
    // The request has id 0x1F and no data: 10 opens the frame, and 10 03 closes it.
    EXPECT_EQ(writtenWhileOpen, (std::vector<uint8_t>{0x10, 0x1F, 0x10, 0x03}));
    EXPECT_EQ(child<Panel>(product, "Panel_NavVersion")->caption(), "7.2");
    EXPECT_TRUE(product->isHidden());
}

// The fixed-pitch line fits its row, and each heading sits over its field.
TEST_F(TrackingDisplay, TrackingLineFitsUnderItsHeadings)
{
    dispatch(0x5C, prn7OnChannel3);
    Panel* row = child<Panel>(track, "Panel_TS3");
    const QFontMetrics metrics(row->font());
    // Either the font asks for fixed pitch or the font Qt resolved it to has it. QFontInfo
    // describes the one really used, which may differ from the request.
    EXPECT_TRUE(row->font().fixedPitch() || QFontInfo(row->font()).fixedPitch());
    EXPECT_LE(metrics.horizontalAdvance(row->caption()), row->contentsRect().width() - row->indent());

    const int charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    // Left edge of the row's text in the window's coordinates, so that it can be compared with the
    // geometry of the headings.
    const int textLeft = row->mapTo(track, QPoint(row->contentsRect().left() + row->indent(), 0)).x();
    // Each number is the column where the right-aligned field ends, counted from the start of the
    // line: 3 for the PRN, 6 for the slot, up to 68 for the whole line.
    const std::pair<QLabel*, int> headings[] = {
        {child<QLabel>(track, "Label_SV"), 3},    {child<QLabel>(track, "Label_Slot"), 6},  {child<QLabel>(track, "Label_Chan"), 10}, {child<QLabel>(track, "Label_Acq"), 15},
        {child<QLabel>(track, "Label_Eph"), 19},  {child<QLabel>(track, "Label_AMU"), 27},  {child<QLabel>(track, "Label_Time"), 37}, {child<QLabel>(track, "Label_Elev"), 43},
        {child<QLabel>(track, "Label_Azim"), 50}, {child<QLabel>(track, "Label_Old"), 55},  {child<QLabel>(track, "Label_Intms"), 60}, {child<QLabel>(track, "Label_Data"), 64},
        {child<QLabel>(track, "Label_Dcol"), 68},
    };
    int previousRight = 0;
    for (const auto& [label, fieldEnd] : headings) {
        SCOPED_TRACE(label->text().toStdString());
        const QFontMetrics labelMetrics(label->font());
        const int textRight = label->geometry().right();
        const int textWidth = labelMetrics.horizontalAdvance(label->text());
        // Right edges are compared because the fields are right-aligned. The PRN heading, for
        // example, should end three character widths from the text's start, give or take one.
        EXPECT_NEAR(textRight, textLeft + fieldEnd * charWidth, charWidth);
        // Textual left edge, taking the heading as flush right in its label; it must lie beyond
        // the end of the heading before it.
        EXPECT_GT(textRight - textWidth, previousRight) << "headings overlap";
        EXPECT_LE(textWidth, label->width());
        previousRight = textRight;
    }
}

} // namespace
