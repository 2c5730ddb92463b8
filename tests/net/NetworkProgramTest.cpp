// The whole program on a receiver behind a serial server: skyvane32-sim
// serving on a loopback socket, raw and with COM port control, in real time.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <csignal>

#include "app/MainWindow.h"
#include "config/Commands.h"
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

class ProgramOnNetwork : public testing::Test {
protected:
    ScriptedDialogs boxes;
    LinkDevices devices;

    void SetUp() override
    {
        devices.switchPause = std::chrono::milliseconds(0);
        devices.makeDevice = [](const std::string& path) { return makeNetworkDevice(path); };
    }
    void TearDown() override { resetProgramState(); }
};

// Started on the address the tool printed, the program finds the receiver's
// settings, polls and shows its position and time.
TEST_F(ProgramOnNetwork, ReachesLiveValuesRawAndWithComPortControl)
{
    for (const char* option : {"--tcp", "--rfc2217"}) {
        SCOPED_TRACE(option);
        ToolProcess tool(SKYVANE_SIM_TOOL, {option, "0", "--place=48.8584,2.2945,35"});
        const std::string url = tool.line();
        ASSERT_NE(url.find("://127.0.0.1:"), std::string::npos) << url;

        createWindows({QString::fromStdString(url)}, devices);
        ASSERT_FALSE(linkStartFailed()) << (boxes.boxes.empty() ? QString() : boxes.boxes.back().detail).toStdString();
        EXPECT_EQ(programSession().port().handle->rawLine(), std::string(option) == "--tcp");
        // The start-up sequence names the port when it is done.
        EXPECT_TRUE(waitUntil([&] { return portNamed(url); }, 10000)) << panelText(control<Panel>("Panel_Serial"));
        ASSERT_TRUE(liveValuesShown(10000)) << panelText(control<Panel>("Panel_Serial")) << " / " << panelText(control<Panel>("Panel_LatDeg"));
        EXPECT_EQ(panelText(control<Panel>("Panel_NorthSouth")), "N");
        resetProgramState();
        SetUp();
        EXPECT_EQ(tool.stop(SIGTERM), 0);
    }
}

void choose(QComboBox* combo, const char* text)
{
    const int index = combo->findText(QLatin1String(text));
    ASSERT_GE(index, 0) << text;
    combo->setCurrentIndex(index);
}

// With COM port control, "Set Port 1" moves the receiver and the far port
// together, as over a cable; the values keep coming at the new rate.
TEST_F(ProgramOnNetwork, PortSwitchReachesTheFarPort)
{
    ToolProcess tool(SKYVANE_SIM_TOOL, {"--rfc2217", "0", "--place=48.8584,2.2945,35"});
    const std::string url = tool.line();
    createWindows({QString::fromStdString(url)}, devices);
    ASSERT_FALSE(linkStartFailed());
    ASSERT_TRUE(liveValuesShown(10000)) << panelText(control<Panel>("Panel_Serial"));

    choose(control<QComboBox>("ComboBox_BaudRate"), "19200");
    choose(control<QComboBox>("ComboBox_DataBits"), "8");
    choose(control<QComboBox>("ComboBox_Parity"), "None");
    choose(control<QComboBox>("ComboBox_StopBits"), "1");
    click("Button_Port1");
    EXPECT_EQ(panelText(control<Panel>("Panel_Serial")), url + " 19200, 8-None-1");
    auto& device = static_cast<NetworkDevice&>(*programSession().port().handle);
    ASSERT_TRUE(waitUntil([&] {
        uint32_t baud = 0;
        return device.control().answer(comport::SetBaudRate, baud) && baud == 19200;
    }, 3000));
    control<Panel>("Panel_LatDeg")->setCaption(QString());
    EXPECT_TRUE(liveValuesShown(5000)) << "at 19200 baud on both ends";
    EXPECT_TRUE(boxes.boxes.empty());
    resetProgramState();
    EXPECT_EQ(tool.stop(SIGTERM), 0);
}

// The deaf-link sequence: "Set Port 1" while the receiver does not answer
// (its process stopped; the server holds what is sent) falls back, breaks,
// finds nothing and searches. Going on, the receiver takes what waited and
// is heard again. Then its port 1 moves behind the program's back: the line
// falls silent, and within a minute a break finds the receiver where it is.
TEST_F(ProgramOnNetwork, ADeafLinkIsNotLeftDeaf)
{
    ToolProcess tool(SKYVANE_SIM_TOOL, {"--rfc2217", "0", "--place=48.8584,2.2945,35"});
    const std::string url = tool.line();
    createWindows({QString::fromStdString(url)}, devices);
    ASSERT_FALSE(linkStartFailed());
    ASSERT_TRUE(liveValuesShown(10000)) << panelText(control<Panel>("Panel_Serial"));

    tool.signal(SIGSTOP);
    choose(control<QComboBox>("ComboBox_BaudRate"), "19200");
    choose(control<QComboBox>("ComboBox_DataBits"), "8");
    choose(control<QComboBox>("ComboBox_Parity"), "None");
    choose(control<QComboBox>("ComboBox_StopBits"), "1");
    click("Button_Port1");
    EXPECT_TRUE(waitUntil([&] { return panelText(control<Panel>("Panel_Serial")) == url + ": receiver not found"; }, 20000))
        << panelText(control<Panel>("Panel_Serial"));
    tool.signal(SIGCONT);
    EXPECT_TRUE(waitUntil([&] { return panelText(control<Panel>("Panel_Serial")) == url + " 9600, 8-None-1"; }, 10000))
        << panelText(control<Panel>("Panel_Serial"));
    control<Panel>("Panel_LatDeg")->setCaption(QString());
    ASSERT_TRUE(liveValuesShown(10000)) << panelText(control<Panel>("Panel_Serial"));

    sendPortConfig(programSession().port(), PortConfig{0, 8, 3, 0, 0, 2, 2});
    control<Panel>("Panel_LatDeg")->setCaption(QString());
    EXPECT_TRUE(waitUntil([&] { return panelText(control<Panel>("Panel_Serial")) == url + " 19200, 8-None-1"; }, 75000))
        << panelText(control<Panel>("Panel_Serial")) << " / " << panelText(control<Panel>("Panel_DataAge"));
    EXPECT_TRUE(liveValuesShown(10000)) << panelText(control<Panel>("Panel_Serial"));
    resetProgramState();
    EXPECT_EQ(tool.stop(SIGTERM), 0);
}

// The server going away is a pulled device: said on screen, and the
// program runs on; when the server is back the program connects again by
// itself and the values come back.
TEST_F(ProgramOnNetwork, AServerThatGoesAwayIsALostDeviceAndIsConnectedAgain)
{
    for (const char* option : {"--tcp", "--rfc2217"}) {
        SCOPED_TRACE(option);
        ToolProcess tool(SKYVANE_SIM_TOOL, {option, "0"});
        const std::string url = tool.line();
        createWindows({QString::fromStdString(url)}, devices);
        ASSERT_FALSE(linkStartFailed());
        ASSERT_TRUE(waitUntil([&] { return portNamed(url); }, 10000));
        testing::internal::CaptureStderr();
        EXPECT_EQ(tool.stop(SIGTERM), 0);
        EXPECT_TRUE(waitUntil([&] { return panelText(control<Panel>("Panel_Serial")) == url + " lost"; }, 5000))
            << panelText(control<Panel>("Panel_Serial"));
        EXPECT_TRUE(pollingTimer()->isActive());

        // Back on the same port after the first try failed.
        EXPECT_TRUE(waitUntil([&] { return panelText(control<Panel>("Panel_Serial")) == url + " lost, next try in 2 s"; }, 3000))
            << panelText(control<Panel>("Panel_Serial"));
        // Standard error says what happens: tried again, and when.
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.rfind("Skyvane32: lost the connection to " + url, 0), 0u) << said;
        EXPECT_NE(said.find("\nskyvane32: " + url + " is tried again in 1 s\n"), std::string::npos) << said;
        EXPECT_NE(said.find("\nskyvane32: cannot open " + url + ": connection refused"), std::string::npos) << said;
        EXPECT_NE(said.find("next try in 2 s\n"), std::string::npos) << said;
        EXPECT_EQ(said.find("nothing more is sent or received"), std::string::npos) << said;
        const std::string port = url.substr(url.rfind(':') + 1);
        ToolProcess again(SKYVANE_SIM_TOOL, {option, port.c_str(), "--place=48.8584,2.2945,35"});
        ASSERT_EQ(again.line(), url);
        EXPECT_TRUE(waitUntil([&] { return portNamed(url); }, 10000)) << panelText(control<Panel>("Panel_Serial"));
        control<Panel>("Panel_LatDeg")->setCaption(QString());
        EXPECT_TRUE(liveValuesShown(10000)) << panelText(control<Panel>("Panel_Serial"));
        resetProgramState();
        SetUp();
        EXPECT_EQ(again.stop(SIGTERM), 0);
    }
}

} // namespace
