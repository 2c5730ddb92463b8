#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <iterator>

#include "app/MainWindow.h"
#include "platform/Panel.h"
#include "reports/StreamDecoder.h"
#include "tests/app/LongRun.h"
#include "tests/record/RecordFrameReader.h"
#include "tests/support/Program.h"

namespace {

struct Packet {
    int id;
    std::vector<uint8_t> payload;
    bool operator==(const Packet&) const = default;
};

// One hour of virtual time with the receiver's faults on and recording on.
// Memory over the hour is measured by scripts/bench-long-run.sh, not here.
TEST(LongRun, AnHourOfFaultsLosesNothingAndTheTickKeepsItsPace)
{
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("hour.rnb"));
    LongRun hour(record, true);
    ASSERT_TRUE(hour.start());
    hour.run(3600);

    // No stall: every tick of the hour ran, none left the line backed up.
    EXPECT_EQ(hour.ticks, 18000);
    EXPECT_EQ(hour.ticksWithTimerStopped, 0);
    EXPECT_LT(hour.maxWaitingAfterTick, 64);
    // The last minute had whole reports: the display is up to the receiver.
    const double shown = control<Panel>("Panel_TOW")->caption().toDouble();
    EXPECT_NEAR(shown, std::floor(hour.receiver().timeOfWeek()), 2.0) << control<Panel>("Panel_TOW")->caption().toStdString();

    // The packets the link assembled from what it read, exactly as it did.
    std::vector<Packet> dispatched;
    PacketAssembler a = hour.assemblerAtStart;
    for (uint8_t b : hour.read)
        if (assembleByte(a, b))
            dispatched.push_back({a.packetId, std::vector<uint8_t>(a.payload, a.payload + a.packetLength)});
    ASSERT_GT(dispatched.size(), 5u * 3600u);

    std::ifstream in(record.toStdString(), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<Packet> recorded;
    StreamDecoder decoder;
    decoder.feed(bytes.data(), bytes.size(), [&](uint64_t, int id, const uint8_t* payload, int length) {
        recorded.push_back({id, std::vector<uint8_t>(payload, payload + length)});
    });
    decoder.finish();
    EXPECT_EQ(decoder.stats().bytesOutsideFrames, 0u);
    EXPECT_EQ(decoder.stats().framesCutShort, 0u);
    EXPECT_EQ(decoder.stats().framesOverrun, 0u);
    ASSERT_EQ(recorded.size(), dispatched.size());
    for (size_t i = 0; i < recorded.size(); ++i)
        ASSERT_EQ(recorded[i], dispatched[i]) << "packet " << i;
}

} // namespace
