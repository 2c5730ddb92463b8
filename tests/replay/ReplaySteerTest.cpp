// Steering a replay in the whole program: speeds, restart and seeking, and a
// recording started late that replays on its own.

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <fstream>

#include "app/MainWindow.h"
#include "app/ReportDisplay.h"
#include "app/ReplaySession.h"
#include "link/BreakSequence.h"
#include "link/PortDriver.h"
#include "platform/Panel.h"
#include "record/Recording.h"
#include "replay/ReplayDevice.h"
#include "sim/SimulatedDevice.h"
#include "tests/replay/ReplayFixture.h"
#include "tests/replay/ReplayScreen.h"
#include "tests/replay/ReplayStream.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"
#include "tests/support/RecordFiles.h"

namespace {

// Every panel of every window: caption, colour and whether it is hidden;
// the status strip's own panels left out.
QMap<QString, QString> allPanels()
{
    QMap<QString, QString> panels;
    for (QWidget* form : QApplication::topLevelWidgets()) {
        for (Panel* panel : form->findChildren<Panel*>()) {
            if (panel->parentWidget() && panel->parentWidget()->objectName() == QStringLiteral("StatusStrip"))
                continue;
            panels.insert(form->objectName() + QLatin1Char('.') + panel->objectName(),
                          QStringLiteral("%1|%2|%3").arg(panel->caption()).arg(int(panel->color())).arg(panel->isHidden()));
        }
    }
    return panels;
}

double shownTow()
{
    return control<Panel>("Panel_TOW")->caption().toDouble();
}

class SteeredReplay : public ReplayFixture {
protected:
    QTemporaryDir dir;

    QString writeStream(const ReplayStream& s, const QString& name = QStringLiteral("steer.rnb"))
    {
        const QString path = dir.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(s.bytes.data()), std::streamsize(s.bytes.size()));
        return path;
    }
    // A position and a tracking report each second of the receiver's time.
    QString secondsOfFixes(int count, const QString& name = QStringLiteral("steer.rnb"))
    {
        ReplayStream s;
        s.gpsTime(5000);
        for (int i = 0; i < count; ++i)
            s.llaFix(5000 + i).other(60);
        return writeStream(s, name);
    }
    ReplayControls& controls() { return *programMainWindow()->replayControls(); }
    // The speed menu's items, top down.
    static QList<QAction*> speedItems() { return control<QMenu>("ReplaySpeedMenu")->actions(); }
    QString serialText() const { return control<Panel>("Panel_Serial")->caption(); }
};

TEST_F(SteeredReplay, EachSpeedPacesAsItSaysAndIsTheOneTicked)
{
    start(secondsOfFixes(400), 2); // as --speed 2
    run(1.8 + 5.0);
    auto ticked = [this] {
        std::vector<QString> names;
        for (QAction* a : speedItems())
            if (a->isChecked())
                names.push_back(a->objectName());
        return names;
    };
    EXPECT_EQ(ticked(), std::vector<QString>{QStringLiteral("ReplaySpeed2")});
    EXPECT_NEAR(shownTow(), 5010, 1);
    struct Row {
        int item;
        const char* name;
        double speed;
        const char* button;
    };
    const Row rows[] = {
        {0, "ReplaySpeedHalf", 0.5, "\u00d70.5"},
        {1, "ReplaySpeed1", 1, "\u00d71"},
        {3, "ReplaySpeed10", 10, "\u00d710"},
        {2, "ReplaySpeed2", 2, "\u00d72"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        speedItems()[row.item]->trigger();
        EXPECT_EQ(ticked(), std::vector<QString>{QLatin1String(row.name)});
        EXPECT_EQ(control<QToolButton>("Button_Speed")->text(), QString::fromUtf8(row.button));
        const double before = shownTow();
        run(8.0);
        EXPECT_NEAR(shownTow() - before, 8 * row.speed, 1.0);
    }
    // The ticked speed chosen again stays ticked.
    speedItems()[2]->trigger();
    EXPECT_EQ(ticked(), std::vector<QString>{QStringLiteral("ReplaySpeed2")});
    // As fast as it goes: the rest of the file in a few ticks.
    speedItems()[4]->trigger();
    EXPECT_EQ(ticked(), std::vector<QString>{QStringLiteral("ReplaySpeedFastest")});
    EXPECT_EQ(control<QToolButton>("Button_Speed")->text(), QStringLiteral("Fastest"));
    run(3.0);
    EXPECT_EQ(shownTow(), 5399);
    EXPECT_EQ(serialText().toStdString(), "Ended 100% steer.rnb");
}

// The windows as the program starts them, then the file's first reports,
// as at the first start.
TEST_F(SteeredReplay, RestartShowsTheFirstStateAgain)
{
    ReplayStream s;
    s.gpsTime(5000);
    // A satellite tracked for five seconds, then none: its row empties.
    for (int i = 0; i < 60; ++i) {
        s.llaFix(5000 + i);
        if (i < 5)
            s.packet(0x5C, PayloadBuilder().u8(7).u8(0x00).u8(0).u8(0).single(40).single(5000 + i).single(0.5).single(1.2).u8(0).u8(0).u8(0).u8(0).bytes);
    }
    start(writeStream(s), 1);
    const QMap<QString, QString> atStart = allPanels();
    run(1.8 + 0.8); // the first fix and the first tracking report in
    const QMap<QString, QString> first = allPanels();
    EXPECT_EQ(control<Panel>("Panel_SV1")->caption().toStdString(), "07");
    EXPECT_NE(first, atStart);
    run(20.0);
    EXPECT_EQ(control<Panel>("Panel_Week")->caption().toStdString(), "1403");
    EXPECT_EQ(control<Panel>("Panel_SV1")->caption().toStdString(), "");

    action("ReplayRestart")->trigger();
    EXPECT_EQ(allPanels(), atStart);
    EXPECT_EQ(serialText().toStdString(), "Replay 0% steer.rnb");
    EXPECT_EQ(control<QSlider>("Slider_Position")->value(), 0);
    run(0.8);
    EXPECT_EQ(allPanels(), first);
    run(3.0);
    EXPECT_NEAR(shownTow(), 5004, 1);
}

// The windows show what the decoder shows for the file up to the seam, and
// the link reads on from there: the packets after it are all dispatched,
// once each.
TEST_F(SteeredReplay, SeekingToTheMiddleShowsTheStateThere)
{
    for (const QString& file : keptRecordFiles()) {
        SCOPED_TRACE(file.toStdString());
        const std::vector<uint8_t> bytes = fileBytes(file);
        start(file, 1);
        run(3.0);
        control<QSlider>("Slider_Position")->setValue(500); // as a click on the slider's middle
        const uint64_t at = replay().delivered();
        EXPECT_LE(at, bytes.size() / 2);
        EXPECT_GT(at, bytes.size() / 2 - 200);
        const std::vector<uint8_t> before(bytes.begin(), bytes.begin() + long(at));
        const std::vector<uint8_t> after(bytes.begin() + long(at), bytes.end());
        // The seam splits no frame.
        std::vector<RecordedPacket> joined = packetsOf(before);
        const std::vector<RecordedPacket> rest = packetsOf(after);
        joined.insert(joined.end(), rest.begin(), rest.end());
        EXPECT_EQ(joined, packetsOf(bytes));

        const QString prefix = dir.filePath(QStringLiteral("prefix.rnb"));
        std::ofstream(prefix.toStdString(), std::ios::binary).write(reinterpret_cast<const char*>(before.data()), std::streamsize(before.size()));
        const QHash<QString, QString> expected = lastShownByDecoder(prefix);
        ASSERT_FALSE(expected.isEmpty());
        // The decoder has no clock, so it never ages a channel out; the seek
        // does, by the file's time. A row it emptied must be one whose
        // countdown ran out.
        static const QRegularExpression channelRow(
            QStringLiteral("^(?:Form_Track\\.Panel_TS|Panel_SV|Panel_AMU|Panel_AZ|Panel_EL)([1-8])$"));
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            const auto shown = onScreen(it.key());
            ASSERT_TRUE(shown) << it.key().toStdString();
            const QRegularExpressionMatch row = channelRow.match(it.key());
            if (row.hasMatch() && shown->isEmpty()) {
                EXPECT_EQ(programSession().reportState().channelAging.channelAge[std::size_t(row.captured(1).toInt() - 1)], 0)
                    << it.key().toStdString();
                continue;
            }
            EXPECT_EQ(shown->trimmed().toStdString(), it.value().trimmed().toStdString()) << it.key().toStdString();
        }
        EXPECT_TRUE(serialText().startsWith(QStringLiteral("Replay 49% ")) || serialText().startsWith(QStringLiteral("Replay 50% ")))
            << serialText().toStdString();

        // Recorded from the seam to the end: the rest of the file, packet for packet.
        // A name of its own: the dialog would ask before replacing the last one's.
        const QString record = dir.filePath(QFileInfo(file).completeBaseName() + QStringLiteral("-rest.rnb"));
        boxes.queueFileName(record);
        trigger("RecordDataOn");
        speedItems()[4]->trigger();
        runToEnd();
        programSession().recorder().close();
        EXPECT_EQ(readRecordFile(fileBytes(record)), rest);
        boxes.boxes.clear();
        TearDown();
    }
}

// Paused, a seek shows the state there and holds it; at the end the replay
// reads "Ended", and back from the end it is paused again.
TEST_F(SteeredReplay, SeekWhilePausedStaysPaused)
{
    start(secondsOfFixes(100, QStringLiteral("held.rnb")), 1);
    run(1.8 + 5.0);
    action("ReplayPause")->trigger();
    controls().seekTo(500);
    const double there = shownTow();
    EXPECT_NEAR(there, 5050, 1);
    const int percent = replay().percentDone();
    EXPECT_EQ(serialText().toStdString(), QStringLiteral("Paused %1% held.rnb").arg(percent).toStdString());
    run(10.0);
    EXPECT_EQ(shownTow(), there);
    EXPECT_TRUE(action("ReplayPause")->isChecked());
    EXPECT_EQ(control<QSlider>("Slider_Position")->value(), percent * 10 + replay().delivered() * 1000 / replay().size() % 10);

    controls().seekTo(1000);
    EXPECT_EQ(shownTow(), 5099);
    EXPECT_EQ(serialText().toStdString(), "Ended 100% held.rnb");
    EXPECT_FALSE(action("ReplayPause")->isEnabled());
    controls().seekTo(250);
    EXPECT_NEAR(shownTow(), 5025, 1);
    EXPECT_TRUE(serialText().startsWith(QStringLiteral("Paused "))) << serialText().toStdString();
    EXPECT_TRUE(action("ReplayPause")->isEnabled());

    // Resumed, it goes on from there at its pace.
    action("ReplayPause")->trigger();
    const double from = shownTow();
    run(3.0);
    EXPECT_NEAR(shownTow() - from, 3, 1);
    EXPECT_TRUE(serialText().startsWith(QStringLiteral("Replay "))) << serialText().toStdString();
}

// A file still being recorded grows under the replay: a place on the slider
// is a place in the file as it is when the slider is moved.
TEST_F(SteeredReplay, SeekingInAGrowingFileTakesItsSizeThen)
{
    ReplayStream s;
    s.gpsTime(5000);
    for (int i = 0; i < 400; ++i)
        s.llaFix(5000 + i).other(60);
    const std::size_t firstPart = std::size_t(s.ends[1 + 2 * 100 - 1]); // the time and 100 seconds
    const QString path = dir.filePath(QStringLiteral("growing.rnb"));
    std::ofstream(path.toStdString(), std::ios::binary).write(reinterpret_cast<const char*>(s.bytes.data()), std::streamsize(firstPart));
    start(path, 1);
    run(1.8 + 3.0);
    control<QSlider>("Slider_Position")->setValue(500); // sought once while it is small
    std::ofstream(path.toStdString(), std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(s.bytes.data() + firstPart), std::streamsize(s.bytes.size() - firstPart));

    for (const int perMille : {950, 300}) {
        SCOPED_TRACE(perMille);
        control<QSlider>("Slider_Position")->setValue(perMille);
        const uint64_t target = s.bytes.size() * uint64_t(perMille) / 1000;
        EXPECT_LE(replay().delivered(), target);
        EXPECT_GT(replay().delivered(), target - 200);
        EXPECT_NEAR(shownTow(), 5000 + 400 * perMille / 1000.0, 1.5);
        EXPECT_NEAR(control<QSlider>("Slider_Position")->value(), perMille, 3); // a frame is 2 to 3 per mille
    }
}

// A file started long after the program was replays with the date, week,
// datum, DGPS mode and versions shown, as the program showed them then.
TEST_F(SteeredReplay, ARecordingStartedLateStandsAlone)
{
    auto simClock = std::make_shared<VirtualSimClock>(gpsSecondsFromUtc(2026, 12, 15, 12, 0, 0, currentGpsUtcOffset));
    devices.makeDevice = [simClock](const std::string&) -> std::unique_ptr<SerialDevice> {
        ReceiverOptions options;
        options.place = defaultPlace();
        return makeSimulatedDevice(simClock, currentGpsUtcOffset, options);
    };
    createWindows({QStringLiteral("SIM")}, devices);
    programSession().setViewClock([simClock] { return simClock->now(); });
    VirtualTicks ticks;
    ticks.reset();
    auto live = [&](double seconds) {
        for (int i = 0; i < int(seconds / 0.2 + 0.5); ++i) {
            simClock->advance(0.2);
            ticks.step();
        }
    };
    live(120);
    const char* const panels[] = {"Panel_Week", "Panel_Date", "Panel_Datum", "Panel_DGPS", "Panel_Version"};
    std::map<std::string, QString> shownLive;
    for (const char* name : panels) {
        const QString text = mainWindow()->findChild<Panel*>(QLatin1String(name))->caption();
        EXPECT_NE(text, QStringLiteral("?")) << name;
        EXPECT_FALSE(text.isEmpty()) << name;
        shownLive[name] = text;
    }
    // Switched on, and then another file chosen while it is on.
    const QString files[] = {dir.filePath(QStringLiteral("late.rnb")), dir.filePath(QStringLiteral("later.rnb"))};
    boxes.queueFileName(files[0]);
    trigger("RecordDataOn");
    live(60);
    boxes.queueFileName(files[1]);
    trigger("RecordFile");
    live(3);
    trigger("RecordDataOff");
    resetProgramState();

    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        start(file, 0);
        runToEnd();
        for (const char* name : panels)
            EXPECT_EQ(mainWindow()->findChild<Panel*>(QLatin1String(name))->caption().toStdString(), shownLive[name].toStdString()) << name;
        TearDown();
    }
}

} // namespace
