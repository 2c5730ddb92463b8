#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/MainWindow.h"
#include "app/PollingTick.h"
#include "app/Startup.h"
#include "link/BreakSequence.h"
#include "link/PortDriver.h"
#include "link/PortWatch.h"
#include "platform/Panel.h"
#include "platform/QtSerialDevice.h"
#include "protocol/Framing.h"
#include "record/Recording.h"
#include "tests/record/RecordFrameReader.h"
#include "tests/support/AppFixture.h"
#include "tests/support/PseudoTerminal.h"

namespace {

std::vector<uint8_t> fileBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

size_t countOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

bool wrote(const std::vector<std::vector<uint8_t>>& writes, const std::vector<uint8_t>& frame)
{
    return std::find(writes.begin(), writes.end(), frame) != writes.end();
}

const std::vector<uint8_t> health = frame({0x46, 0x00, 0x00});
const std::vector<uint8_t> status = frame({0x4B, 0x5A, 0x00, 0x01});

// The device goes away in virtual time, on the test device: every tick is
// fired by hand.
class PulledDevice : public AppFixture {
protected:
    QTemporaryDir dir;
};

TEST_F(PulledDevice, SaysSoKeepsTheRecordWholeAndStartsAgainWhenItComesBack)
{
    start({QStringLiteral("/dev/ttyUSB0")});
    runBreakSequence();
    ASSERT_EQ(Form_Main->Panel_Serial->caption().toStdString(), "ttyUSB0 9600, 8-None-1");
    const QString record = dir.filePath(QStringLiteral("pulled.rnb"));
    boxes.queueFileName(record);
    Form_Main->RecordDataOnClick();
    ASSERT_EQ(linkFlags.recordingOn, 1);

    TestSerialDevice* first = device;
    first->queueRead(health);
    first->queueRead(status);
    // Half a frame is on its way when the adapter comes out.
    first->queueRead({0x10, 0x41, 0x44, 0x10});
    Form_Main->RNBXTimer();
    first->pull();
    failOpen = true; // gone from the system
    testing::internal::CaptureStderr();
    Form_Main->RNBXTimer();
    EXPECT_EQ(Form_Main->Panel_Serial->caption().toStdString(), "ttyUSB0 lost");
    EXPECT_EQ(first->events.back().kind, TestSerialDevice::Event::Close);
    EXPECT_TRUE(Form_Main->Timer_RNBX->isActive());

    // The program goes on: ticks, queries into nothing, quiet tries to reopen.
    for (int i = 0; i < 3 * reopenEveryTicks; ++i)
        Form_Main->RNBXTimer();
    Form_Main->InitializeColdClick(); // a command with no device: nothing happens
    EXPECT_EQ(Form_Main->Panel_Serial->caption().toStdString(), "ttyUSB0 lost");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Every frame dispatched before is in the file, which ends with a whole frame.
    EXPECT_EQ(readRecordFile(fileBytes(record)),
              (std::vector<RecordedPacket>{{0x46, {0x00, 0x00}}, {0x4B, {0x5A, 0x00, 0x01}}}));

    // Back: within a second it is reopened and the start-up sequence runs.
    failOpen = false;
    testing::internal::CaptureStderr();
    int ticks = 0;
    while (Form_Main->Timer_RNBX->isActive() && ticks < reopenEveryTicks) {
        Form_Main->RNBXTimer();
        ++ticks;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "skyvane32: /dev/ttyUSB0 is back; detecting its settings again\n");
    EXPECT_FALSE(Form_Main->Timer_RNBX->isActive());
    EXPECT_TRUE(Form_Main->TimerBreak->isActive());
    EXPECT_EQ(Form_Main->Panel_Serial->caption().toStdString(), "ttyUSB0 reopened");
    EXPECT_EQ(openedPath, "/dev/ttyUSB0");
    EXPECT_TRUE(device->isOpen());
    EXPECT_EQ(device->line, (LineSettings{9600, 8, Parity::None, StopBits::One}));

    // Break and detect as at the start. The receiver is silent: what the
    // polls read before the loss is not taken for an answer without settings.
    runBreakSequence();
    const auto& events = device->events;
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) { return e.kind == TestSerialDevice::Event::BreakOn; }));
    EXPECT_EQ(linkFlags.detectResult, 0);
    EXPECT_TRUE(wrote(device->writes(), frame({0xBC, 0x00, 0x07, 0x07, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00})));
    EXPECT_EQ(Form_Main->Panel_Serial->caption().toStdString(), "ttyUSB0 9600, 8-None-1");
    EXPECT_TRUE(Form_Main->ConfigureGPS->isEnabled());
    EXPECT_TRUE(Form_Main->Timer_RNBX->isActive());
    // The start-up queries go out again, and reports are recorded on.
    device->clearEvents();
    device->queueRead(health);
    Form_Main->RNBXTimer();
    EXPECT_TRUE(wrote(device->writes(), frame({0x62, 0x04})));
    EXPECT_EQ(readRecordFile(fileBytes(record))->size(), 3u);
}

// The real serial path: a pseudo-terminal reached by a link the test points
// at a new one when the device "comes back", as a system names an adapter by
// a stable link. Real timers, real time.
class PulledPseudoTerminal : public testing::Test {
protected:
    ScriptedDialogs boxes;
    QTemporaryDir dir;
    QString link;

    void SetUp() override
    {
        switchPause = std::chrono::milliseconds(0);
        makeDevice = [](const std::string& path) -> std::unique_ptr<SerialDevice> {
            return std::make_unique<QtSerialDevice>(QString::fromStdString(path));
        };
        link = dir.filePath(QStringLiteral("ttyPULL"));
    }
    void TearDown() override { resetProgramState(); }

    void pointLinkAt(const PseudoTerminal& pty)
    {
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(pty.slavePath(), link));
    }
    // Runs the event loop, timers and all, until `done` or `ms` passed.
    template <typename Done>
    bool waitUntil(Done done, int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    QString serialText() const { return Form_Main->Panel_Serial->caption(); }
};

TEST_F(PulledPseudoTerminal, LostThenReopenedWhenTheDeviceComesBack)
{
    PseudoTerminal first;
    ASSERT_TRUE(first.valid());
    pointLinkAt(first);
    createWindows({link});
    ASSERT_FALSE(linkStartFailed());
    ASSERT_TRUE(waitUntil([&] { return serialText() == QStringLiteral("ttyPULL 9600, 8-None-1"); }, 8000))
        << serialText().toStdString();
    const QString record = dir.filePath(QStringLiteral("pulled.rnb"));
    boxes.queueFileName(record);
    Form_Main->RecordDataOnClick();

    ASSERT_TRUE(first.writeMaster(health));
    ASSERT_TRUE(first.writeMaster(status));
    ASSERT_TRUE(first.writeMaster({0x10, 0x41, 0x44}));
    ASSERT_TRUE(waitUntil([&] { return fileBytes(record).size() == health.size() + status.size(); }, 5000));

    testing::internal::CaptureStderr();
    first.closeMaster();
    const bool lost = waitUntil([&] { return serialText() == QStringLiteral("ttyPULL lost"); }, 10000);
    // A few seconds of the program running on without its device.
    QTest::qWait(1500);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(lost) << serialText().toStdString();
    EXPECT_EQ(countOf(said, "\n"), 1u) << said;
    EXPECT_EQ(countOf(said, "lost the serial device " + link.toStdString()), 1u) << said;
    EXPECT_EQ(readRecordFile(fileBytes(record)),
              (std::vector<RecordedPacket>{{0x46, {0x00, 0x00}}, {0x4B, {0x5A, 0x00, 0x01}}}));

    PseudoTerminal second;
    ASSERT_TRUE(second.valid());
    pointLinkAt(second);
    testing::internal::CaptureStderr();
    const bool reopened = waitUntil([&] { return serialText() == QStringLiteral("ttyPULL reopened"); }, 5000);
    const bool detected = waitUntil([&] { return serialText() == QStringLiteral("ttyPULL 9600, 8-None-1"); }, 8000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "skyvane32: " + link.toStdString() + " is back; detecting its settings again\n");
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(detected) << serialText().toStdString();
    // The settings go to the receiver's port 1 and the start-up queries follow.
    const std::vector<uint8_t> portConfig = frame({0xBC, 0x00, 0x07, 0x07, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00});
    const std::vector<uint8_t> dgpsQuery = frame({0x62, 0x04});
    std::vector<uint8_t> sent = second.readMaster(1, 100);
    const auto has = [&](const std::vector<uint8_t>& f) { return std::search(sent.begin(), sent.end(), f.begin(), f.end()) != sent.end(); };
    QDeadlineTimer deadline(5000);
    while (!(has(portConfig) && has(dgpsQuery)) && !deadline.hasExpired()) {
        const auto more = second.readMaster(1, 100);
        sent.insert(sent.end(), more.begin(), more.end());
    }
    EXPECT_TRUE(has(portConfig));
    EXPECT_TRUE(has(dgpsQuery));
    // And what the receiver sends is taken and recorded after the rest.
    ASSERT_TRUE(second.writeMaster(health));
    ASSERT_TRUE(waitUntil([&] { return readRecordFile(fileBytes(record)).value_or(std::vector<RecordedPacket>{}).size() == 3; }, 5000));
}

} // namespace
