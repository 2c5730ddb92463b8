// Window > Event Log: every kind of notice reaches the log with the system
// clock's time (a fake one), and every message box is logged.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include "almanac/AlmanacTransferJob.h"
#include "session/EventLog.h"
#include "app/EventLogWindow.h"
#include "app/MainWindow.h"
#include "app/PollingTick.h"
#include "config/FiltersWindow.h"
#include "config/InitialPositionWindow.h"
#include "config/IoOptionsWindow.h"
#include "config/ReceiverConfigWindow.h"
#include "link/PortWatch.h"
#include "link/SerialPortWindow.h"
#include "navigation/InitialTimeWindow.h"
#include "platform/Choices.h"
#include "platform/FakeSystemClock.h"
#include "platform/Panel.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"

// Stands in the global namespace, that of QString, because GoogleTest finds it by
// argument-dependent lookup; in the anonymous namespace below it would be passed over.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Two clocks run side by side and do not move each other: the fake system clock, set by at(),
// gives the time in front of a log line, and viewNow, read through viewClock, measures how long
// something lasted.
class EventLog : public AppFixture {
protected:
    FakeSystemClock clock;
    double viewNow = 1000.0;
    QTemporaryDir dir;

    void SetUp() override
    {
        AppFixture::SetUp();
        clock.time = {2026, 12, 15, 12, 0, 0, 0};
        setSystemClock(&clock);
        viewClock = [this] { return viewNow; };
    }

    void TearDown() override
    {
        AppFixture::TearDown();
        // The clock is a member and dies with the fixture, so the pointer is taken back, but only
        // after the base has closed down.
        setSystemClock(nullptr);
    }

    void at(int minute, int second)
    {
        clock.time.minute = minute;
        clock.time.second = second;
    }

    // Lines added by `action`, as the window shows them.
    std::vector<QString> linesOf(const std::function<void()>& action)
    {
        // The old count marks where the new lines begin. This works only below eventLogCapacity: a
        // full log drops a line for each one added, and its count stands still.
        const std::size_t before = programSession().eventLog().lines().size();
        action();
        std::vector<QString> added;
        for (std::size_t i = before; i < programSession().eventLog().lines().size(); ++i)
            added.push_back(eventLogText(programSession().eventLog().lines()[i]));
        return added;
    }

    // The bytes are queued first so that this tick can read them; no argument means a silent
    // receiver. Without its colons ::tick() would be this member calling itself.
    void tick(const std::vector<uint8_t>& received = {})
    {
        if (!received.empty())
            device->queueRead(received);
        ::tick();
    }
};

// The rows run in this order against one program and build on each other: the port must be open
// before it is lost, recording on before it goes off, and the first fix is timed from the cold
// reset before it.
TEST_F(EventLog, EveryKindOfNoticeWithItsTime)
{
    start({QStringLiteral("/dev/ttyUSB0")});
    const QString record = dir.filePath(QStringLiteral("log.rnb"));
    // Differs from noFix in one byte, 0x44 against 0x01. The firstFix row needs both: noFix must
    // not end the wait after a reset, this one must.
    const std::vector<uint8_t> fix = frame({0x6D, 0x44, 0x40, 0, 0, 0, 0x3F, 0x80, 0, 0, 0x3F, 0xC0, 0, 0, 0x3F, 0x40, 0, 0});
    const std::vector<uint8_t> noFix = frame({0x6D, 0x01, 0x40, 0, 0, 0, 0x3F, 0x80, 0, 0, 0x3F, 0xC0, 0, 0, 0x3F, 0x40, 0, 0});
    const std::vector<uint8_t> health = frame({0x46, 0x00, 0x00});

    struct Row {
        const char* name;
        int minute, second;
        std::function<void()> action;
        std::vector<QString> lines; // without the date
    };
    // Durations come from viewNow, not from the row's time: 4 seconds without a report give 4 s,
    // and 6 more before the next one give 10 s in reportsBack. In firstFix 41.5 seconds are logged
    // as 41, the fraction dropped.
    const std::vector<Row> rows = {
        {"detected", 0, 1, [&] { runBreakSequence(); },
         {"12:00:01 UTC  Serial port 1 configuration sent: BC 00 07 07 03 00 00 00 02 02 00",
          "12:00:01 UTC  Port: ttyUSB0 9600, 8-None-1"}},
        {"recordingOn", 0, 2, [&] { boxes.queueFileName(record); trigger("RecordDataOn"); },
         {"12:00:02 UTC  Recording on: " + record}},
        {"silence", 0, 3, [&] { tick(health); viewNow += 4; tick(); },
         {"12:00:03 UTC  No reports from the receiver for 4 s"}},
        {"reportsBack", 0, 4, [&] { viewNow += 6; tick(health); }, {"12:00:04 UTC  Reports again after 10 s"}},
        {"lost", 1, 0, [&] { device->pull(); failOpen = true; tick(); }, {"12:01:00 UTC  Port: ttyUSB0 lost"}},
        {"back", 1, 5,
         [&] {
             // Opening must work again before the ticks that try it. The loop ends early once the
             // polling timer stops; the break sequence then detects the receiver anew, which gives
             // the same two lines as the first row.
             failOpen = false;
             for (int i = 0; i < reopenEveryTicks && pollingTimer()->isActive(); ++i)
                 tick();
             runBreakSequence();
         },
         {"12:01:05 UTC  Port: ttyUSB0 reopened",
          "12:01:05 UTC  Serial port 1 configuration sent: BC 00 07 07 03 00 00 00 02 02 00",
          "12:01:05 UTC  Port: ttyUSB0 9600, 8-None-1"}},
        {"box", 1, 59, [&] { control<QPushButton>("Button_Port1")->click(); },
         {"12:01:59 UTC  Box \"Serial Port Configuration\": Port 1 has no Baud Rate selected, so nothing was "
          "sent. Choose all four settings of port 1 first."}},
        {"setPort1", 2, 0,
         [&] {
             // Index 8 gives 08 08 in the bytes and 19200 in the port line; the detected 9600 had
             // 07 07. All four boxes are filled, as the row before shows that a missing choice
             // sends nothing.
             control<QComboBox>("ComboBox_BaudRate")->setCurrentIndex(8);
             control<QComboBox>("ComboBox_DataBits")->setCurrentIndex(0);
             control<QComboBox>("ComboBox_Parity")->setCurrentIndex(0);
             control<QComboBox>("ComboBox_StopBits")->setCurrentIndex(0);
             control<QPushButton>("Button_Port1")->click();
         },
         {"12:02:00 UTC  Serial port 1 configuration sent: BC 00 08 08 03 00 00 00 02 02 00",
          "12:02:00 UTC  Port: ttyUSB0 19200, 8-None-1"}},
        {"coldReset", 3, 0, [&] { boxes.queueYesNo(true); action("InitializeCold")->trigger(); },
         {"12:03:00 UTC  Cold reset sent: 1E 4B"}},
        {"firstFix", 3, 41, [&] { tick(noFix); viewNow += 41.5; tick(fix); },
         {"12:03:41 UTC  First fix after cold reset: 41 s"}},
        {"recordingOff", 4, 0, [&] { trigger("RecordDataOff"); }, {"12:04:00 UTC  Recording off"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        at(r.minute, r.second);
        std::vector<QString> expected;
        for (const QString& line : r.lines)
            expected.push_back(QStringLiteral("2026-12-15 ") + line);
        EXPECT_EQ(linesOf(r.action), expected);
    }
    // The window shows them all, one a line, and copies them whole.
    action("WindowEventLog")->trigger();
    EXPECT_TRUE(window("Form_EventLog")->isVisible());
    EXPECT_FALSE(window("Form_EventLog")->isModal());
    QStringList all;
    for (const EventLogLine& line : programSession().eventLog().lines())
        all << eventLogText(line);
    EXPECT_EQ(control<QPlainTextEdit>("Memo_EventLog")->toPlainText(), all.join(QLatin1Char('\n')));
    EXPECT_TRUE(control<QPlainTextEdit>("Memo_EventLog")->isReadOnly());
    control<QPushButton>("Button_CopyAll")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), all.join(QLatin1Char('\n')));
    child<QPushButton>(window("Form_EventLog"), "Button_Close")->click();
    EXPECT_FALSE(window("Form_EventLog")->isVisible());
}

// An empty list is a demand too: a declined reset, queries, and a command given while sending is
// off must leave no line. Only the texts are compared, so the clock stands still.
TEST_F(EventLog, EveryCommandThatChangesTheReceiverLeavesALineWithItsBytes)
{
    start({QStringLiteral("/dev/ttyUSB0")});
    runBreakSequence();
    // Queries the dialogs send as they are made leave none either.
    programSession().eventLog().clear();
    const QString almanac = dir.filePath(QStringLiteral("alm.dat"));
    {
        // The braces close the file, so its bytes are on disk before the almanacUpload row opens
        // it by name.
        QFile file(almanac);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("0000 8203 02aabb 83"));
    }
    // Nothing answers the upload, so with a bound of zero look() finds the wait over at once and
    // no real time passes.
    programMainWindow()->almanacTransfer().setReplyBound(std::chrono::milliseconds(0));
    // The mode is the position of the button in its group. In the position row 45 and -90 degrees
    // go out as floats in radians, about 0.7854 and -1.5708, and 100 meters as 42 C8 00 00. In
    // positionRefused 1e9 is a number but above 18000, so only the box is logged.
    auto pickPosition = [](int mode, const char* a, const char* b, const char* c) {
        control<RadioGroup>("RadioGroup_PosMode")->findChildren<QAbstractButton*>().at(mode)->click();
        control<QLineEdit>("Edit_Lat")->setText(QLatin1String(a));
        control<QLineEdit>("Edit_Lon")->setText(QLatin1String(b));
        control<QLineEdit>("Edit_Alt")->setText(QLatin1String(c));
        control<QPushButton>("Button_SetPos")->click();
    };

    struct Row {
        const char* name;
        std::function<void()> action;
        std::vector<QString> lines; // without their times
    };
    // The time row rests on the fake clock: 2026-12-15 is a Tuesday, so 12:00 is 60 hours or
    // 216000 seconds into the week, which is 48 52 F0 00 as a float, and 09 91 is GPS week 2449.
    // Another date in SetUp() means other bytes here.
    const std::vector<Row> rows = {
        {"coldReset", [&] { boxes.queueYesNo(true); action("InitializeCold")->trigger(); },
         {"Cold reset sent: 1E 4B"}},
        {"coldResetDeclined", [&] { boxes.queueYesNo(false); action("InitializeCold")->trigger(); }, {}},
        {"warmReset", [&] { boxes.queueYesNo(true); action("InitializeWarm")->trigger(); },
         {"Warm reset sent: 25"}},
        {"position", [&] { pickPosition(0, "45", "-90", "100"); },
         {"Approximate LLA position sent: 2B 3F 49 0F D0 BF C9 0F D0 42 C8 00 00"}},
        {"positionRefused", [&] { pickPosition(2, "45", "-90", "1e9"); },
         {"Box \"Skyvane32\": '1e9' is not a valid altitude: it must be -1000 to 18000 meters."}},
        {"time", [&] { control<QPushButton>("Button_SetTime")->click(); }, {"Initial time sent: 2E 48 52 F0 00 09 91"}},
        {"almanacUpload",
         [&] {
             // Queued before the command, because the file dialog takes its answer from the queue
             // while trigger() runs.
             boxes.queueFileName(almanac);
             action("InitializeUpload")->trigger();
             programMainWindow()->almanacTransfer().look(); // unanswered: the upload ends
         },
         {"Almanac block sent: 38 02 03 00 02 AA BB"}},
        {"receiverConfiguration",
         [&] {
             // The two entries show up in the line as floats: 12 as 41 40 00 00 and 8 as 41 00 00
             // 00.
             control<QLineEdit>("Edit_PMask")->setText(QStringLiteral("12"));
             control<QLineEdit>("Edit_PSwitch")->setText(QStringLiteral("8"));
             control<QPushButton>("Button_SetRcvr")->click();
         },
         {"Receiver configuration sent: BB 03 FF FF FF FF FF FF FF FF FF FF FF FF FF FF BC 8E FA 2D BF 80 00 00 41 40 "
          "00 00 41 00 00 00 FF FF FF FF FF FF FF FF FF"}},
        {"ioOptions",
         [&] {
             for (RadioGroup* g : {control<RadioGroup>("RadioGroup_Format"), control<RadioGroup>("RadioGroup_AltOut"),
                                   control<RadioGroup>("RadioGroup_Precision"), control<RadioGroup>("RadioGroup_AltIn"),
                                   control<RadioGroup>("RadioGroup_Velocity"), control<RadioGroup>("RadioGroup_Timing")})
                 g->setItemIndex(1);
             control<QPushButton>("Button_SetOptions")->click();
         },
         {"I/O options sent: 35 1E 02 01 00", "Datum sent: 8E 15 FF FF"}},
        {"filters",
         [&] {
             control<QCheckBox>("CheckBox_Dynamic")->setChecked(true);
             control<QCheckBox>("CheckBox_Static")->setChecked(false);
             control<QCheckBox>("CheckBox_Altitude")->setChecked(true);
             control<QPushButton>("Button_Set")->click();
         },
         {"Filters sent: 70 01 00 01 00"}},
        {"port2",
         [&] {
             // The byte after BC is 01 here and 00 in the port 1 lines above. No Port line
             // follows, since the program's own connection keeps its settings.
             control<QComboBox>("ComboBox_Port2Input")->setCurrentIndex(0);
             control<QComboBox>("ComboBox_Port2Output")->setCurrentIndex(0);
             control<QComboBox>("ComboBox_Port2BaudRate")->setCurrentIndex(8);
             control<QComboBox>("ComboBox_Port2DataBits")->setCurrentIndex(0);
             control<QComboBox>("ComboBox_Port2Parity")->setCurrentIndex(0);
             control<QComboBox>("ComboBox_Port2StopBits")->setCurrentIndex(0);
             control<QPushButton>("Button_Port2")->click();
         },
         {"Serial port 2 configuration sent: BC 01 08 08 03 00 00 00 00 00 00"}},
        {"queries",
         [&] {
             action("ConfigureSerial")->trigger();
             action("ConfigureFilters")->trigger();
             tick();
         },
         {}},
        {"whileSendingIsOff",
         [&] {
             // The question is answered with yes, yet nothing goes out: the log records commands
             // sent, not commands asked for. The flag is then set back.
             programSession().linkFlags().txEnabled = 0;
             boxes.queueYesNo(true);
             action("InitializeCold")->trigger();
             programSession().linkFlags().txEnabled = 1;
         },
         {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::size_t before = programSession().eventLog().lines().size();
        r.action();
        std::vector<QString> added;
        for (std::size_t i = before; i < programSession().eventLog().lines().size(); ++i)
            added.push_back(programSession().eventLog().lines()[i].text);
        EXPECT_EQ(added, r.lines);
    }
}

TEST_F(EventLog, EveryBoxIsLoggedWhoeverShowsIt)
{
    start({QStringLiteral("/dev/ttyUSB0")});
    at(5, 0);
    // A box from anywhere in the program, with a detail and several lines.
    dialogs().message(QStringLiteral("Could not initialize COM port."), QStringLiteral("Serial Port Error"),
                      QStringLiteral("COM9: No such file or directory"));
    dialogs().message(QStringLiteral("Unable to write data record file: disk full.\nData recording has been switched off."),
                      QStringLiteral("Error"));
    // Questions are not notices.
    dialogs().askYesNo(QStringLiteral("Really restart the receiver?"), QStringLiteral("Warm reset?"));
    // Nothing was logged before the first box, as no break sequence was run. An ASSERT, because
    // the next checks index both lines.
    ASSERT_EQ(programSession().eventLog().lines().size(), 2u);
    EXPECT_EQ(eventLogText(programSession().eventLog().lines()[0]),
              "2026-12-15 12:05:00 UTC  Box \"Serial Port Error\": Could not initialize COM port. "
              "(COM9: No such file or directory)");
    // The line break in the message becomes a space, so that a notice takes one line in the
    // window.
    EXPECT_EQ(eventLogText(programSession().eventLog().lines()[1]),
              "2026-12-15 12:05:00 UTC  Box \"Error\": Unable to write data record file: disk full. "
              "Data recording has been switched off.");
    EXPECT_EQ(boxes.boxes.size(), 3u) << "and shown as before";
}

TEST_F(EventLog, KeepsTheLastLines)
{
    start({QStringLiteral("/dev/ttyUSB0")});
    // With 10 lines too many, notices 0 to 9 fall out and notice 10 comes first. This fits only
    // because nothing is logged before the loop.
    for (int i = 0; i < eventLogCapacity + 10; ++i)
        programSession().eventLog().add(QStringLiteral("notice %1").arg(i));
    ASSERT_EQ(programSession().eventLog().lines().size(), std::size_t(eventLogCapacity));
    EXPECT_EQ(programSession().eventLog().lines().front().text, QStringLiteral("notice 10"));
    EXPECT_EQ(control<QPlainTextEdit>("Memo_EventLog")->document()->blockCount(), eventLogCapacity);
    // The line break after the 10 matters: without it notice 100 would pass as well.
    EXPECT_TRUE(control<QPlainTextEdit>("Memo_EventLog")->toPlainText().startsWith(QStringLiteral("2026-12-15 12:00:00 UTC  notice 10\n")));
}

// Lines wider than the window leave it at their start, where the times are,
// when it opens and as more come; the newest line is in view.
TEST_F(EventLog, OpensWithTheTimesInView)
{
    start({QStringLiteral("/dev/ttyUSB0")});
    for (int i = 0; i < 40; ++i)
        programSession().eventLog().add(QStringLiteral("notice %1 ").arg(i) + QString(200, QLatin1Char('x')));
    trigger("WindowEventLog");
    // The scroll bars have their final ranges only after the window is laid out, so the checks
    // wait until it is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window("Form_EventLog")));
    QPlainTextEdit* memo = control<QPlainTextEdit>("Memo_EventLog");
    ASSERT_GT(memo->horizontalScrollBar()->maximum(), 0) << "the lines are wider than the window";
    EXPECT_EQ(memo->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());
    programSession().eventLog().add(QStringLiteral("one more ") + QString(300, QLatin1Char('y')));
    QApplication::processEvents();
    EXPECT_EQ(memo->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());
    // Finds the line drawn at the lower left corner, 4 pixels above the edge, as a scroll bar at
    // its maximum does not tell which line is seen.
    EXPECT_TRUE(memo->cursorForPosition(QPoint(2, memo->viewport()->height() - 4)).block().text().startsWith(QStringLiteral("2026-12-15 12:00:00 UTC  one more")));
}

} // namespace
