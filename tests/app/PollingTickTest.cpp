#include <QLabel>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/PollingTick.h"
#include "platform/Lamp.h"
#include "protocol/Framing.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Frames = std::vector<Bytes>;

class PollingTick : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        start();
        breakTimer()->stop();
        device->clearEvents();
    }

    Frames tick()
    {
        device->clearEvents();
        ::tick();
        return frames();
    }
};

TEST_F(PollingTick, FirstTicksSendStartupQueriesAroundThePoll)
{
    // Each start-up query goes before the poll, the rotation after it.
    const Frames expected[] = {
        {frame({0x62, 0x04}), frame({0x24})},
        {frame({0x35}), frame({0x3C, 0x00})},
        {frame({0x8E, 0x15})}, // slot 3 ages the channels and sends nothing
        {frame({0x21}), frame({0x1F})},
        {frame({0x26})},
        {frame({0x24})},
        {frame({0x3C, 0x00})},
        {},
        {frame({0x1F})},
        {frame({0x26})},
    };
    for (size_t t = 0; t < std::size(expected); ++t)
        EXPECT_EQ(tick(), expected[t]) << "tick " << t + 1;
    EXPECT_EQ(programSession().tick().startupCountdown, 0);
}

TEST_F(PollingTick, PollHappensBetweenStartupQueryAndRotation)
{
    // A reply queued before the tick is decoded within it: the Rx lamp lights
    // during this tick's poll.
    device->queueRead(frame({0x99, 1, 2}));
    tick();
    EXPECT_EQ(control<Lamp>("Shape_RxLED")->brushColor(), clLime);
    EXPECT_EQ(device->bytesWaiting(), 0);
}

TEST_F(PollingTick, LampLitOnceShowsForAWholeTickThenGoesOut)
{
    for (int i = 0; i < 5; ++i)
        tick(); // past the start-up queries, into steady rotation
    device->queueRead(frame({0x46, 0, 0}));
    tick(); // t: lit during the poll
    EXPECT_EQ(control<Lamp>("Shape_RxLED")->brushColor(), clLime);
    tick(); // t + 1: noticed
    EXPECT_EQ(control<Lamp>("Shape_RxLED")->brushColor(), clLime);
    EXPECT_EQ(programSession().tick().rxLampLit, 1);
    tick(); // t + 2: out
    EXPECT_EQ(control<Lamp>("Shape_RxLED")->brushColor(), clGray);
}

TEST_F(PollingTick, TxLampFollowsTheSameLatch)
{
    programSession().linkFlags().txEnabled = 0; // nothing goes out, so nothing relights it
    control<Lamp>("Shape_TxLED")->setBrushColor(clLime);
    tick();
    EXPECT_EQ(control<Lamp>("Shape_TxLED")->brushColor(), clLime);
    tick();
    EXPECT_EQ(control<Lamp>("Shape_TxLED")->brushColor(), clGray);
}

TEST_F(PollingTick, RecordingAnimationStepsEveryTwoTicks)
{
    programSession().linkFlags().recordingOn = 1;
    const int expected[] = {2, 2, 3, 3, 1, 1, 2, 2, 3};
    for (size_t t = 0; t < std::size(expected); ++t) {
        tick();
        QLabel* images[] = {control<QLabel>("Image_Record1"), control<QLabel>("Image_Record2"), control<QLabel>("Image_Record3")};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(images[i]->isVisibleTo(mainWindow()), i + 1 == expected[t]) << "tick " << t + 1 << " image " << i + 1;
    }
}

TEST_F(PollingTick, AnimationStandsStillWhileNotRecording)
{
    tick();
    tick();
    EXPECT_EQ(programSession().tick().recordBlink, 5);
    EXPECT_FALSE(control<QLabel>("Image_Record2")->isVisibleTo(mainWindow()));
}

TEST_F(PollingTick, NestedTickReturnsAtOnce)
{
    // A box opened inside a tick runs a message loop that may deliver the
    // next timer tick; that tick must neither send nor poll.
    static int nested = 0;
    nested = 0;
    programSession().port().txActivity = [](const uint8_t*, int32_t) {
        if (nested++ == 0)
            ::tick();
    };
    device->queueRead(frame({0x46, 0, 0}));
    const Frames sent = tick();
    EXPECT_EQ(sent, (Frames{frame({0x62, 0x04}), frame({0x24})}));
    EXPECT_EQ(programSession().tick().startupCountdown, 3);
    EXPECT_EQ(programSession().tick().pollSlot, 1);
}

} // namespace
