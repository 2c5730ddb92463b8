// The program sharing its received stream: on the virtual receiver while
// recording, with the status strip, the Share Stream dialog and the options.
#include "tests/support/Program.h"
#include "tests/support/SimulatedStart.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "app/MainWindow.h"
#include "app/RememberedSettings.h"
#include "app/ShareArguments.h"
#include "app/ShareWindow.h"
#include "app/StreamSharing.h"
#include "link/PortDriver.h"
#include "net/StreamShare.h"
#include "platform/Panel.h"
#include "protocol/Assembler.h"
#include "record/Recording.h"
#include "tests/record/RecordFrameReader.h"
#include "tests/support/TappedDevice.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// A client that keeps all it receives. It is filled only while the event loop runs, and its
// handler refers to the object itself, so it must stay at one address; groups of them are
// therefore held through unique_ptr.
struct Reader {
    QTcpSocket socket;
    QByteArray got;

    explicit Reader(uint16_t port)
    {
        // Connected before the connection is begun, so that no arriving data goes without a
        // handler.
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { got += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
};

// The packets a byte stream holds, through the program's own assembler.
std::vector<RecordedPacket> packetsOf(const QByteArray& bytes)
{
    std::vector<RecordedPacket> packets;
    // One assembler takes the whole stream, since a packet is recognised from the bytes before it.
    // Each finished packet is copied out at once, because the next one reuses the same payload
    // buffer. An unfinished packet at the end is left out.
    PacketAssembler a;
    for (const char c : bytes)
        if (assembleByte(a, uint8_t(c)))
            packets.push_back({uint8_t(a.packetId), std::vector<uint8_t>(a.payload, a.payload + a.packetLength)});
    return packets;
}

// A client that never reads, with a small receive buffer.
struct StalledClient {
    QTcpSocket socket;

    explicit StalledClient(uint16_t port)
    {
        // By default Qt goes on reading from the system into a buffer without limit, even if
        // nobody calls read(). A limit of one byte leaves the data waiting in the connection, as
        // with a client that has stopped.
        socket.setReadBufferSize(1);
        socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
};

// A port nobody listens on just now.
uint16_t freePort()
{
    QTcpServer probe;
    // Port 0 lets the system pick a free one. The probe closes as the function returns, so the
    // caller can then listen on that number itself.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The tap, and where each read ended in it.
class ReadsDevice : public TappedDevice {
public:
    using TappedDevice::TappedDevice;
    // Belongs to the fixture and must be set before the first read that returns bytes, as read()
    // uses it without checking.
    std::vector<size_t>* ends = nullptr;

    int read(uint8_t* buffer, int maxBytes) override
    {
        // The base class adds the bytes to the tap first, so the tap's size is where this read
        // ended. Reads of 5 and then 3 bytes give the ends 5 and 8; a read that returns nothing
        // leaves no entry.
        const int n = TappedDevice::read(buffer, maxBytes);
        if (n > 0)
            ends->push_back(tap->size());
        return n;
    }
};

class StreamShareProgram : public SimulatedStart {
protected:
    std::vector<uint8_t> read; // every byte the program read from the device
    std::vector<size_t> readEnds;

    void SetUp() override
    {
        // Must come first: it provides the device maker that is wrapped below.
        SimulatedStart::SetUp();
        // The previous maker is copied into the lambda before the new one replaces it. Calling
        // devices.makeDevice from inside instead would call this lambda again without end.
        devices.makeDevice = [this, inner = devices.makeDevice](const std::string& path) -> std::unique_ptr<SerialDevice> {
            auto device = std::make_unique<ReadsDevice>(inner(path));
            device->tap = &read;
            device->ends = &readEnds;
            return device;
        };
    }

    // Virtual time for the program, real time for the sockets between steps.
    void runWithClients(double seconds)
    {
        // The half rounds to the nearest whole step, so that a quotient slightly below a whole
        // number does not lose one: 20 seconds make 100 steps, and 0.2 makes one.
        for (int i = 0; i < int(seconds / 0.2 + 0.5); ++i) {
            run(0.2);
            QCoreApplication::processEvents();
        }
    }

    // Runs the program until `done`, for at most `seconds` of virtual time.
    bool runWithClientsUntil(const std::function<bool()>& done, double seconds)
    {
        // The condition is tested before each step, so nothing runs if it already holds. Ten
        // seconds allow at most 50 steps.
        for (int i = 0; i < int(seconds / 0.2 + 0.5) && !done(); ++i)
            runWithClients(0.2);
        return done();
    }
};

// Clients read exactly the bytes the program read, while another never
// reads, and the packets in them are those the record file holds. The first read is the break sequence's:
// the receiver's reply and whatever reports came with it, which the
// program reads past without assembling, and so never records; the share
// has them all the same.
TEST_F(StreamShareProgram, AClientReadsWhatTheProgramReadAndRecorded)
{
    TemporaryFolder folder;
    const auto recordPath = folder.path() / "shared.rnb";
    start();
    // Port 0 lets the system choose, so the actual number is read back from the share.
    ASSERT_TRUE(startSharing(*programMainWindow(), 0, false));
    const uint16_t port = programSession().streamShare()->port();
    StalledClient stalled(port);
    std::vector<std::unique_ptr<Reader>> others;
    for (int i = 0; i < 3; ++i)
        others.push_back(std::make_unique<Reader>(port));
    Reader& client = *others[0];
    // Waits for the three readers and the stalled client before any virtual time runs, so that all
    // of them are there from the first byte the program reads.
    ASSERT_TRUE(QTest::qWaitFor([] { return programSession().streamShare()->clientCount() == 4; }, 5000));
    // Queued before the action, which asks for a file name as soon as it is triggered.
    boxes.queueFileName(QString::fromStdString(recordPath.string()));
    trigger("RecordDataOn");
    ASSERT_EQ(programSession().linkFlags().recordingOn, 1);

    runWithClients(20);
    // Closing the recorder completes the file before it is read back below.
    programSession().recorder().close();
    ASSERT_GT(read.size(), 1000u);
    const QByteArray readBytes(reinterpret_cast<const char*>(read.data()), qsizetype(read.size()));
    for (auto& other : others) {
        // Only real time passes here. The program's clock stands still, so it reads nothing more
        // and the clients can catch up to a fixed length.
        ASSERT_TRUE(QTest::qWaitFor([&] { return other->got.size() >= readBytes.size(); }, 5000));
        EXPECT_TRUE(other->got == readBytes);
    }
    // The stalled client still counts: it was neither dropped nor allowed to hold up the others.
    EXPECT_EQ(programSession().streamShare()->clientCount(), 4);

    std::ifstream in(recordPath, std::ios::binary);
    const auto recorded = readRecordFile(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(recorded);
    ASSERT_GT(recorded->size(), 50u);
    // Guards the use of readEnds[0] and requires a stream that came in several reads.
    ASSERT_GT(readEnds.size(), 10u);
    // Splits the stream where the first read ended: if that were at 40, bytes 0 to 39 are the
    // break reply and the packets are assembled from byte 40 on.
    const QByteArray breakRead = client.got.first(qsizetype(readEnds[0]));
    EXPECT_TRUE(breakRead.contains("PR")) << "the first read holds the receiver's reply";
    EXPECT_EQ(packetsOf(client.got.sliced(qsizetype(readEnds[0]))), *recorded);
}

TEST_F(StreamShareProgram, ThePanelCountsTheClients)
{
    start();
    EXPECT_EQ(control<Panel>("Panel_Share")->caption(), QString());
    ASSERT_TRUE(startSharing(*programMainWindow(), 0, false));
    EXPECT_EQ(control<Panel>("Panel_Share")->caption(), QStringLiteral("Shared: 0 clients"));
    // Held by pointer so that it can be disconnected in the middle of the test.
    auto first = std::make_unique<Reader>(programSession().streamShare()->port());
    ASSERT_TRUE(QTest::qWaitFor([] { return control<Panel>("Panel_Share")->caption() == "Shared: 1 client"; }, 5000));
    Reader second(programSession().streamShare()->port());
    ASSERT_TRUE(QTest::qWaitFor([] { return control<Panel>("Panel_Share")->caption() == "Shared: 2 clients"; }, 5000));
    // A client that went is noticed when the stream next goes to it.
    first.reset();
    EXPECT_TRUE(runWithClientsUntil([] { return control<Panel>("Panel_Share")->caption() == "Shared: 1 client"; }, 10));
    stopSharing(*programMainWindow());
    EXPECT_EQ(control<Panel>("Panel_Share")->caption(), QString());
}

// Beyond 64 clients the share refuses, with a line on standard error for
// each, and the others read on.
TEST_F(StreamShareProgram, AClientBeyondTheLimitIsRefusedWithALineOnStandardError)
{
    start();
    ASSERT_TRUE(startSharing(*programMainWindow(), 0, false));
    const uint16_t port = programSession().streamShare()->port();
    std::vector<std::unique_ptr<Reader>> readers;
    for (int i = 0; i < StreamShare::clientLimit; ++i)
        readers.push_back(std::make_unique<Reader>(port));
    ASSERT_TRUE(QTest::qWaitFor([] { return control<Panel>("Panel_Share")->caption() == "Shared: 64 clients"; }, 5000));
    // Started only after the 64 clients are in, so that the captured text holds nothing but the
    // refusal.
    testing::internal::CaptureStderr();
    Reader refused(port);
    uint16_t refusedPort = 0;
    // The expected line names the client by its own port number, which the socket no longer gives
    // once disconnected, so it is noted while the connection stands.
    QObject::connect(&refused.socket, &QTcpSocket::connected, [&] { refusedPort = refused.socket.localPort(); });
    const bool closed =
        QTest::qWaitFor([&] { return refused.socket.state() == QAbstractSocket::UnconnectedState; }, 5000);
    // Fetched before the assertion on closed, which may leave the test; the capture would
    // otherwise stay active.
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(closed);
    EXPECT_EQ(said, QStringLiteral("skyvane32: share: 127.0.0.1:%1 refused: already 64 clients\n").arg(refusedPort).toStdString());
    EXPECT_EQ(control<Panel>("Panel_Share")->caption(), QStringLiteral("Shared: 64 clients"));
    // Emptied so that any bytes found afterwards must have arrived after the refusal.
    readers.front()->got.clear();
    runWithClients(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !readers.front()->got.isEmpty(); }, 5000));
}

// A port that is taken: a box says so, and the program goes on unshared.
TEST_F(StreamShareProgram, APortInUseIsSaidAndTheProgramGoesOn)
{
    // Holds the port until the test ends, so the share cannot get it.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    start();
    EXPECT_FALSE(startSharing(*programMainWindow(), holder.serverPort(), false));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Could not share the stream on port %1.").arg(holder.serverPort()));
    EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("Share Stream"));
    // The reason is the system's wording, so only its presence is checked.
    EXPECT_FALSE(boxes.boxes[0].detail.isEmpty());
    EXPECT_EQ(programSession().streamShare(), nullptr);
    EXPECT_EQ(control<Panel>("Panel_Share")->caption(), QString());
    // The receiver is still detected, so the failed share did not disturb the link.
    run(3);
    EXPECT_EQ(programSession().linkFlags().detectResult, 2);
}

TEST_F(StreamShareProgram, TheDialogStartsAndStopsAndSaysWhere)
{
    start();
    ASSERT_TRUE(control<QMenu>("ConfigureMenu")->actions().contains(action("ConfigureShare")));
    EXPECT_EQ(action("ConfigureShare")->text(), QStringLiteral("S&hare Stream..."));
    action("ConfigureShare")->trigger();
    ASSERT_TRUE(findWindow(QStringLiteral("Form_Share")));
    QWidget& w = *window("Form_Share");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(control<QLabel>("Label_Where")->text(), QStringLiteral("The stream is not shared."));
    EXPECT_FALSE(control<QPushButton>("Button_Stop")->isEnabled());
    // isVisibleTo() asks whether the label itself is hidden, relative to this window.
    EXPECT_FALSE(control<QLabel>("Label_Warning")->isVisibleTo(&w));
    control<QCheckBox>("CheckBox_AnyAddress")->setChecked(true);
    EXPECT_TRUE(control<QLabel>("Label_Warning")->isVisibleTo(&w));
    // Cleared again so that the share started below listens on the local address only, as the
    // address check expects.
    control<QCheckBox>("CheckBox_AnyAddress")->setChecked(false);

    // A definite number is needed here, since the same one must appear in the label and among the
    // remembered settings.
    const uint16_t port = freePort();
    control<QSpinBox>("SpinBox_Port")->setValue(port);
    control<QPushButton>("Button_Start")->click();
    ASSERT_NE(programSession().streamShare(), nullptr);
    EXPECT_EQ(programSession().streamShare()->address(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(control<QLabel>("Label_Where")->text(), QStringLiteral("The stream can be read at 127.0.0.1:%1.").arg(port));
    EXPECT_FALSE(control<QPushButton>("Button_Start")->isEnabled());
    EXPECT_EQ(rememberedSharePort(), port);
    EXPECT_EQ(control<Panel>("Panel_Share")->caption(), QStringLiteral("Shared: 0 clients"));

    control<QPushButton>("Button_Stop")->click();
    EXPECT_EQ(programSession().streamShare(), nullptr);
    EXPECT_EQ(control<QLabel>("Label_Where")->text(), QStringLiteral("The stream is not shared."));
    EXPECT_EQ(control<Panel>("Panel_Share")->caption(), QString());
}

TEST(ShareArguments, PortsAndTheirFaults)
{
    // For a row with a problem, only the return value and the message are compared; out,
    // requested, port and any are then unused.
    struct Row {
        const char* name;
        QStringList in;
        QStringList out; // what is left for the port
        bool requested;
        uint16_t port;
        bool any;
        QString problem;
    };
    const QString needs = QStringLiteral("--share needs a port from 1 to 65535, not '%1'");
    // The limits are tried from both sides: 1 and 65535 are accepted, 0 and 65536 refused. The
    // word after --share is always taken as its port, so "--share SIM" complains about SIM and
    // does not leave it as the device.
    const Row rows[] = {
        {"none", {"SIM"}, {"SIM"}, false, 0, false, {}},
        {"port", {"--share", "5017", "SIM"}, {"SIM"}, true, 5017, false, {}},
        {"port with =", {"COM2", "--share=1"}, {"COM2"}, true, 1, false, {}},
        {"any address", {"--share-any", "--share", "65535"}, {}, true, 65535, true, {}},
        {"missing port", {"SIM", "--share"}, {}, false, 0, false, needs.arg("")},
        {"empty port", {"--share=", "SIM"}, {}, false, 0, false, needs.arg("")},
        {"zero", {"--share", "0"}, {}, false, 0, false, needs.arg("0")},
        {"too high", {"--share", "65536"}, {}, false, 0, false, needs.arg("65536")},
        {"negative", {"--share", "-5"}, {}, false, 0, false, needs.arg("-5")},
        {"a port name", {"--share", "SIM"}, {}, false, 0, false, needs.arg("SIM")},
        {"any without a port", {"--share-any", "SIM"}, {}, false, 0, false,
         QStringLiteral("--share-any goes with --share PORT")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A copy, because the call removes the sharing options from the list it is given and
        // leaves the rest for the port: {"COM2", "--share=1"} becomes {"COM2"}.
        QStringList arguments = row.in;
        ShareRequest request;
        QString problem;
        EXPECT_EQ(takeShareArguments(arguments, request, problem), row.problem.isEmpty());
        EXPECT_EQ(problem, row.problem);
        if (!row.problem.isEmpty())
            continue;
        EXPECT_EQ(arguments, row.out);
        EXPECT_EQ(request.requested, row.requested);
        EXPECT_EQ(request.port, row.port);
        EXPECT_EQ(request.anyAddress, row.any);
    }
}

} // namespace
