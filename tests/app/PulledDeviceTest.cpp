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
#include "link/BreakSequence.h"
#include "link/PortDriver.h"
#include "link/PortWatch.h"
#include "platform/Panel.h"
#include "platform/QtSerialDevice.h"
#include "platform/SystemDeviceIdentity.h"
#include "protocol/Framing.h"
#include "record/Recording.h"
#include "tests/record/RecordFrameReader.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"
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
    ASSERT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "ttyUSB0 9600, 8-None-1");
    const QString record = dir.filePath(QStringLiteral("pulled.rnb"));
    boxes.queueFileName(record);
    trigger("RecordDataOn");
    ASSERT_EQ(programSession().linkFlags().recordingOn, 1);

    TestSerialDevice* first = device;
    first->queueRead(health);
    first->queueRead(status);
    // Half a frame is on its way when the adapter comes out.
    first->queueRead({0x10, 0x41, 0x44, 0x10});
    tick();
    first->pull();
    failOpen = true; // gone from the system
    testing::internal::CaptureStderr();
    tick();
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "ttyUSB0 lost");
    EXPECT_EQ(first->events.back().kind, TestSerialDevice::Event::Close);
    EXPECT_TRUE(pollingTimer()->isActive());

    // The program goes on: ticks, queries into nothing, quiet tries to reopen
    // once it has said what it waits for.
    for (int i = 0; i < 3 * reopenEveryTicks; ++i)
        tick();
    trigger("InitializeCold"); // a command with no device: nothing happens
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "ttyUSB0 lost");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "skyvane32: /dev/ttyUSB0 is opened again when the same device is back\n");
    // Every frame dispatched before is in the file, which ends with a whole frame.
    EXPECT_EQ(readRecordFile(fileBytes(record)),
              (std::vector<RecordedPacket>{{0x46, {0x00, 0x00}}, {0x4B, {0x5A, 0x00, 0x01}}}));

    // Back: within a second it is reopened and the start-up sequence runs.
    failOpen = false;
    testing::internal::CaptureStderr();
    int ticks = 0;
    while (pollingTimer()->isActive() && ticks < reopenEveryTicks) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "skyvane32: /dev/ttyUSB0 is back; detecting its settings again\n");
    EXPECT_FALSE(pollingTimer()->isActive());
    EXPECT_TRUE(breakTimer()->isActive());
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "ttyUSB0 reopened");
    EXPECT_EQ(openedPath, "/dev/ttyUSB0");
    EXPECT_TRUE(device->isOpen());
    EXPECT_EQ(device->line, (LineSettings{9600, 8, Parity::None, StopBits::One}));

    // Break and detect as at the start. The receiver is silent: what the
    // polls read before the loss is not taken for an answer without settings.
    runBreakSequence();
    const auto& events = device->events;
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& e) { return e.kind == TestSerialDevice::Event::BreakOn; }));
    EXPECT_EQ(programSession().linkFlags().detectResult, 0);
    EXPECT_TRUE(wrote(device->writes(), frame({0xBC, 0x00, 0x07, 0x07, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00})));
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "ttyUSB0 9600, 8-None-1");
    EXPECT_TRUE(action("ConfigureGPS")->isEnabled());
    EXPECT_TRUE(pollingTimer()->isActive());
    // The start-up queries go out again, and reports are recorded on.
    device->clearEvents();
    device->queueRead(health);
    tick();
    EXPECT_TRUE(wrote(device->writes(), frame({0x62, 0x04})));
    EXPECT_EQ(readRecordFile(fileBytes(record))->size(), 3u);
}

// Opened again only when the device back at the path is the one that went
// away, as far as the system tells; a pseudo-terminal never.
TEST_F(PulledDevice, ReopenedOnlyWhenTheSameDeviceIsBack)
{
    // Present, a pseudo-terminal or not, serial number, vendor, product.
    const DeviceIdentity adapter{true, false, "A1", 0x0403, 0x6001};
    const DeviceIdentity noNumbers{true, false, {}, 0, 0};
    const DeviceIdentity pseudoTerminal{true, true, {}, 0, 0};
    struct Row {
        const char* name;
        DeviceIdentity before, back;
        std::string said; // on standard error while it is looked at; empty: reopened
    };
    const std::string waits = "skyvane32: /dev/ttyUSB0 is opened again when the same device is back\n";
    const std::string back = waits + "skyvane32: /dev/ttyUSB0 is back; detecting its settings again\n";
    const Row rows[] = {
        {"the same adapter", adapter, adapter, ""},
        {"a port that tells no numbers, back", noNumbers, noNumbers, ""},
        {"another serial number", adapter, {true, false, "B2", 0x0403, 0x6001},
         waits + "skyvane32: /dev/ttyUSB0 is now another device (serial B2, vendor 0403, product 6001, not serial A1, "
         "vendor 0403, product 6001); it is not opened\n"},
        {"another product", adapter, {true, false, "A1", 0x0403, 0x6015},
         waits + "skyvane32: /dev/ttyUSB0 is now another device (serial A1, vendor 0403, product 6015, not serial A1, "
         "vendor 0403, product 6001); it is not opened\n"},
        {"an adapter where a port without numbers was", noNumbers, adapter,
         waits + "skyvane32: /dev/ttyUSB0 is now another device (serial A1, vendor 0403, product 6001, not no serial "
         "number, vendor or product); it is not opened\n"},
        {"a pseudo-terminal, whatever is there", pseudoTerminal, pseudoTerminal,
         "skyvane32: /dev/ttyUSB0 is a pseudo-terminal; its number may go to another program, so it is not "
         "reopened: nothing more is sent or received\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        deviceThere = row.before;
        start({QStringLiteral("/dev/ttyUSB0")});
        runBreakSequence();
        // Every device opened is made first.
        int made = 0;
        LinkDevices& opened = programLink().devices;
        opened.makeDevice = [&made, maker = opened.makeDevice](const std::string& path) {
            ++made;
            return maker(path);
        };
        device->pull();
        testing::internal::CaptureStderr();
        tick();
        ASSERT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "ttyUSB0 lost");

        // A few seconds with this at the path.
        deviceThere = row.back;
        for (int i = 0; i < 3 * reopenEveryTicks && made == 0; ++i)
            tick();
        const std::string said = testing::internal::GetCapturedStderr();
        const bool reopened = made > 0;
        EXPECT_EQ(reopened, row.said.empty());
        EXPECT_EQ(said, reopened ? back : row.said);
        if (reopened) {
            EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "ttyUSB0 reopened");
            EXPECT_TRUE(device->isOpen());
        } else {
            // Not even opened: an open alone purges it and sets its line.
            EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "ttyUSB0 lost");
            EXPECT_TRUE(pollingTimer()->isActive());

            // The one that went away comes back in place of the other.
            deviceThere = row.before;
            for (int i = 0; i < 2 * reopenEveryTicks && made == 0; ++i)
                tick();
            EXPECT_EQ(made, row.before.pseudoTerminal ? 0 : 1);
        }
        resetProgramState();
        SetUp();
    }
}

// The real serial path: a pseudo-terminal reached by a link the test points
// at a new one, as when its number goes to another program. Real timers,
// real time.
class PulledPseudoTerminal : public testing::Test {
protected:
    ScriptedDialogs boxes;
    QTemporaryDir dir;
    QString link;
    LinkDevices devices;

    void SetUp() override
    {
        devices.switchPause = std::chrono::milliseconds(0);
        devices.makeDevice = [](const std::string& path) -> std::unique_ptr<SerialDevice> {
            return std::make_unique<QtSerialDevice>(QString::fromStdString(path));
        };
        devices.lookUpDevice = systemDeviceIdentity;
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
    QString serialText() const { return control<Panel>("Panel_Serial")->caption(); }
};

// The number of a pseudo-terminal that went away goes to the next program
// that asks for one; that program must not get the start-up commands.
TEST_F(PulledPseudoTerminal, LostAndNeverReopenedByItsName)
{
    PseudoTerminal first;
    ASSERT_TRUE(first.valid());
    pointLinkAt(first);
    createWindows({link}, devices);
    ASSERT_FALSE(linkStartFailed());
    ASSERT_TRUE(waitUntil([&] { return serialText() == QStringLiteral("ttyPULL 9600, 8-None-1"); }, 8000))
        << serialText().toStdString();
    const QString record = dir.filePath(QStringLiteral("pulled.rnb"));
    boxes.queueFileName(record);
    trigger("RecordDataOn");

    ASSERT_TRUE(first.writeMaster(health));
    ASSERT_TRUE(first.writeMaster(status));
    ASSERT_TRUE(first.writeMaster({0x10, 0x41, 0x44}));
    ASSERT_TRUE(waitUntil([&] { return fileBytes(record).size() == health.size() + status.size(); }, 5000));

    testing::internal::CaptureStderr();
    first.closeMaster();
    const bool lost = waitUntil([&] { return serialText() == QStringLiteral("ttyPULL lost"); }, 10000);
    // Another program's pseudo-terminal where the link points, for a few
    // seconds of the program running on: several times the retry period.
    PseudoTerminal other;
    ASSERT_TRUE(other.valid());
    pointLinkAt(other);
    const std::vector<uint8_t> toOther = other.readMaster(1, 3000);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(lost) << serialText().toStdString();
    EXPECT_EQ(countOf(said, "\n"), 2u) << said;
    EXPECT_EQ(countOf(said, "lost the serial device " + link.toStdString()), 1u) << said;
    EXPECT_EQ(countOf(said, "skyvane32: " + link.toStdString()
                                + " is a pseudo-terminal; its number may go to another program, so it is not reopened: "
                                  "nothing more is sent or received\n"),
              1u)
        << said;
    EXPECT_EQ(countOf(said, "nothing more is sent or received"), 1u) << said;
    EXPECT_TRUE(toOther.empty()) << toOther.size() << " bytes reached the other program";
    EXPECT_EQ(serialText(), QStringLiteral("ttyPULL lost"));
    EXPECT_TRUE(pollingTimer()->isActive());
    EXPECT_EQ(readRecordFile(fileBytes(record)),
              (std::vector<RecordedPacket>{{0x46, {0x00, 0x00}}, {0x4B, {0x5A, 0x00, 0x01}}}));
}

} // namespace
