// A session made after another has gone starts from nothing: no break
// sequence half done, no proof, no lost device, no counts of the old one.
#include <sstream>
#include <string>

#include "link/BreakSequence.h"
#include "link/ReceiverLink.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"

namespace {

std::string text(const PortConfig& c)
{
    std::ostringstream out;
    out << int(c.port) << '/' << int(c.baudRate) << '/' << int(c.dataBits) << '/' << int(c.parity) << '/'
        << int(c.stopBits) << '/' << int(c.inputProtocol) << '/' << int(c.outputProtocol);
    return out.str();
}

// Everything the session keeps of its link and tick, one field a line, so
// that a difference names the field.
std::string state(ReceiverSession& session)
{
    const ReceiverLink& l = session.link();
    const PortProof& p = l.proof;
    const PortWatch& w = l.watch;
    const TickCounters& t = session.tick();
    std::ostringstream out;
    out << "port " << l.chosen.portName << ' ' << l.chosen.portNumber << " failed " << l.startFailed << '\n'
        << "break " << l.breakState << " first " << l.firstBreak << " reply \"" << l.breakReply << "\"\n"
        << "detected " << text(l.detectedSettings) << " pc " << text(l.pcPortSettings) << '\n'
        << "reports " << l.validReports << '\n'
        << "proof " << int(p.stage) << ' ' << p.settled << ' ' << p.since << ' ' << p.reportsAtStart << ' '
        << p.fromSetPort << ' ' << p.heardAt << ' ' << p.reportsSeen << ' ' << p.lastTick << '\n'
        << "watch " << w.lost << ' ' << w.ticksToRetry << ' ' << w.givenUp << ' ' << w.backoffTicks << ' '
        << w.watching << ' ' << w.reportsAtOpen << " \"" << w.lastFailure << "\"\n"
        << "tick " << t.startupCountdown << ' ' << t.pollSlot << ' ' << t.recordBlink << ' ' << t.txLampLit << ' '
        << t.rxLampLit << ' ' << t.running << '\n'
        << "flags " << int(session.linkFlags().detectResult) << ' ' << int(session.linkFlags().txEnabled) << '\n'
        << "timers " << pollingTimer()->isActive() << ' ' << breakTimer()->isActive() << '\n';
    return out.str();
}

class LinkAnew : public AppFixture {};

TEST_F(LinkAnew, ASessionMadeAfterAnotherStartsAsTheFirstDid)
{
    start();
    const std::string atFirstStart = state(programSession());

    // The first session goes through everything the link keeps: a detected
    // rate, reports, the tick's rotation, a lost device.
    runBreakSequence(asciiBytes("PR;x,0,y,19200,8,1,N,z,"));
    for (int i = 0; i < 7; ++i) {
        device->queueRead(frame({0x46, 0, 0}));
        tick();
    }
    device->pull();
    tick();
    ASSERT_TRUE(programLink().watch.lost);
    ASSERT_NE(state(programSession()), atFirstStart);

    destroyWindows();
    start();
    EXPECT_EQ(state(programSession()), atFirstStart);

    // And it behaves as a first: the whole break and detect rather than the
    // short later break, the device watched as open, the line named at what
    // the receiver answered.
    breakStep();
    breakStep();
    EXPECT_TRUE(breakTimer()->isActive()) << "a first break runs on to detect";
    for (int step = 4; step >= 0; --step)
        breakStep();
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "COM1 9600, 8-None-1");
    tick();
    EXPECT_EQ(control<Panel>("Panel_Serial")->caption().toStdString(), "COM1 9600, 8-None-1");
    EXPECT_TRUE(device->isOpen());
}

// Two sessions at once: what one's link has done, the other's has not.
TEST_F(LinkAnew, TwoSessionsKeepTheirOwnLink)
{
    ReceiverSession first(devices);
    ReceiverSession second(devices);
    for (ReceiverSession* session : {&first, &second}) {
        chooseDevice(session->link().chosen, "/dev/ttyUSB0");
        ASSERT_EQ(openPort(session->link(), "/dev/ttyUSB0"), 0);
        startDetection(session->link());
    }
    for (int step = 6; step >= 0; --step)
        runBreakStep(first.link());
    EXPECT_TRUE(first.pollingTimer()->isActive());
    EXPECT_FALSE(first.breakTimer()->isActive());

    EXPECT_FALSE(second.pollingTimer()->isActive());
    runBreakStep(second.link());
    runBreakStep(second.link());
    EXPECT_TRUE(second.breakTimer()->isActive()) << "a first break runs on to detect";
}

} // namespace
