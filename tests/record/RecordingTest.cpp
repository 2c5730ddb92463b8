// Recording in the program: the Record menu, the file it writes from the
// packets the polling tick dispatches, and what happens when writing fails.

#include <QProcess>
#include <QJsonObject>
#include <QJsonDocument>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "app/MainWindow.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "record/Recording.h"
#include "reports/StreamDecoder.h"
#include "tests/record/RecordFrameReader.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Box = ScriptedDialogs::Box;

Bytes bytesOf(const QString& name)
{
    QFile file(name);
    // A file that cannot be opened gives the same empty result as an empty one, so callers compare
    // with bytes they expect to be there.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    return Bytes(all.begin(), all.end());
}

Bytes framed(const RecordedPacket& p)
{
    Bytes packet{p.id};
    packet.insert(packet.end(), p.payload.begin(), p.payload.end());
    // Room for the worst case, every byte of the packet doubled, plus three for the leading DLE
    // and the closing DLE ETX. For health the packet is 3 bytes, the room 9 and the finished frame
    // 7.
    Bytes out(2 * packet.size() + 3);
    out.resize(static_cast<size_t>(encodeFrame(static_cast<int32_t>(packet.size()), packet.data(), out.data())));
    return out;
}

const Box unableToOpen{Box::Message, "Unable to open data record file.", "Error"};
const Box recordDialog{Box::SaveFileName, "RNBX Files (*.rnb)|*.rnb|All Files (*.*)|*.*", "", "", "record"};

// Starts the program afresh for each test with a scripted device and scripted dialogs, and a
// temporary folder for the record files. Tests queue the answers to dialogs before triggering the
// action that opens them, feed packets through receive, and then read the file back.
class Recording : public AppFixture {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        start();
    }

    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // The receiver sends these packets; one polling tick takes them in.
    void receive(const std::vector<RecordedPacket>& packets)
    {
        // Everything is queued before the first tick, so packets can share a read. The loop goes
        // on until the device is empty, which takes more ticks when maxReadChunk is small.
        for (const RecordedPacket& p : packets)
            device->queueRead(framed(p));
        while (device->bytesWaiting() > 0)
            tick();
    }

    // The session flag, the two menu entries and the panel's tip each show the recording state,
    // and they must agree after every change.
    void expectOff()
    {
        EXPECT_EQ(programSession().linkFlags().recordingOn, 0);
        EXPECT_FALSE(action("RecordDataOn")->isChecked());
        EXPECT_TRUE(action("RecordDataOff")->isChecked());
        EXPECT_EQ(control<Panel>("Panel_Record")->statusTip(), "Data Recording Off");
    }

    void expectOn()
    {
        EXPECT_EQ(programSession().linkFlags().recordingOn, 1);
        EXPECT_TRUE(action("RecordDataOn")->isChecked());
        EXPECT_FALSE(action("RecordDataOff")->isChecked());
        EXPECT_EQ(control<Panel>("Panel_Record")->statusTip(), "Data Recording On");
    }
};

// A payload with a DLE in it, which takes two bytes in the file, and one of a single byte.
// Together they make the 7 + 5 = 12 bytes expected further down.
const RecordedPacket health{0x46, {0x00, 0x10}};
const RecordedPacket datumShort{0x8F, {0x16}};

TEST_F(Recording, OnWithoutAFileAsksForOneAndCancelLeavesItOff)
{
    expectOff();
    action("RecordDataOn")->trigger();
    // No file name is queued, so the dialog counts as cancelled, and the failure to open is then
    // reported in a box of its own.
    EXPECT_EQ(boxes.boxes, (std::vector<Box>{recordDialog, unableToOpen}));
    expectOff();

    action("RecordFile")->trigger();
    // The second attempt adds the same pair again, dialog and message, so the last box has index
    // 3.
    EXPECT_EQ(boxes.boxes.size(), 4u);
    EXPECT_EQ(boxes.boxes[3], unableToOpen);
    expectOff();
}

TEST_F(Recording, FramesAsReceivedOffAndOnContinueTheSameFile)
{
    boxes.queueFileName(path("a.rnb"));
    action("RecordFile")->trigger();
    EXPECT_EQ(boxes.boxes, (std::vector<Box>{recordDialog}));
    expectOff(); // choosing a file does not switch recording on

    receive({health}); // not recording yet
    action("RecordDataOn")->trigger();
    expectOn();
    receive({health, datumShort});
    // The health packet received before recording was on is missing here: the file starts with the
    // second one, its payload DLE doubled.
    EXPECT_EQ(bytesOf(path("a.rnb")), (Bytes{0x10, 0x46, 0x00, 0x10, 0x10, 0x10, 0x03, 0x10, 0x8F, 0x16, 0x10, 0x03}));

    action("RecordDataOff")->trigger();
    expectOff();
    // Arrives while recording is off. Its payload differs from that of the next 0x82 packet, so
    // the file shows which of the two was kept.
    receive({{0x82, {0x02}}});
    action("RecordDataOn")->trigger();
    expectOn();
    receive({{0x82, {0x01}}});
    EXPECT_EQ(boxes.boxes.size(), 1u); // no second dialog
    EXPECT_EQ(readRecordFile(bytesOf(path("a.rnb"))),
              (std::vector<RecordedPacket>{health, datumShort, {0x82, {0x01}}}));
}

TEST_F(Recording, FileHoldsExactlyThePacketsDispatched)
{
    RecordedPacket selection{0x6D, {0xA4, 0x3F, 0x80, 0x00, 0x00}};
    // The 22 bytes added to the five above give a payload of 27. The one at i == 3 becomes 0x10,
    // so this longer packet also has a DLE to double.
    for (int i = 0; i < 12 + 10; ++i)
        selection.payload.push_back(static_cast<uint8_t>(i == 3 ? 0x10 : i));
    std::vector<RecordedPacket> sent = {
        {0x41, {0x48, 0x1C, 0x40, 0x00}},           // shorter than its layout
        {0x8F, std::vector<uint8_t>(56, 0x20)},    // recorded only, 56 bytes
        {0x99, {0x01, 0x02, 0x03}},                // an id no table lists
        {0x4C, {}},                                 // empty payload
        selection,                                  // ten satellites
        {0x5C, std::vector<uint8_t>(24, 0x10)},    // every byte a DLE
        {0x4A, {0x10, 0x03, 0x10, 0x10, 0x03}},    // DLE ETX inside the data
        health,
        datumShort,
    };
    device->maxReadChunk = 5; // frames split across reads
    boxes.queueFileName(path("all.rnb"));
    action("RecordDataOn")->trigger();
    receive(sent);
    programSession().recorder().close();

    EXPECT_EQ(readRecordFile(bytesOf(path("all.rnb"))), sent);

    // skyvane32-decode reads the same packets from it, in order, and nothing
    // else: no byte outside a frame, no frame cut short.
    QProcess decode;
    decode.start(QStringLiteral(SKYVANE_DECODE_TOOL), {QStringLiteral("--json"), path("all.rnb")});
    ASSERT_TRUE(decode.waitForFinished(10000));
    EXPECT_EQ(decode.exitCode(), 0);
    const QList<QByteArray> lines = decode.readAllStandardOutput().split('\n');
    ASSERT_EQ(lines.size(), qsizetype(sent.size() + 1)); // and the empty rest after the last newline
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const QJsonObject line = QJsonDocument::fromJson(lines[qsizetype(i)]).object();
        // The tool prints the id in hexadecimal. A line that is not a JSON object would give 0
        // here, which matches none of the ids sent.
        EXPECT_EQ(line.value("id").toString().toInt(nullptr, 16), sent[i].id) << i;
    }
    QProcess stats;
    stats.start(QStringLiteral(SKYVANE_DECODE_TOOL), {QStringLiteral("--stats"), path("all.rnb")});
    ASSERT_TRUE(stats.waitForFinished(10000));
    // The summary is read from standard error, unlike the packet lines above, which come on
    // standard output.
    const QString summary = QString::fromLatin1(stats.readAllStandardError());
    EXPECT_TRUE(summary.contains(QStringLiteral("packets: %1\n").arg(sent.size()))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("bytes outside frames: 0\n"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("frames cut short: 0\n"))) << summary.toStdString();
}

// A line that lost a frame's DLE and id: the rest of that frame, ended by
// DLE ETX, is no report. Shown, recorded and decoded alike: not at all.
TEST_F(Recording, AFrameWhoseStartWasLostIsNeitherShownNorRecorded)
{
    // The week is the two bytes after the first four of the payload: 0x07CF is 1999, and 0x07D0 in
    // the next frame is 2000. If the damaged frame were taken for a report, the panel would show
    // 2000.
    const Bytes week1999{0x10, 0x41, 0x42, 0xC8, 0x00, 0x00, 0x07, 0xCF, 0x41, 0x50, 0x00, 0x00, 0x10, 0x03};
    const Bytes week2000Lost{0x42, 0xC8, 0x00, 0x00, 0x07, 0xD0, 0x41, 0x50, 0x00, 0x00, 0x10, 0x03};
    Bytes line = week1999;
    line.insert(line.end(), week2000Lost.begin(), week2000Lost.end());

    boxes.queueFileName(path("lost.rnb"));
    action("RecordDataOn")->trigger();
    device->queueRead(line);
    tick();
    programSession().recorder().close();

    EXPECT_EQ(control<Panel>("Panel_Week")->caption(), "1999");
    EXPECT_EQ(bytesOf(path("lost.rnb")), week1999);
    std::vector<int> decoded;
    // The same bytes go through the stream decoder directly: it must hand over just the first
    // packet and count the remainder as one frame cut short.
    StreamDecoder decoder;
    decoder.feed(line.data(), line.size(), [&](uint64_t, int id, const uint8_t*, int) { decoded.push_back(id); });
    decoder.finish();
    EXPECT_EQ(decoded, std::vector<int>{0x41});
    EXPECT_EQ(decoder.stats().framesCutShort, 1u);
}

TEST_F(Recording, RefusingToReplaceTouchesNothing)
{
    QFile existing(path("keep.rnb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    boxes.queueFileName(path("keep.rnb"));
    // The answer to the question whether to replace the existing file. Refusing ends like a
    // cancelled dialog: the message appears and recording stays off.
    boxes.queueYesNo(false);

    action("RecordDataOn")->trigger();

    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[1].kind, Box::YesNo);
    EXPECT_TRUE(boxes.boxes[1].text.contains(QStringLiteral("keep.rnb"))) << boxes.boxes[1].text.toStdString();
    EXPECT_EQ(boxes.boxes[2], unableToOpen);
    EXPECT_EQ(bytesOf(path("keep.rnb")), (Bytes{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    expectOff();
}

TEST_F(Recording, AnotherFileClosesTheOldOneAndTakesTheFollowingFrames)
{
    boxes.queueFileName(path("first.rnb"));
    action("RecordDataOn")->trigger();
    receive({health});
    boxes.queueFileName(path("second.rnb"));
    // Recording is on already and stays on across the change, so the next packet goes to the new
    // file without another switch.
    action("RecordFile")->trigger();
    expectOn();
    receive({datumShort});

    EXPECT_EQ(readRecordFile(bytesOf(path("first.rnb"))), (std::vector<RecordedPacket>{health}));
    EXPECT_EQ(readRecordFile(bytesOf(path("second.rnb"))), (std::vector<RecordedPacket>{datumShort}));

    // The same name again starts that file afresh, as choosing a file always does.
    boxes.queueFileName(path("second.rnb"));
    // second.rnb exists by now, so the replace question comes and needs its yes. Afterwards the
    // file holds health alone, without the earlier datumShort.
    boxes.queueYesNo(true);
    action("RecordFile")->trigger();
    receive({health});
    EXPECT_EQ(readRecordFile(bytesOf(path("second.rnb"))), (std::vector<RecordedPacket>{health}));
}

TEST_F(Recording, WriteFailureSwitchesRecordingOffWithOneBox)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    boxes.queueFileName(QStringLiteral("/dev/full"));
    // /dev/full exists, so choosing it brings up the replace question too. Opening it works, and
    // the failure comes with the first frame written.
    boxes.queueYesNo(true);
    action("RecordDataOn")->trigger();
    expectOn();
    tick(); // the animation shows

    // The first packet's write fails and switches recording off, so the two behind it in the same
    // batch must not cause further failures or boxes.
    receive({health, datumShort, health});
    expectOff();
    EXPECT_FALSE(programSession().recorder().file().isOpen());
    // isVisibleTo asks whether an image would show if the panel did, so the answer does not depend
    // on the window being on the screen.
    for (QLabel* image : {control<QLabel>("Image_Record1"), control<QLabel>("Image_Record2"), control<QLabel>("Image_Record3")})
        EXPECT_FALSE(image->isVisibleTo(control<Panel>("Panel_Record")));

    // The box comes once the tick is over.
    const size_t before = boxes.boxes.size();
    QCoreApplication::processEvents();
    receive({health});
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.boxes.size(), before + 1);
    EXPECT_EQ(boxes.boxes.back(), (Box{Box::Message,
                                       "Unable to write data record file: No space left on device.\n"
                                       "Data recording has been switched off.",
                                       "Error"}));
}

TEST_F(Recording, AnimationRunsWhileOnAndStopsWhenOff)
{
    // Gives the three images as one string in order, x for shown and - for hidden, so "-x-" means
    // that just the second is visible.
    auto shown = [] {
        QString s;
        for (QLabel* image : {control<QLabel>("Image_Record1"), control<QLabel>("Image_Record2"), control<QLabel>("Image_Record3")})
            s += image->isVisibleTo(control<Panel>("Panel_Record")) ? QLatin1Char('x') : QLatin1Char('-');
        return s;
    };
    boxes.queueFileName(path("a.rnb"));
    action("RecordDataOn")->trigger();
    EXPECT_EQ(shown(), "---");
    QStringList seen;
    for (int i = 0; i < 7; ++i) {
        tick();
        seen << shown();
    }
    // Each image stays for two ticks, in the order second, third, first. A full round is six
    // ticks, and the seventh shows that it starts over.
    EXPECT_EQ(seen, QStringList({"-x-", "-x-", "--x", "--x", "x--", "x--", "-x-"}));

    const QString artifacts = QStringLiteral(SKYVANE_ARTIFACTS_DIR);
    ASSERT_TRUE(QDir().mkpath(artifacts));
    // The menu is not popped up in this test, so it is given its proper size before its picture is
    // taken.
    control<QMenu>("RecordData")->adjustSize();
    EXPECT_TRUE(control<QMenu>("RecordData")->grab().save(artifacts + QStringLiteral("/record-menu-on.png")));
    EXPECT_TRUE(control<QWidget>("StatusStrip")->grab().save(artifacts + QStringLiteral("/record-strip-on.png")));
    action("RecordDataOff")->trigger();
    EXPECT_EQ(shown(), "---");
}

TEST_F(Recording, ClosingTheProgramLeavesACompleteFile)
{
    boxes.queueFileName(path("a.rnb"));
    action("RecordDataOn")->trigger();
    receive({health, datumShort});
    device->queueRead({0x10, 0x46, 0x00}); // a frame still coming in is not recorded
    // Nothing has closed the file so far, so what is read below depends on the shutdown and not on
    // an earlier close.
    ASSERT_TRUE(programSession().recorder().file().isOpen());

    // The file goes with the session.
    destroyWindows();

    // The reader returns nothing if a partial frame follows the last whole one, so this comparison
    // also fails should the unfinished frame reach the file.
    EXPECT_EQ(readRecordFile(bytesOf(path("a.rnb"))), (std::vector<RecordedPacket>{health, datumShort}));
}

} // namespace
