/*
 * Drives the serial break sequence step by step against a test device and checks what it does to
 * both ends of the line. A break is sent, the receiver's reply is collected apart from normal
 * traffic, and the settings found in it decide the 0xBC command and then the PC's own port. The
 * steps hang on a countdown in the link state and a break timer, while the polling timer is paused
 * for part of the way. Tests call start() first and then make the steps themselves, so they need
 * not wait for the timer. Only the first break runs the whole course; a later one just toggles the
 * line.
 */
#include <QAction>
#include <QGroupBox>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/PollingTick.h"
#include "link/ReceiverLink.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Event = TestSerialDevice::Event;

// One reply and all that should follow from it. The result is 0 for silence, 1 for bytes without a
// settings text and 2 for a "PR;" text, even one whose fields cannot be used.
struct DetectCase {
    const char* name;
    Bytes reply; // what the receiver sends after the break
    int detectResult;
    Bytes portCommand; // 0xBC to the receiver's port 1
    LineSettings line; // the PC's port afterwards
    const char* status;
    // Looked at only when false; a case with true makes no check of the menu actions.
    bool configurationEnabled;
    int startupCountdown;
};

// Stop bits keep the default of LineSettings; the one case with two sets them itself.
LineSettings line(uint32_t baud, uint8_t bits, Parity parity)
{
    LineSettings l;
    l.baudRate = baud;
    l.byteSize = bits;
    l.parity = parity;
    return l;
}

// The command and the PC's line must say the same thing in each case. Baud is sent twice, as 06,
// 07 or 08 for 4800, 9600 or 19200, followed by data bits (02 for 7, 03 for 8), parity and stop
// bits. In the last case the unknown parity "X" falls back to none, while 4800, 7 bits and 2 stop
// bits are still taken from the reply.
const DetectCase detectCases[] = {
    {"Silent", {}, 0, frame({0xBC, 0x00, 0x07, 0x07, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00}),
     line(9600, 8, Parity::None), "COM1 9600, 8-None-1", true, 0},
    {"SettingsReply", asciiBytes("\r\nPR;x,0,y,19200,8,1,N,z,;;\r\n"), 2,
     frame({0xBC, 0x00, 0x08, 0x08, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00}),
     line(19200, 8, Parity::None), "COM1 19200, 8-None-1", true, 0},
    {"BytesWithoutSettings", frame({0x45, 5, 0, 1, 2, 3, 4, 5, 6, 7, 8}), 1,
     frame({0xBC, 0x00, 0x07, 0x07, 0x03, 0x01, 0x00, 0x00, 0x02, 0x02, 0x00}),
     line(9600, 8, Parity::Odd), "COM1 9600, 8-Odd-1", false, 4},
    // Field B "2": nothing parsed; the codes stay at 9600-8-N-1 rather than
    // the all-zero codes that would pick 5 data bits.
    {"ReplyThatDoesNotParse", asciiBytes("PR;x,2,y,19200,8,1,N,z,"), 2,
     frame({0xBC, 0x00, 0x07, 0x07, 0x03, 0x00, 0x00, 0x00, 0x02, 0x02, 0x00}),
     line(9600, 8, Parity::None), "COM1 9600, 8-None-1", true, 0},
    {"ParityNotReadable", asciiBytes("PR;x,1,y,4800,7,2,X,"), 2,
     frame({0xBC, 0x00, 0x06, 0x06, 0x02, 0x00, 0x01, 0x00, 0x02, 0x02, 0x00}),
     [] { auto l = line(4800, 7, Parity::None); l.stopBits = StopBits::Two; return l; }(),
     "COM1 4800, 7-None-2", true, 0},
};

void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

class Detect : public AppFixture, public testing::WithParamInterface<DetectCase> {};

TEST_P(Detect, SettlesBothSidesOnTheDetectedSettings)
{
    const auto& c = GetParam();
    start();
    // Events from start() would otherwise be found first by the searches below.
    device->clearEvents();
    // Polling could write packets of its own, and the first write found is taken to be the 0xBC.
    pollingTimer()->stop();
    programSession().tick().startupCountdown = 0; // the start-up queries have gone out meanwhile
    runBreakSequence(c.reply);

    EXPECT_EQ(programSession().linkFlags().detectResult, c.detectResult);
    // The 0xBC goes out at the old settings, then the PC's port follows.
    const auto& ev = device->events;
    auto command = std::find_if(ev.begin(), ev.end(), [](const Event& e) { return e.kind == Event::Write; });
    ASSERT_NE(command, ev.end());
    EXPECT_EQ(command->bytes, c.portCommand);
    // Both searches begin at the command, so earlier changes don't count. The flush must come
    // before the line change, or bytes still waiting would leave at the new settings. Without a
    // flush the iterator is end(), and the comparison fails as it should.
    auto flush = std::find_if(command, ev.end(), [](const Event& e) { return e.kind == Event::Flush; });
    auto lineChange = std::find_if(command, ev.end(), [](const Event& e) { return e.kind == Event::Line; });
    ASSERT_NE(lineChange, ev.end());
    EXPECT_LT(flush, lineChange);
    EXPECT_EQ(device->line, c.line);
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), c.status);
    if (!c.configurationEnabled) {
        EXPECT_FALSE(action("ConfigureGPS")->isEnabled());
        EXPECT_FALSE(action("ConfigureFilters")->isEnabled());
        EXPECT_FALSE(action("ConfigureSerial")->isEnabled());
    }
    // Was set to 0 above, so a 4 can only come from the sequence itself.
    EXPECT_EQ(programSession().tick().startupCountdown, c.startupCountdown);
    EXPECT_EQ(programSession().linkFlags().txEnabled, 1);
    EXPECT_FALSE(breakTimer()->isActive());
    // The test stopped this timer, so finding it active shows that the sequence starts it again.
    EXPECT_TRUE(pollingTimer()->isActive());
    EXPECT_EQ(programLink().firstBreak, 0);
    EXPECT_EQ(mainWindow()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(control<Panel>("Panel_Health")->cursor().shape(), Qt::ArrowCursor);
}

INSTANTIATE_TEST_SUITE_P(Replies, Detect, testing::ValuesIn(detectCases),
                         [](const auto& info) { return std::string(info.param.name); });

class BreakSequence : public AppFixture {};

// The numbers beside the calls are the countdown before each step. The break lasts from 6 to 5,
// one timer interval; polling is off from 4 to 3; 2 and 1 only wait for the reply, and 0 acts on
// it.
TEST_F(BreakSequence, StepsFallOnTheirTicks)
{
    start();
    EXPECT_TRUE(breakTimer()->isActive());
    EXPECT_EQ(breakTimer()->interval(), 400);
    EXPECT_EQ(mainWindow()->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(control<QGroupBox>("GroupBox_DOP")->cursor().shape(), Qt::WaitCursor);
    device->clearEvents();

    breakStep(); // 6
    EXPECT_TRUE(device->breakOn);
    breakStep(); // 5
    EXPECT_FALSE(device->breakOn);
    EXPECT_TRUE(breakTimer()->isActive());
    breakStep(); // 4
    EXPECT_FALSE(pollingTimer()->isActive());
    breakStep(); // 3
    EXPECT_TRUE(pollingTimer()->isActive());
    breakStep(); // 2
    breakStep(); // 1
    // Nothing may be written before the last step, because the reply still decides what the
    // command says.
    EXPECT_TRUE(device->written().empty());
    breakStep(); // 0
    EXPECT_EQ(device->writes().size(), 1u);
}

// The complete first run has to come before this, since it is what clears firstBreak.
TEST_F(BreakSequence, LaterBreakOnlySetsAndClearsTheLine)
{
    start();
    runBreakSequence(asciiBytes("PR;x,0,y,38400,8,1,N,z,"));
    device->clearEvents();
    // Sets up a second break by hand: the countdown first, then the timer.
    programLink().breakState = 6;
    breakTimer()->start();
    breakStep();
    breakStep();
    EXPECT_FALSE(breakTimer()->isActive());
    // The exact count rules out a write, a flush or a line change beside the two break events.
    ASSERT_EQ(device->events.size(), 2u);
    EXPECT_EQ(device->events[0].kind, Event::BreakOn);
    EXPECT_EQ(device->events[1].kind, Event::BreakOff);
}

// Reply text is no packet, and would upset the framing if it were fed to the assembler. It must be
// found whole in breakReply and leave the port's counters at zero.
TEST_F(BreakSequence, ReplyBytesNeverReachTheAssembler)
{
    start();
    runBreakSequence(asciiBytes("PR;x,0,y,9600,8,1,N,z,"));
    EXPECT_EQ(programSession().port().bytesRemaining, 0u);
    EXPECT_EQ(programSession().port().assembler.assembleLength, 0);
    EXPECT_STREQ(programLink().breakReply, "PR;x,0,y,9600,8,1,N,z,");
}

} // namespace
