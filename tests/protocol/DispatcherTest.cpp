/*
 * Checks how a report's id and payload select a decoder, and what an undecoded report does to the
 * screen. The route table asks decoderFor directly and compares the function it returns, without
 * running it. The fixture test instead sends whole reports through dispatch and compares snapshots
 * of the screen taken before and after.
 */
#include "tests/navigation/DisplayFixture.h"

#include "link/SerialPortWindow.h"
#include "navigation/PositionDisplay.h"
#include "navigation/ReceiverStatusDisplay.h"
#include "navigation/VelocityDisplay.h"
#include "tracking/ProductDisplay.h"
#include "tracking/TrackingDisplay.h"

namespace {

// One expected route; a null decoder means that the report must not be decoded.
struct RouteCase {
    const char* name;
    int id;
    std::vector<uint8_t> payload;
    ReportDecoder decoder;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

const RouteCase routeCases[] = {
    {"GpsTime", 0x41, {}, showGpsTime},
    {"EcefPosition", 0x42, {}, showEcefPosition},
    {"EcefVelocity", 0x43, {}, showEcefVelocity},
    {"SoftwareVersions", 0x45, {}, showSoftwareVersions},
    {"Health", 0x46, {}, showHealth},
    {"LlaPosition", 0x4A, {}, showLlaPosition},
    {"MachineStatus", 0x4B, {}, showMachineStatus},
    {"EnuVelocity", 0x56, {}, showEnuVelocity},
    {"TrackingStatus", 0x5C, {}, showTrackingStatus},
    {"SatelliteSelection", 0x6D, {}, showSatelliteSelection},
    {"DgpsMode", 0x82, {}, showDgpsMode},
    {"EcefPositionDouble", 0x83, {}, showEcefPositionDouble},
    {"LlaPositionDouble", 0x84, {}, showLlaPositionDouble},
    {"PortConfig", 0xBC, {}, showPortConfig},
    {"Report4CIsNotDecoded", 0x4C, {}, nullptr},
    {"Sub8F20IsNotDecoded", 0x8F, {0x20}, nullptr},
    {"Sub8F16IsNotDecoded", 0x8F, {0x16}, nullptr},
    {"Empty8FIsNotDecoded", 0x8F, {}, nullptr},
    {"UnknownId", 0x99, {}, nullptr},
    {"IdZero", 0x00, {}, nullptr},
};

class Routes : public testing::TestWithParam<RouteCase> {};

TEST_P(Routes, IdReachesItsDecoder)
{
    const auto& c = GetParam();
    // For an empty payload data() may be null, so the length of 0 is what tells decoderFor that
    // there is no byte to look at, as in the Empty8F row.
    EXPECT_EQ(decoderFor(c.id, c.payload.data(), static_cast<int>(c.payload.size())), c.decoder);
}

INSTANTIATE_TEST_SUITE_P(Dispatch, Routes, testing::ValuesIn(routeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Dispatcher : public DisplayTest {};

TEST_F(Dispatcher, UnknownReportLightsOnlyTheRxLamp)
{
    auto before = screen();
    dispatch(0x99, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    dispatch(0x8F, {0x20, 1, 2, 3});
    auto after = screen();
    EXPECT_EQ(Form_Main->Shape_RxLED->brushColor(), clLime);
    // Both reports were sent between the two snapshots, so a change made by either shows up here.
    // The receive lamp is left out, since lighting it is the one change expected.
    for (auto& [name, state] : after) {
        if (!name.contains(QStringLiteral("Shape_RxLED"))) {
            EXPECT_EQ(state, before[name]) << name.toStdString();
        }
    }
}

} // namespace
