/*
 * Checks the countdown that blanks a channel's row when its reports stop. Reloading a channel sets
 * its age to 5, each pass takes one off, and the pass that brings an age to 0 returns that
 * channel's bit. The tests call reload and pass in the order a report and a one-second tick would.
 */
#include <gtest/gtest.h>

#include "tracking/ChannelAging.h"

namespace {

TEST(ChannelAging, RowIsBlankedOnTheFifthPassOnly)
{
    ChannelAging aging;
    aging.reload(2);
    for (int pass = 1; pass <= 4; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_TRUE(aging.pass().none());
        EXPECT_EQ(aging.channelAge[2], 5 - pass);
    }
    const auto expired = aging.pass();
    EXPECT_EQ(expired.count(), 1u);
    EXPECT_TRUE(expired.test(2));
    EXPECT_EQ(aging.channelAge[2], 0);
    for (int pass = 6; pass <= 8; ++pass)
        EXPECT_TRUE(aging.pass().none()) << "pass " << pass;
}

TEST(ChannelAging, ChannelReportedEverySecondNeverExpires)
{
    ChannelAging aging;
    for (int second = 0; second < 20; ++second) {
        aging.reload(5);
        EXPECT_TRUE(aging.pass().none());
        // Reloaded to 5 and then lowered once, the age stands at 4 after every round and never
        // gets near 0.
        EXPECT_EQ(aging.channelAge[5], 4);
    }
}

TEST(ChannelAging, ChannelsCountDownIndependently)
{
    ChannelAging aging;
    aging.reload(0);
    aging.pass();
    aging.pass();
    aging.reload(7);
    aging.reload(3);
    aging.pass();
    aging.pass();
    // Channel 0 has had five passes since its reload, so bit 0 is set. Channels 3 and 7 were
    // reloaded two passes later and expire on the seventh pass, as bits 3 and 7: 0x08 + 0x80 =
    // 0x88.
    EXPECT_EQ(aging.pass().to_ulong(), 0x01u);
    aging.pass();
    EXPECT_EQ(aging.pass().to_ulong(), 0x88u);
}

TEST(ChannelAging, IdleChannelsStayIdle)
{
    ChannelAging aging;
    for (int pass = 0; pass < 6; ++pass)
        EXPECT_TRUE(aging.pass().none());
    EXPECT_EQ(aging.channelAge, (std::array<int32_t, channelCount>{}));
    // Neither number is a channel, so reload must leave all ages at 0.
    aging.reload(8);
    aging.reload(-1);
    EXPECT_EQ(aging.channelAge, (std::array<int32_t, channelCount>{}));
}

} // namespace
