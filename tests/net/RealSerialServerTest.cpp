// The program through a real serial server: ser2net (Debian's package)
// between a loopback socket and skyvane32-sim on a pseudo-terminal, raw and
// with Telnet COM port control. Real time.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <string>
#include <vector>

#include "session/EventLog.h"
#include "app/MainWindow.h"
#include "link/BreakSequence.h"
#include "link/PortDriver.h"
#include "link/SerialPortWindow.h"
#include "net/NetworkDevice.h"
#include "platform/Panel.h"
#include "platform/ScriptedDialogs.h"
#include "tests/support/AppFixture.h"
#include "tests/support/NetworkWait.h"
#include "tests/support/Program.h"
#include "tests/support/ToolProcess.h"

namespace {

// A port the system just gave out and took back; ser2net gets it next.
uint16_t freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// Listening on 127.0.0.1:`port`, as the system tells, without connecting
// (a connection would open the serial device behind it).
bool listening(uint16_t port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 3 && fields[1] == local && fields[3] == "0A")
            return true;
    }
    return false;
}

class RealSerialServer : public testing::Test {
protected:
    ScriptedDialogs boxes;
    LinkDevices devices;

    void SetUp() override
    {
        if (std::string(SKYVANE_SER2NET).empty())
            GTEST_SKIP() << "ser2net is not installed (Debian: ser2net; ./test.sh installs it)";
        // The program's own pause around a switch: the pseudo-terminal
        // takes new settings at once, so bytes still on their way through
        // the server when they change would be read at the new ones.
        devices.switchPause = std::chrono::milliseconds(50);
        devices.makeDevice = [](const std::string& path) { return makeNetworkDevice(path); };
    }
    void TearDown() override { resetProgramState(); }

    // ser2net with `accepter` ("tcp" or "telnet(rfc2217)") on a free port in
    // front of the pseudo-terminal; the address to open.
    std::string serve(std::unique_ptr<ToolProcess>& server, const std::string& accepter, const std::string& pty)
    {
        const uint16_t port = freePort();
        const std::string portText = std::to_string(port);
        server = std::make_unique<ToolProcess>(
            SKYVANE_SER2NET,
            std::vector<std::string>{"-n", "-u", "-Y", "connection: &sim", "-Y",
                                     "  accepter: " + (accepter == "tcp" ? "" : accepter + ",") + "tcp,127.0.0.1," + portText, "-Y",
                                     "  connector: serialdev," + pty + ",9600n81,local"});
        EXPECT_TRUE(waitUntil([&] { return listening(port); }, 5000)) << "ser2net does not listen";
        return (accepter == "tcp" ? "tcp://127.0.0.1:" : "rfc2217://127.0.0.1:") + portText;
    }
};

void choose(QComboBox* combo, const char* text)
{
    const int index = combo->findText(QLatin1String(text));
    ASSERT_GE(index, 0) << text;
    combo->setCurrentIndex(index);
}

TEST_F(RealSerialServer, RawAndWithComPortControl)
{
    for (const std::string accepter : {"tcp", "telnet(rfc2217)"}) {
        SCOPED_TRACE(accepter);
        ToolProcess receiver(SKYVANE_SIM_TOOL, {"--place=48.8584,2.2945,35"});
        const std::string pty = receiver.line();
        ASSERT_EQ(pty.rfind("/dev/", 0), 0u) << pty;
        std::unique_ptr<ToolProcess> server;
        const std::string url = serve(server, accepter, pty);

        createWindows({QString::fromStdString(url)}, devices);
        ASSERT_FALSE(linkStartFailed()) << (boxes.boxes.empty() ? QString() : boxes.boxes.back().detail).toStdString();
        EXPECT_TRUE(waitUntil([&] { return portNamed(url); }, 10000)) << panelText(control<Panel>("Panel_Serial"));
        if (accepter != "tcp") {
            EXPECT_EQ(panelText(control<Panel>("Panel_Serial")), url + " 9600, 8-None-1");
        }
        ASSERT_TRUE(liveValuesShown(10000)) << panelText(control<Panel>("Panel_Serial"));

        if (accepter != "tcp") {
            // The far port follows "Set Port 1": ser2net sets the terminal,
            // the receiver's line follows it, and values keep coming.
            choose(control<QComboBox>("ComboBox_BaudRate"), "19200");
            choose(control<QComboBox>("ComboBox_DataBits"), "8");
            choose(control<QComboBox>("ComboBox_Parity"), "None");
            choose(control<QComboBox>("ComboBox_StopBits"), "1");
            click("Button_Port1");
            EXPECT_EQ(panelText(control<Panel>("Panel_Serial")), url + " 19200, 8-None-1");
            auto& device = static_cast<NetworkDevice&>(*programSession().port().handle);
            EXPECT_TRUE(waitUntil([&] {
                uint32_t baud = 0;
                return device.control().answer(comport::SetBaudRate, baud) && baud == 19200;
            }, 3000)) << "ser2net answered the rate";
            control<Panel>("Panel_LatDeg")->setCaption(QString());
            EXPECT_TRUE(liveValuesShown(5000)) << "at 19200 baud on both ends";
        }
        resetProgramState();
        SetUp();
        server->stop(SIGTERM); // ser2net ends with 1 on a signal
        EXPECT_EQ(receiver.stop(SIGTERM), 0);
    }
}

// The deaf-link sequence as a user met it: "Set Port 1" at 19200 while the
// receiver does not answer (its process stopped) falls back, breaks, finds
// nothing and searches. Going on, the receiver answers the polls that
// waited, at 9600, then takes 19200 while the server's port is back at
// 9600: a few reports, then nothing but garble. A break cannot cross the
// pseudo-terminal, so the receiver stays out of reach; but the program
// must not settle on settings it cannot hear.
TEST_F(RealSerialServer, ADeafLinkIsNotLeftDeaf)
{
    ToolProcess receiver(SKYVANE_SIM_TOOL, {"--place=48.8584,2.2945,35"});
    const std::string pty = receiver.line();
    std::unique_ptr<ToolProcess> server;
    const std::string url = serve(server, "telnet(rfc2217)", pty);
    createWindows({QString::fromStdString(url)}, devices);
    ASSERT_FALSE(linkStartFailed());
    ASSERT_TRUE(liveValuesShown(10000)) << panelText(control<Panel>("Panel_Serial"));

    receiver.signal(SIGSTOP);
    waitUntil([] { return false; }, 500); // polls wait in the line ahead of the change
    choose(control<QComboBox>("ComboBox_BaudRate"), "19200");
    choose(control<QComboBox>("ComboBox_DataBits"), "8");
    choose(control<QComboBox>("ComboBox_Parity"), "None");
    choose(control<QComboBox>("ComboBox_StopBits"), "1");
    click("Button_Port1");
    const std::string notFound = url + ": receiver not found";
    ASSERT_TRUE(waitUntil([&] { return panelText(control<Panel>("Panel_Serial")) == notFound; }, 20000))
        << panelText(control<Panel>("Panel_Serial"));
    receiver.signal(SIGCONT);
    std::vector<std::string> shown;
    const bool searchedAgain = waitUntil([&] {
        const std::string now = panelText(control<Panel>("Panel_Serial"));
        if (shown.empty() || shown.back() != now)
            shown.push_back(now);
        return shown.size() > 1 && now == notFound;
    }, 75000);
    std::string story;
    for (const std::string& line : shown)
        story += line + " / ";
    EXPECT_TRUE(searchedAgain) << story << panelText(control<Panel>("Panel_DataAge"));
    resetProgramState();
    SetUp();
    server->stop(SIGTERM);
    EXPECT_EQ(receiver.stop(SIGTERM), 0);
}

// A second program on a server's port: ser2net takes each connection, says
// "Port already in use" and closes it. What it said is shown, and the tries
// come ever further apart, since none brings a report; once the port is
// free the receiver is reached.
TEST_F(RealSerialServer, APortInUseIsShownAndNotHammered)
{
    ToolProcess receiver(SKYVANE_SIM_TOOL, {"--place=48.8584,2.2945,35"});
    const std::string pty = receiver.line();
    std::unique_ptr<ToolProcess> server;
    const std::string url = serve(server, "telnet(rfc2217)", pty);
    QTcpSocket holder; // the program that got there first
    holder.connectToHost(QHostAddress::LocalHost, quint16(std::stoi(url.substr(url.rfind(':') + 1))));
    ASSERT_TRUE(holder.waitForConnected(3000));

    testing::internal::CaptureStderr();
    createWindows({QString::fromStdString(url)}, devices);
    ASSERT_FALSE(linkStartFailed());
    waitUntil([] { return false; }, 20000);
    const std::string said = testing::internal::GetCapturedStderr();
    int losses = 0;
    bool wordsLogged = false;
    for (const EventLogLine& line : programSession().eventLog().lines()) {
        const std::string text = line.text.toStdString();
        losses += text.rfind("Port: " + url + " lost", 0) == 0 ? 1 : 0;
        wordsLogged = wordsLogged || text.find("\"Port already in use\"") != std::string::npos;
    }
    // Waits of 1, 2, 4 and 8 s, each after a break sequence begun: four
    // tries at most, where one a second and a bit made eight.
    EXPECT_GE(losses, 2);
    EXPECT_LE(losses, 5);
    EXPECT_TRUE(wordsLogged);
    EXPECT_NE(said.find("Port already in use"), std::string::npos) << said;
    // Between the tries the status says what the server said, and nothing
    // else: no settings found on a connection that was closed.
    const auto lostWithWords = [&] {
        return panelText(control<Panel>("Panel_Serial")).rfind(url + " lost: \"Port already in use\"", 0) == 0;
    };
    EXPECT_TRUE(waitUntil(lostWithWords, 12000)) << panelText(control<Panel>("Panel_Serial"));
    waitUntil([] { return false; }, 1500);
    EXPECT_TRUE(lostWithWords()) << panelText(control<Panel>("Panel_Serial"));

    holder.disconnectFromHost();
    EXPECT_TRUE(waitUntil([&] { return portNamed(url); }, 30000)) << panelText(control<Panel>("Panel_Serial"));
    EXPECT_TRUE(liveValuesShown(10000)) << panelText(control<Panel>("Panel_Serial"));
    resetProgramState();
    SetUp();
    server->stop(SIGTERM);
    EXPECT_EQ(receiver.stop(SIGTERM), 0);
}

} // namespace
