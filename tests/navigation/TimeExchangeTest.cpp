// The PC clock and the receiver: the Time From PC dialog and its lamp, and
// "Down&load Time To PC" through the next 0x41, on the fake clock only.

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>

#include <limits>

#include "app/PollingTick.h"
#include "app/ReportDisplay.h"
#include "navigation/BuildDate.h"
#include "navigation/GpsCalendar.h"
#include "navigation/InitialTimeWindow.h"
#include "navigation/PcClock.h"
#include "navigation/TimeToPc.h"
#include "platform/Lamp.h"
#include "protocol/Codecs.h"
#include "tests/config/DialogFixture.h"
#include "tests/support/Program.h"

namespace {

// Each test plays both sides of the exchange: it feeds receiver packets in with dispatch(),
// presses the program's own controls, and then reads back the packets sent, the boxes shown and
// the clock sets recorded.
class TimeExchange : public DialogTest {
protected:
    // The cast result is dereferenced at once, so a window by this name that is not a QDialog
    // would crash the test rather than fail it.
    QDialog& d() { return *qobject_cast<QDialog*>(window("Form_InitialTime")); }

    // Builds the ten payload bytes of a 0x41, all big-endian: the time of week as a single in
    // bytes 0 to 3, the week in bytes 4 and 5, the offset as a single in bytes 6 to 9. Tests that
    // patch a payload rely on these positions.
    static Bytes gpsTime(uint16_t week, float timeOfWeek, float offset)
    {
        Bytes p(10);
        writeBE32(singlePattern(timeOfWeek), &p[0]);
        writeBE16(week, &p[4]);
        writeBE32(singlePattern(offset), &p[6]);
        return p;
    }

    // A 0x41 for a moment `days` after the build date, offset 18 s.
    static Bytes daysAfterBuild(int days, int secondOfDay)
    {
        // GPS time runs ahead of UTC by the offset, so the 18 s are added here and the program has
        // to take them off again. If day 30 after the build were GPS day 16827, second 3600 would
        // give 16827 * 86400 + 3618, which is week 2403 and time of week 522018.
        const double seconds = double(buildGpsDay() + days) * 86400 + secondOfDay + 18;
        const auto week = uint16_t(seconds / 604800);
        // A time of week in whole seconds stays below 604800 and so fits a float exactly. That is
        // why the tests can compare the clock to the very second.
        return gpsTime(week, float(seconds - week * 604800.0), 18.0f);
    }

    // The UTC moment to expect for a daysAfterBuild() payload with the same day. The milliseconds
    // are 0, because the clock is expected to be set to a whole second.
    static UtcTime utcDaysAfterBuild(int days, int hour, int minute, int second)
    {
        const CalendarDate date = gpsDayToDate(int32_t(buildGpsDay() + days));
        return {date.year, date.month, date.day, hour, minute, second, 0};
    }

    // The box as the user reads it: literal texts, so a changed caption shows.
    static std::vector<ScriptedDialogs::Box> cantSetTime(const char* caption)
    {
        // The fixed words are the text of the box, and the reason stands in its caption.
        return {{ScriptedDialogs::Box::Message, "Can't set time", caption}};
    }

    // The receiver's health says it is doing position fixes.
    void fixing() { dispatch(0x46, {0x00, 0x00}); }

    // Looks at the kind and the caption only, since the text changes with the times shown.
    // QuestionShowsBothTimesAndNoLeavesTheClock compares the full wording.
    static bool isQuestion(const ScriptedDialogs::Box& box)
    {
        return box.kind == ScriptedDialogs::Box::YesNo && box.caption == "Set PC clock?";
    }
};

// Captions, hints and geometry are compared literally, spelling included. The lamp's hint says
// "had" where the label's says "has", so the two cannot share one expected string.
TEST_F(TimeExchange, DialogAsWritten)
{
    EXPECT_EQ(d().windowTitle(), "Time From PC");
    EXPECT_EQ(d().size(), QSize(188, 55));
    EXPECT_EQ(d().font().pixelSize(), 10);
    EXPECT_EQ(d().statusTip(), "Set Initial Time: packets 2E, 4E.");
    EXPECT_EQ(control<Lamp>("Shape_TimeAccepted")->geometry(), QRect(13, 10, 7, 7));
    EXPECT_EQ(control<Lamp>("Shape_TimeAccepted")->brushColor(), clGray);
    EXPECT_EQ(control<Lamp>("Shape_TimeAccepted")->statusTip(),
              "When red, the receiver already had time from a sattelite and uses that time.");
    EXPECT_EQ(child<QLabel>(window("Form_InitialTime"), "Label4")->pos(), QPoint(26, 7));
    EXPECT_EQ(child<QLabel>(window("Form_InitialTime"), "Label4")->text(), "Time Accepted by Receiver");
    EXPECT_EQ(child<QLabel>(window("Form_InitialTime"), "Label4")->statusTip(), "When red, the receiver already has time from a sattelite and uses that time.");
    EXPECT_EQ(control<QPushButton>("Button_SetTime")->geometry(), QRect(15, 26, 66, 20));
    EXPECT_EQ(control<QPushButton>("Button_SetTime")->text(), "&Set Time");
    EXPECT_EQ(child<QPushButton>(window("Form_InitialTime"), "Button_Cancel")->geometry(), QRect(106, 26, 66, 20));
    EXPECT_EQ(child<QPushButton>(window("Form_InitialTime"), "Button_Cancel")->text(), "&Close");
}

TEST_F(TimeExchange, SetTimeSendsThePcsUtcAsGpsTime)
{
    // The half second must not reach the packet: 43200 as a single is 47 28 C0 00, while 43200.5
    // would end in 80. Week 947 is 03 B3. No leap second offset is added to the PC's UTC either.
    clock.time = {1998, 3, 1, 12, 0, 0, 500}; // week 947, time of week 43200
    control<QPushButton>("Button_SetTime")->click();
    // The first moment of GPS time, where both the week and the time of week are 0.
    clock.time = {1980, 1, 6, 0, 0, 0, 0};
    control<QPushButton>("Button_SetTime")->click();
    EXPECT_EQ(packets(), (std::vector<Bytes>{{0x2E, 0x47, 0x28, 0xC0, 0x00, 0x03, 0xB3},
                                             {0x2E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}));
    // This direction only sends; the PC's own clock is left alone.
    EXPECT_TRUE(clock.sets.empty());
}

TEST_F(TimeExchange, SetTimeSendsNothingWhileSendingIsOff)
{
    programSession().linkFlags().txEnabled = 0;
    control<QPushButton>("Button_SetTime")->click();
    EXPECT_TRUE(device->writes().empty());
}

// An upper-case Y turns the lamp lime and an N turns it red. An empty answer and a lower-case y
// both leave a red lamp red.
TEST_F(TimeExchange, LampShowsTheLastAnswerAndKeepsIt)
{
    // The second callback runs while the dialog is open modally, so the click and the answer both
    // happen inside the dialog's own loop.
    EXPECT_TRUE(whileModal(window("Form_InitialTime"), [&] { action("InitializeTime")->trigger(); }, [&] {
        control<QPushButton>("Button_SetTime")->click();
        dispatch(0x4E, {'Y'});
        EXPECT_EQ(control<Lamp>("Shape_TimeAccepted")->brushColor(), clLime);
    }));
    // Has to be an ASSERT, because the next line indexes the first packet.
    ASSERT_EQ(packets().size(), 1u);
    EXPECT_EQ(packets()[0][0], 0x2E);
    // Answers land while the dialog is closed too; opening it changes nothing.
    dispatch(0x4E, {'N'});
    EXPECT_EQ(control<Lamp>("Shape_TimeAccepted")->brushColor(), clRed);
    EXPECT_TRUE(whileModal(window("Form_InitialTime"), [&] { action("InitializeTime")->trigger(); },
                           [&] { EXPECT_EQ(control<Lamp>("Shape_TimeAccepted")->brushColor(), clRed); }));
    dispatch(0x4E, {}); // empty: ignored
    EXPECT_EQ(control<Lamp>("Shape_TimeAccepted")->brushColor(), clRed);
    dispatch(0x4E, {'y'});
    EXPECT_EQ(control<Lamp>("Shape_TimeAccepted")->brushColor(), clRed);
    dispatch(0x4E, {'Y'});
    EXPECT_EQ(control<Lamp>("Shape_TimeAccepted")->brushColor(), clLime);
}

TEST_F(TimeExchange, DownloadSetsTheClockFromTheNextTimeReportOnly)
{
    // Without a health report that says fixes are being made, the later time report would be
    // refused instead of leading to the question.
    fixing();
    dispatch(0x41, daysAfterBuild(30, 3600));
    EXPECT_TRUE(clock.sets.empty()) << "no request yet";
    EXPECT_TRUE(boxes.boxes.empty());

    // The menu action does two things: it sends the request packet 0x21 and raises the flag that
    // lets the next 0x41 set the clock.
    action("InitializeTimeToPC")->trigger();
    EXPECT_EQ(packets(), (std::vector<Bytes>{{0x21}}));
    EXPECT_TRUE(programSession().timeToPcRequested());
    // The answer must be queued before the dispatch, because the question opens and is answered
    // while the report is still being handled.
    boxes.queueYesNo(true);
    // 3600 + 61 is 3661 seconds into the day, which is 01:01:01 UTC.
    dispatch(0x41, daysAfterBuild(30, 3600 + 61));
    EXPECT_FALSE(programSession().timeToPcRequested());
    EXPECT_EQ(clock.sets, (std::vector<UtcTime>{utcDaysAfterBuild(30, 1, 1, 1)}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(isQuestion(boxes.boxes[0])) << "asked first, nothing else";
    // The same report still goes to the normal display. The expected week is the day count divided
    // by 7; the 18 s offset cannot push 01:01:01 into another day, so it plays no part.
    EXPECT_EQ(child<Panel>(form, "Panel_Week")->caption().toInt(), int(uint16_t((buildGpsDay() + 30) / 7)));

    // No answer is queued and no request is pending, so this report may only be displayed.
    dispatch(0x41, daysAfterBuild(31, 0));
    EXPECT_EQ(clock.sets.size(), 1u) << "the request was used up";
}

// A request stays pending through reports that carry no time, so one damaged packet does not cost
// the user the download.
TEST_F(TimeExchange, OnlyADecodedTimeReportUsesTheRequest)
{
    action("InitializeTimeToPC")->trigger();
    dispatch(0x41, {0x00, 0x01}); // too short to parse
    // This report also supplies the health that the successful setting further down depends on.
    dispatch(0x46, {0x00, 0x00}); // another report
    EXPECT_TRUE(programSession().timeToPcRequested());
    EXPECT_TRUE(clock.sets.empty());
    EXPECT_TRUE(boxes.boxes.empty());
    boxes.queueYesNo(true);
    dispatch(0x41, daysAfterBuild(2, 0));
    EXPECT_FALSE(programSession().timeToPcRequested());
    EXPECT_EQ(clock.sets, (std::vector<UtcTime>{utcDaysAfterBuild(2, 0, 0, 0)}));
}

// The flag does not depend on the request packet going out: a 0x41 that arrives by itself can
// still serve the request.
TEST_F(TimeExchange, DownloadRaisesTheRequestEvenWhileSendingIsOff)
{
    programSession().linkFlags().txEnabled = 0;
    action("InitializeTimeToPC")->trigger();
    EXPECT_TRUE(device->writes().empty());
    EXPECT_TRUE(programSession().timeToPcRequested());
}

TEST_F(TimeExchange, NoGpsTimeYetSaysSoAndUsesTheRequest)
{
    action("InitializeTimeToPC")->trigger();
    // No health report has come in, yet the box speaks of missing GPS time and not of missing
    // fixes. The check for a usable time therefore comes before the health check, and swapping
    // them would change what the user reads.
    dispatch(0x41, gpsTime(0, 0.0f, 0.0f));
    EXPECT_EQ(boxes.boxes, cantSetTime("GPS time is not available yet."));
    EXPECT_TRUE(clock.sets.empty());
    EXPECT_FALSE(programSession().timeToPcRequested());
}

// A clock that refuses is found out only after the user has said Yes, so two boxes appear: the
// question and then the failure. The fake still records the attempt in sets, which is why one
// entry is expected.
TEST_F(TimeExchange, RefusingClockSaysTimeSetFailure)
{
    clock.refuse = true;
    fixing();
    action("InitializeTimeToPC")->trigger();
    boxes.queueYesNo(true);
    dispatch(0x41, daysAfterBuild(1, 0));
    // Stops the test here if a box is missing, since both entries are indexed below.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_TRUE(isQuestion(boxes.boxes[0]));
    EXPECT_EQ(boxes.boxes[1], cantSetTime("Time set failure.")[0]);
    EXPECT_EQ(clock.sets.size(), 1u);
    EXPECT_FALSE(programSession().timeToPcRequested());
}

TEST_F(TimeExchange, DateBeforeTheBuildIsRefused)
{
    const UtcTime before = clock.time;
    fixing();
    // A receiver whose ten-bit week rolled over: its date lies 1024 weeks back.
    Bytes rolledOver = daysAfterBuild(30, 3600);
    // Only the week in bytes 4 and 5 changes. A week of 2403 would become 1379, which is 7168 days
    // earlier, while the time of week and the offset stay valid.
    writeBE16(readBE16(&rolledOver[4]) - 1024, &rolledOver[4]);
    // A refusal uses the request up as well, so the action has to be triggered anew before each
    // report in this test.
    action("InitializeTimeToPC")->trigger();
    dispatch(0x41, rolledOver);
    EXPECT_EQ(boxes.boxes, cantSetTime("The GPS date is earlier than this program's build date."));
    EXPECT_TRUE(clock.sets.empty());
    EXPECT_EQ(clock.time, before);
    EXPECT_FALSE(programSession().timeToPcRequested());

    // Week 1000 (1999) is such a date too, for a program built since.
    action("InitializeTimeToPC")->trigger();
    dispatch(0x41, gpsTime(1000, 100.0f, 12.0f));
    // The boxes add up over the test, so the count grows by one with each refusal.
    EXPECT_EQ(boxes.boxes.size(), 2u);
    EXPECT_TRUE(clock.sets.empty());

    // A receiver without time yet reports a time of week of -1: no date at all.
    action("InitializeTimeToPC")->trigger();
    dispatch(0x41, gpsTime(0, -1.0f, 0.0f));
    EXPECT_EQ(boxes.boxes.size(), 3u);
    EXPECT_TRUE(clock.sets.empty());
}

// Every refusal through the program: the box says why, nothing is asked and
// the clock stays as it was.
TEST_F(TimeExchange, RefusalsSayWhyAndLeaveTheClockAlone)
{
    const Bytes good = daysAfterBuild(30, 3600);
    Bytes rolledOver = good;
    writeBE16(readBE16(&rolledOver[4]) - 1024, &rolledOver[4]);
    // Changes nothing but the offset in bytes 6 to 9. The date stays 30 days after the build, so
    // an offset that is merely out of range gets past the date check.
    auto withOffset = [&](float offset) {
        Bytes p = good;
        writeBE32(singlePattern(offset), &p[6]);
        return p;
    };
    const char* const noFix = "The receiver is not doing position fixes.";
    const char* const early = "The GPS date is earlier than this program's build date.";
    const char* const badOffset = "The receiver's GPS-UTC offset is outside 10 to 40 seconds.";
    // One refusal: the health reports to send in order, the time report that follows them, and the
    // reason expected in the box.
    struct Row {
        const char* name;
        std::vector<Bytes> health; // 0x46 payloads before the time report
        Bytes time;
        const char* caption;
    };
    // The order of the checks shows in the captions. A missing time is named first, then missing
    // fixes, then an early date, then the offset. An offset that is not a number ends under the
    // date caption, not the offset one. In fixLostSince the later health report overrides the
    // earlier good one.
    const Row rows[] = {
        {"noGpsTime", {{0x00, 0x00}}, gpsTime(0, 0.0f, 0.0f), "GPS time is not available yet."},
        {"noHealthReportYet", {}, good, noFix},
        {"noGpsTimeInHealth", {{0x01, 0x00}}, good, noFix},
        {"noUsableSatellites", {{0x08, 0x00}}, good, noFix},
        {"onlyThreeSatellites", {{0x0B, 0x00}}, good, noFix},
        {"fixLostSince", {{0x00, 0x00}, {0x03, 0x00}}, good, noFix},
        {"rolledOverWeek", {{0x00, 0x00}}, rolledOver, early},
        {"offsetNotANumber", {{0x00, 0x00}}, withOffset(std::numeric_limits<float>::quiet_NaN()), early},
        {"offsetZero", {{0x00, 0x00}}, withOffset(0.0f), badOffset},
        {"offsetJustBelow", {{0x00, 0x00}}, withOffset(9.5f), badOffset},
        {"offsetJustAbove", {{0x00, 0x00}}, withOffset(40.5f), badOffset},
        {"offsetNegative", {{0x00, 0x00}}, withOffset(-18.0f), badOffset},
    };
    const UtcTime before = clock.time;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Forgets the health left by the row before. Otherwise noHealthReportYet would still see
        // the good report of the first row and would not be refused.
        programSession().reportState() = ReportState{};
        boxes.boxes.clear();
        action("InitializeTimeToPC")->trigger();
        for (const Bytes& health : r.health)
            dispatch(0x46, health);
        dispatch(0x41, r.time);
        // The whole list is compared, so a question opened before or after the message would fail
        // the row too.
        EXPECT_EQ(boxes.boxes, cantSetTime(r.caption));
        EXPECT_TRUE(clock.sets.empty());
        EXPECT_EQ(clock.time, before);
        EXPECT_FALSE(programSession().timeToPcRequested());
    }
}

TEST_F(TimeExchange, QuestionShowsBothTimesAndNoLeavesTheClock)
{
    fixing();
    clock.time = utcDaysAfterBuild(30, 0, 59, 50);
    // The clock stands at 00:59:50.400 and GPS time at 01:00:05, a true difference of 14.6 s. The
    // box is expected to say 15 s and to show the PC's time without its milliseconds.
    clock.time.millisecond = 400;
    const UtcTime before = clock.time;
    action("InitializeTimeToPC")->trigger();
    boxes.queueYesNo(false);
    dispatch(0x41, daysAfterBuild(30, 3605)); // 01:00:05 UTC
    // The first ten characters of utcText() are the date. Both times fall on the same day, so the
    // one argument fills both places marked %1.
    const QString day = QString::fromLatin1(utcText(before).data()).left(10);
    EXPECT_EQ(boxes.boxes, (std::vector<ScriptedDialogs::Box>{
                               {ScriptedDialogs::Box::YesNo,
                                QStringLiteral("Set the PC's clock to the receiver's time?\n\n"
                                               "GPS time as UTC: %1 01:00:05\n"
                                               "PC's clock (UTC): %1 00:59:50\n"
                                               "Difference: 15 s, the PC's clock is behind")
                                    .arg(day),
                                "Set PC clock?"}}));
    EXPECT_TRUE(clock.sets.empty());
    EXPECT_EQ(clock.time, before);
    EXPECT_FALSE(programSession().timeToPcRequested()) << "used up by the answer No";
}

TEST_F(TimeExchange, YesSetsTheSecondTheGpsTimeHasReachedMeanwhile)
{
    // The user reads the question for seven and a half seconds; the PC's
    // clock runs on meanwhile, and so does GPS time.
    struct SlowReader : ScriptedDialogs {
        FakeSystemClock* clock = nullptr;
        bool askYesNo(const QString& text, const QString& caption) override
        {
            clock->time.second += 7;
            // The milliseconds go from 600 to 1100 and are not carried into the seconds, so the
            // program has to work out the elapsed time from such a value: 17 s + 1100 ms less 10 s
            // + 600 ms is 7.5 s. Added to 01:00:05 that gives 01:00:12.5, and the clock is set to
            // second 12.
            clock->time.millisecond += 500;
            return ScriptedDialogs::askYesNo(text, caption);
        }
    } reader;
    // No call installs the reader. Constructing it is enough for the program's boxes to come here,
    // so the test reads reader.boxes and not the fixture's list.
    reader.clock = &clock;
    reader.queueYesNo(true);
    fixing();
    clock.time = utcDaysAfterBuild(30, 0, 0, 10);
    clock.time.millisecond = 600;
    action("InitializeTimeToPC")->trigger();
    dispatch(0x41, daysAfterBuild(30, 3605));
    ASSERT_EQ(reader.boxes.size(), 1u);
    EXPECT_TRUE(isQuestion(reader.boxes[0]));
    // 01:00:05 and 7.5 s.
    EXPECT_EQ(clock.sets, (std::vector<UtcTime>{utcDaysAfterBuild(30, 1, 0, 12)}));
}

TEST_F(TimeExchange, BoxOpensInsideTheTickWithoutANestedTick)
{
    // A tick that finds a 0x41 opens the box from inside pollPort; a tick the
    // box's own loop would run must return at once. The scripted box runs a
    // tick itself, as a real box's message loop would.
    struct TickingDialogs : ScriptedDialogs {
        // Starts at -1 so that a box that never opened cannot pass for a nested tick that wrote
        // nothing.
        int nestedWrites = -1;
        TestSerialDevice* device = nullptr;
        void showMessage(const QString& text, const QString& caption, const QString& detail) override
        {
            // The writes are counted around the nested tick alone, so whatever the outer tick has
            // sent before does not count.
            const size_t before = device->writes().size();
            tick();
            nestedWrites = int(device->writes().size() - before);
            ScriptedDialogs::showMessage(text, caption, detail);
        }
    } ticking;
    ticking.device = device;
    action("InitializeTimeToPC")->trigger();
    // Drops the 0x21 that the action has just sent.
    device->clearEvents();
    // A tick that ran would ask for the satellite selection.
    programSession().tick().pollSlot = 0;
    programSession().tick().startupCountdown = 0;
    // The report is queued on the device and not dispatched, because the box has to open from
    // within a real tick. Its ten zero bytes mean no GPS time yet, which leads straight to a
    // message box.
    device->queueRead(frame({0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    tick();
    EXPECT_EQ(ticking.nestedWrites, 0);
    EXPECT_EQ(ticking.boxes, cantSetTime("GPS time is not available yet."));
    EXPECT_FALSE(programSession().timeToPcRequested());
}

TEST_F(TimeExchange, HintsOfTheDialogsReachTheMainWindow)
{
    d().show();
    // Makes up the event a mouse would cause. The point (2, 2) lies inside even the 7 by 7 lamp,
    // and sendEvent() delivers at once, so the hint can be checked on the next line.
    auto enter = [](QWidget* w) {
        const QPointF inside(2, 2);
        QEnterEvent event(inside, w->mapTo(w->window(), inside), w->mapToGlobal(inside));
        QApplication::sendEvent(w, &event);
    };
    enter(control<Lamp>("Shape_TimeAccepted"));
    EXPECT_EQ(child<Panel>(form, "Panel_Hint")->caption(), "When red, the receiver already had time from a sattelite and uses that time.");
    enter(child<QLabel>(window("Form_InitialTime"), "Label4"));
    EXPECT_EQ(child<Panel>(form, "Panel_Hint")->caption(), "When red, the receiver already has time from a sattelite and uses that time.");
    // Another dialog's hints travel the same way.
    window("Form_GPS")->show();
    enter(control<QLabel>("Label_DGPSAge"));
    EXPECT_EQ(child<Panel>(form, "Panel_Hint")->caption(), "Maximum time to use a DGPS correction.");
    window("Form_GPS")->hide();
    d().hide();
}

TEST_F(TimeExchange, LaidOutWhole)
{
    // Turns the lamp lime first, so that the saved picture shows an accepted time.
    dispatch(0x4E, {'Y'});
    d().show();
    expectNothingClipped(d());
    saveArtifact(d(), QStringLiteral("time-from-pc-dialog.png"));
    d().hide();
}

} // namespace
