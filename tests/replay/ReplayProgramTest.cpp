#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>

#include "app/MainWindow.h"
#include "app/PortDialog.h"
#include "app/ReplayArguments.h"
#include "app/ReplaySession.h"
#include "link/BreakSequence.h"
#include "link/PortDriver.h"
#include "navigation/TimeToPc.h"
#include "platform/Choices.h"
#include "platform/Panel.h"
#include "tracking/TrackWindow.h"
#include "views/SatelliteMark.h"
#include "views/ScatterWindow.h"
#include "views/SignalBars.h"
#include "views/SignalLevelsWindow.h"
#include "views/SkyPlot.h"
#include "views/SkyPlotWindow.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "replay/ReplayDevice.h"
#include "tests/record/RecordFrameReader.h"
#include "tests/replay/ReplayFixture.h"
#include "tests/replay/ReplayScreen.h"
#include "tests/replay/ReplayStream.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"
#include "tests/support/RecordFiles.h"

namespace {

class Replay : public ReplayFixture {
protected:
    QTemporaryDir dir;

    QString writeStream(const ReplayStream& s, const QString& name = QStringLiteral("replay.rnb"))
    {
        const QString path = dir.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(s.bytes.data()), std::streamsize(s.bytes.size()));
        return path;
    }
};

TEST_F(Replay, CapturesAtFullSpeedEndWithWhatTheDecoderShowsLast)
{
    for (const QString& file : keptRecordFiles()) {
        SCOPED_TRACE(file.toStdString());
        const QHash<QString, QString> expected = lastShownByDecoder(file);
        ASSERT_FALSE(expected.isEmpty());
        start(file, 0);
        // Recording the replay keeps every packet of the file: none is lost
        // to the start-up sequence.
        const QString record = dir.filePath(QFileInfo(file).baseName() + QStringLiteral("-again.rnb"));
        boxes.queueFileName(record);
        trigger("RecordDataOn");
        runToEnd();
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const auto shown = onScreen(it.key());
            ASSERT_TRUE(shown) << it.key().toStdString() << " is no control";
            // The decoder leaves out the blanks some formats put before a value.
            QString text = *shown;
            while (text.startsWith(QLatin1Char(' ')))
                text.remove(0, 1);
            EXPECT_EQ(text.toStdString(), it.value().toStdString()) << it.key().toStdString();
        }
        EXPECT_EQ(readRecordFile(fileBytes(record)), packetsOf(fileBytes(file)));
        // The name gives way in its middle where the panel is too narrow; the
        // pop-up hint has it whole.
        EXPECT_TRUE(control<Panel>("Panel_Serial")->caption().startsWith(QStringLiteral("Ended 100% ")))
            << control<Panel>("Panel_Serial")->caption().toStdString();
        EXPECT_LE(control<Panel>("Panel_Serial")->fontMetrics().horizontalAdvance(control<Panel>("Panel_Serial")->caption()),
                  control<Panel>("Panel_Serial")->contentsRect().width());
        EXPECT_EQ(control<Panel>("Panel_Serial")->toolTip(), file);
        for (const auto& box : boxes.boxes)
            EXPECT_EQ(box.kind, ScriptedDialogs::Box::SaveFileName) << box.text.toStdString();
        boxes.boxes.clear();
        TearDown();
    }
}

TEST_F(Replay, StartsLikeASilentReceiverAndSendsIntoNothing)
{
    ReplayStream s;
    for (int i = 0; i < 20; ++i)
        s.llaFix(5000 + i).other();
    start(writeStream(s), 1);
    run(3.0);
    // Break and detect found nobody: 9600-8-N-1.
    EXPECT_EQ(programSession().linkFlags().detectResult, 0);
    EXPECT_FALSE(breakTimer()->isActive());
    EXPECT_TRUE(pollingTimer()->isActive());
    // The replay began with the first poll, at 1.8 s: a second of it is in.
    EXPECT_TRUE(control<Panel>("Panel_Serial")->caption().startsWith(QStringLiteral("Replay ")))
        << control<Panel>("Panel_Serial")->caption().toStdString();
    EXPECT_EQ(control<Panel>("Panel_TOW")->caption().toStdString(), "5001.00");
    // The menu offers the pause.
    ASSERT_NE(programMainWindow()->replayControls(), nullptr);
    EXPECT_EQ(control<QMenu>("ReplayMenu")->title(), QStringLiteral("R&eplay"));
    EXPECT_TRUE(control<QMenuBar>("MainMenu_Main")->actions().contains(control<QMenu>("ReplayMenu")->menuAction()));
}

TEST_F(Replay, PacedByTheReceiversTimeTimesTheSpeed)
{
    ReplayStream s;
    for (int i = 0; i < 120; ++i)
        s.llaFix(446988 + i).other(60);
    const QString file = writeStream(s);
    for (int speed : {1, 4}) {
        SCOPED_TRACE(speed);
        start(file, speed);
        // The first poll, at 1.8 s, starts the replay. The first fix is due
        // after its line time, a few milliseconds in; fix k, k seconds later.
        run(1.8);
        run(10.2);
        EXPECT_EQ(control<Panel>("Panel_TOW")->caption().toStdString(), std::to_string(446988 + 10 * speed) + ".00");
        run(5.0);
        EXPECT_EQ(control<Panel>("Panel_TOW")->caption().toStdString(), std::to_string(446988 + 15 * speed) + ".00");
        const int percent = replay().percentDone();
        EXPECT_NEAR(percent, 100 * (15 * speed + 1) / 120, 1);
        EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(),
                  replayStatusText(QStringLiteral("replay.rnb"), percent, false, false).toStdString());
        TearDown();
    }
}

TEST_F(Replay, PauseByMenuAndKeyHoldsTheDisplays)
{
    ReplayStream s;
    for (int i = 0; i < 60; ++i)
        s.llaFix(1000 + i);
    start(writeStream(s, QStringLiteral("paused.rnb")), 1);
    run(7.0); // 5.2 s into the replay
    const QString before = control<Panel>("Panel_TOW")->caption();
    EXPECT_EQ(before.toStdString(), "1005.00");

    ReplayControls& controls = *programMainWindow()->replayControls();
    controls.ReplayPause->trigger();
    EXPECT_TRUE(controls.ReplayPause->isChecked());
    run(10.0);
    EXPECT_EQ(control<Panel>("Panel_TOW")->caption(), before);
    const int percent = replay().percentDone();
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), QStringLiteral("Paused %1% paused.rnb").arg(percent).toStdString());

    // Ctrl+P on the main window resumes where it stood.
    mainWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow()));
    mainWindow()->activateWindow();
    QTest::keyClick(mainWindow(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(controls.ReplayPause->isChecked());
    EXPECT_FALSE(replay().paused());
    run(3.0);
    EXPECT_EQ(control<Panel>("Panel_TOW")->caption().toStdString(), "1008.00");
    EXPECT_TRUE(control<Panel>("Panel_Serial")->caption().startsWith(QStringLiteral("Replay ")));
}

// Paused or ended, a replay is no silent receiver: the file's time stands, and
// with it channel aging and every age. The tracking window, the sky plot, the
// bars and the main window keep what the file showed last, neither emptied
// nor faded nor greyed.
TEST_F(Replay, PausedOrEndedEveryViewKeepsWhatItShowed)
{
    ReplayStream s;
    s.gpsTime(2000);
    // PRN 7 on channel 1 and PRN 12 on channel 2, both in the fix, each second.
    for (int i = 0; i < 12; ++i) {
        s.llaFix(2000 + i);
        s.packet(0x5C, PayloadBuilder().u8(7).u8(0x00).u8(1).u8(1).single(40).single(1999 + i).single(0.5).single(1.2).u8(0).u8(1).u8(0).u8(0).bytes);
        s.packet(0x5C, PayloadBuilder().u8(12).u8(0x08).u8(1).u8(1).single(33).single(1999 + i).single(0.9).single(3.5).u8(0).u8(1).u8(0).u8(0).bytes);
        s.packet(0x6D, PayloadBuilder().u8((2 << 4) | 4).single(2.5).single(1.5).single(2).single(1).u8(7).u8(12).bytes);
        s.packet(0x46, {0x00, 0x00});
    }
    const struct {
        const char* name;
        bool pause; // else the replay runs to its end
    } cases[] = {{"paused", true}, {"ended", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(writeStream(s, QStringLiteral("%1.rnb").arg(QLatin1String(c.name))), 1);
        trigger("WindowTrack");
        trigger("WindowSkyPlot");
        trigger("WindowSignalLevels");
        run(1.8 + 6.0);
        if (c.pause) {
            action("ReplayPause")->trigger();
        } else {
            run(8.0);
            ASSERT_TRUE(replay().finished());
            EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "Ended 100% ended.rnb");
            EXPECT_FALSE(action("ReplayPause")->isEnabled());
        }
        const QString tow = control<Panel>("Panel_TOW")->caption();
        run(20.0);

        EXPECT_EQ(control<Panel>("Panel_TOW")->caption(), tow);
        EXPECT_EQ(control<Panel>("Panel_DataAge")->caption(), QString());
        EXPECT_EQ(control<Panel>("Panel_SV1")->caption().toStdString(), "07");
        EXPECT_EQ(control<Panel>("Panel_SV2")->caption().toStdString(), "12");
        for (Panel* panel : {control<Panel>("Panel_SV1"), control<Panel>("Panel_AMU2"), control<Panel>("Panel_TOW"), control<Panel>("Panel_Health"),
                             child<Panel>(mainWindow(), "Panel_PDOP")})
            EXPECT_FALSE(panel->stale()) << panel->objectName().toStdString();
        for (int row = 0; row < 2; ++row) {
            EXPECT_FALSE(control<Panel>(QStringLiteral("Panel_TS%1").arg(row + 1))->caption().isEmpty()) << row;
            EXPECT_FALSE(control<Panel>(QStringLiteral("Panel_TS%1").arg(row + 1))->stale()) << row;
        }
        std::set<int> marks, bars;
        for (SatelliteMark* mark : control<SkyPlot>("SkyPlot")->marks())
            if (!mark->isHidden()) {
                marks.insert(mark->prn());
                EXPECT_FALSE(mark->stale()) << int(mark->prn());
                EXPECT_TRUE(mark->solid()) << int(mark->prn());
            }
        for (SignalBar* bar : control<SignalBars>("SignalBars")->bars())
            if (!bar->isHidden()) {
                bars.insert(bar->look().prn);
                EXPECT_FALSE(bar->look().stale) << int(bar->look().prn);
            }
        EXPECT_EQ(marks, (std::set<int>{7, 12}));
        EXPECT_EQ(bars, (std::set<int>{7, 12}));
        TearDown();
    }
}

TEST_F(Replay, PortDialogRowAsksForTheFile)
{
    ReplayStream s;
    s.gpsTime(5000);
    const QString file = writeStream(s, QStringLiteral("chosen.rnb"));
    createWindows({}, devices);
    auto* dialog = qobject_cast<QDialog*>(window("Form_Comm"));
    const QStringList items = child<RadioGroup>(dialog, "RadioGroup_Comm")->items();
    ASSERT_EQ(items.last(), QStringLiteral("Replay a record file..."));
    child<RadioGroup>(dialog, "RadioGroup_Comm")->setItemIndex(int(items.size()) - 1);

    // Cancelled: the dialog stays, nothing is opened.
    click("Button_Continue", dialog);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].kind, ScriptedDialogs::Box::FileName);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("RNBX Files (*.rnb)|*.rnb|All Files (*.*)|*.*"));
    EXPECT_EQ(boxes.boxes[0].dialog, QStringLiteral("replay"));
    EXPECT_EQ(programMainWindow()->replayControls(), nullptr);

    boxes.queueFileName(file);
    click("Button_Continue", dialog);
    ASSERT_NE(programMainWindow()->replayControls(), nullptr);
    ASSERT_NE(programMainWindow()->replayControls()->device(), nullptr);
    EXPECT_EQ(programMainWindow()->replayControls()->device()->file().filename(), "chosen.rnb");
    EXPECT_TRUE(breakTimer()->isActive());
    EXPECT_FALSE(linkStartFailed());
}

// A file that cannot be replayed is named in a box with the system's reason,
// and on standard error; the program opens no window (main ends it with
// status 255). A FIFO would block the open until a writer came, and a
// device may never end: both are refused before they are opened. Should one
// be opened after all, the alarm ends the test rather than let it hang.
TEST_F(Replay, AFileThatCannotBeReplayedIsNamedWithWhy)
{
    struct Row {
        const char* name;
        QString path;
        QString reason;
    };
    const QString fifo = dir.filePath(QStringLiteral("fifo.rnb"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const Row rows[] = {
        {"missing", dir.filePath(QStringLiteral("missing.rnb")), QStringLiteral("No such file or directory")},
        {"a folder", dir.path(), QStringLiteral("Is a directory")},
        {"a FIFO", fifo, QStringLiteral("Is a FIFO, not a regular file")},
        {"an endless device", QStringLiteral("/dev/zero"), QStringLiteral("Is a character device, not a regular file")},
    };
    ::alarm(20);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(useReplay(devices, row.path, 1, clock));
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text.toStdString(),
                  QStringLiteral("Could not open the record file \"%1\": %2.").arg(row.path, row.reason).toStdString());
        EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("Replay"));
        EXPECT_EQ(said, QStringLiteral("skyvane32: cannot open %1: %2\n").arg(row.path, row.reason).toStdString());
        EXPECT_FALSE(devices.makeDevice);
        boxes.boxes.clear();
    }

    // From the port dialog's row: the box, and the dialog stays for another
    // choice.
    createWindows({}, devices);
    auto* dialog = qobject_cast<QDialog*>(window("Form_Comm"));
    child<RadioGroup>(dialog, "RadioGroup_Comm")->setItemIndex(int(child<RadioGroup>(dialog, "RadioGroup_Comm")->items().size()) - 1);
    boxes.queueFileName(fifo);
    testing::internal::CaptureStderr();
    click("Button_Continue", dialog);
    testing::internal::GetCapturedStderr();
    ::alarm(0);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text.toStdString(),
              QStringLiteral("Could not open the record file \"%1\": Is a FIFO, not a regular file.").arg(fifo).toStdString());
    EXPECT_EQ(programMainWindow()->replayControls(), nullptr);
    EXPECT_FALSE(breakTimer()->isActive());
    EXPECT_FALSE(linkStartFailed());
    EXPECT_EQ(dialog->result(), 0);
}

// Files that hold no packet play to their end and say so there, once; noise
// makes frames of any id and length, shown as any received report.
TEST_F(Replay, AFileWithoutAPacketSaysSoAtItsEnd)
{
    struct Row {
        const char* name;
        std::vector<uint8_t> bytes;
        bool packets;
    };
    const std::string text = "This is not a record file.\n"; // no DLE, so no frame
    std::vector<uint8_t> noise(60000);
    uint32_t x = 0x2545F491u;
    for (uint8_t& b : noise) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b = uint8_t(x);
    }
    // A frame cut short: its start, and no end.
    std::vector<uint8_t> cut{0x10, 0x41, 0x43, 0x10};
    const Row rows[] = {
        {"empty", {}, false},
        {"text", {text.begin(), text.end()}, false},
        {"a frame cut short", cut, false},
        {"noise", noise, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromLatin1(row.name).replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral(".rnb");
        const QString file = dir.filePath(name);
        std::ofstream(file.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(row.bytes.data()), std::streamsize(row.bytes.size()));
        start(file, 0);
        if (!row.bytes.empty()) {
            run(1.6);
            EXPECT_TRUE(boxes.boxes.empty()) << "before the end";
        }
        runToEnd();
        run(0.2);
        EXPECT_TRUE(control<Panel>("Panel_Serial")->caption().startsWith(QStringLiteral("Ended 100% ")));
        if (row.packets) {
            EXPECT_TRUE(boxes.boxes.empty());
        } else {
            EXPECT_EQ(boxes.texts(), std::vector<QString>{QStringLiteral("The record file \"%1\" holds no packet: there was nothing to replay.").arg(name)});
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("Replay"));
            EXPECT_EQ(control<Panel>("Panel_TOW")->caption().toStdString(), "?");
            EXPECT_EQ(control<Lamp>("Shape_RxLED")->brushColor(), clGray);
        }
        run(10.0); // and the program runs on, without a second box
        EXPECT_LE(boxes.boxes.size(), 1u);
        boxes.boxes.clear();
        TearDown();
    }
}

// A replay has no receiver: the commands that would send to one are
// disabled, their menus too, and neither menu nor key starts them. The
// Record, Window and Help menus work as ever.
TEST_F(Replay, CommandsForAReceiverAreDisabled)
{
    ReplayStream s;
    for (int i = 0; i < 20; ++i)
        s.llaFix(5000 + i).other();
    start(writeStream(s), 1);
    run(3.0); // past the break sequence and the first reports
    for (QMenu* menu : {control<QMenu>("InitializeMenu"), control<QMenu>("ConfigureMenu"), control<QMenu>("ProfileMenu")}) {
        SCOPED_TRACE(menu->title().toStdString());
        EXPECT_FALSE(menu->menuAction()->isEnabled());
        for (QAction* command : menu->actions()) {
            if (command->isSeparator())
                continue;
            SCOPED_TRACE(command->objectName().toStdString());
            EXPECT_FALSE(command->isEnabled());
            // Should one start after all, its modal window is closed again.
            bool modal = false;
            QTimer::singleShot(0, [&] {
                if (QWidget* w = QApplication::activeModalWidget()) {
                    modal = true;
                    w->close();
                }
            });
            QSignalSpy triggered(command, &QAction::triggered);
            command->trigger();
            QApplication::processEvents();
            EXPECT_EQ(triggered.count(), 0);
            EXPECT_FALSE(modal);
        }
    }
    EXPECT_FALSE(programSession().timeToPcRequested());
    // Ctrl+K and Ctrl+R, the resets, ask nothing.
    QWidget* f = mainWindow();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->activateWindow();
    QTest::keyClick(f, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(f, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(boxes.boxes.empty());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_TRUE(w == f || !w->isVisible()) << w->objectName().toStdString();
    for (QMenu* menu : {control<QMenu>("RecordMenu"), control<QMenu>("WindowMenu"), control<QMenu>("HelpMenu")}) {
        EXPECT_TRUE(menu->menuAction()->isEnabled()) << menu->title().toStdString();
        for (QAction* command : menu->actions())
            EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
    }
    EXPECT_TRUE(action("ReplayPause")->isEnabled());
}

TEST(ReplayArguments, TakenOutAndTheFileGoesWhereThePortGoes)
{
    struct Row {
        const char* name;
        QStringList in;
        bool ok;
        QStringList out;
        double speed;
        QString problem;
    };
    const QString file = QFileInfo(QStringLiteral("r.rnb")).absoluteFilePath();
    const Row rows[] = {
        {"no replay", {QStringLiteral("COM3")}, true, {QStringLiteral("COM3")}, 1.0, {}},
        {"file", {QStringLiteral("--replay"), QStringLiteral("r.rnb")}, true, {file}, 1.0, {}},
        {"file and speed", {QStringLiteral("--speed"), QStringLiteral("2.5"), QStringLiteral("--replay=r.rnb")}, true, {file}, 2.5, {}},
        {"speed 0", {QStringLiteral("--replay"), QStringLiteral("r.rnb"), QStringLiteral("--speed=0")}, true, {file}, 0.0, {}},
        {"no file", {QStringLiteral("--replay")}, false, {}, 1.0, QStringLiteral("--replay needs the record file to play")},
        {"speed not a number", {QStringLiteral("--replay"), QStringLiteral("r.rnb"), QStringLiteral("--speed"), QStringLiteral("fast")}, false, {}, 1.0,
         QStringLiteral("--speed needs a number of 0 or more, not 'fast'")},
        {"speed below 0", {QStringLiteral("--replay"), QStringLiteral("r.rnb"), QStringLiteral("--speed=-1")}, false, {}, 1.0,
         QStringLiteral("--speed needs a number of 0 or more, not '-1'")},
        {"speed without a value", {QStringLiteral("--replay"), QStringLiteral("r.rnb"), QStringLiteral("--speed")}, false, {}, 1.0,
         QStringLiteral("--speed needs a number of 0 or more, not ''")},
        {"speed without replay", {QStringLiteral("--speed"), QStringLiteral("2")}, false, {}, 1.0, QStringLiteral("--speed goes with --replay FILE")},
        {"a port beside", {QStringLiteral("COM1"), QStringLiteral("--replay"), QStringLiteral("r.rnb")}, false, {}, 1.0,
         QStringLiteral("a replay takes no port: 'COM1'")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList arguments = row.in;
        ReplayRequest request;
        QString problem;
        ASSERT_EQ(takeReplayArguments(arguments, request, problem), row.ok);
        if (!row.ok) {
            EXPECT_EQ(problem, row.problem);
            continue;
        }
        EXPECT_EQ(arguments, row.out);
        EXPECT_EQ(request.speed, row.speed);
        EXPECT_EQ(request.requested, row.out != row.in);
    }
}

// What a file manager runs for a record file: "skyvane32 PATH".
TEST(ReplayArguments, ARegularFilesPathInPlaceOfThePortIsReplayed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("r.rnb"));
    for (const QString& name : {file, dir.filePath(QStringLiteral("SIM"))}) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Row {
        const char* name;
        QStringList in;
        bool replay;
        double speed;
        QString problem;
    };
    const Row rows[] = {
        {"record file", {file}, true, 1.0, {}},
        {"record file and speed", {file, QStringLiteral("--speed=10")}, true, 10.0, {}},
        {"a device is a port", {QStringLiteral("/dev/null")}, false, 1.0, {}},
        {"a folder is no record", {dir.path()}, false, 1.0, {}},
        {"a port name that a file in the folder has", {QStringLiteral("SIM")}, false, 1.0, {}},
        {"a port beside", {file, QStringLiteral("COM1")}, false, 1.0, QStringLiteral("a replay takes no port: 'COM1'")},
    };
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList arguments = row.in;
        ReplayRequest request;
        QString problem;
        EXPECT_EQ(takeReplayArguments(arguments, request, problem), row.problem.isEmpty());
        EXPECT_EQ(problem, row.problem);
        if (!row.problem.isEmpty())
            continue;
        EXPECT_EQ(request.requested, row.replay);
        EXPECT_EQ(request.speed, row.speed);
        EXPECT_EQ(arguments, QStringList{row.in.first()});
        if (row.replay) {
            EXPECT_EQ(request.file, file);
        }
    }
    QDir::setCurrent(before);
}

TEST(ReplayStatus, NamesTheFileAndHowFarItCame)
{
    EXPECT_EQ(replayStatusText(QStringLiteral("a.rnb"), 42, false, false), QStringLiteral("Replay 42% a.rnb"));
    EXPECT_EQ(replayStatusText(QStringLiteral("a.rnb"), 42, true, false), QStringLiteral("Paused 42% a.rnb"));
    EXPECT_EQ(replayStatusText(QStringLiteral("a.rnb"), 100, false, true), QStringLiteral("Ended 100% a.rnb"));
}

} // namespace

TEST_F(Replay, ViewsCountTheFilesOwnTime)
{
    // Two hours of fixes, one a second, replayed as fast as it goes: a few
    // seconds of the replay's clock.
    ReplayStream s;
    for (int i = 0; i < 7200; ++i)
        s.llaFix(5000 + i);
    start(writeStream(s), 0);
    trigger("WindowScatter");
    runToEnd();
    run(1);
    EXPECT_NEAR(programSession().viewSeconds(), 7199, 1.0);
    // The last hour of the file's time, ends included, not the whole file.
    EXPECT_EQ(control<QLabel>("Label_Count")->text().toStdString(), "3601 fixes in the last hour");
    // At its end the file's time stands: that is no silence of a receiver.
    run(5);
    EXPECT_EQ(control<Panel>("Panel_DataAge")->caption(), QString());
}
