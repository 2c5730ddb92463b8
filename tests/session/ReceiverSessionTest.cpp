#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <variant>

#include "config/Commands.h"
#include "protocol/Framing.h"
#include "session/ReceiverSession.h"
#include "sim/SimClock.h"
#include "sim/SimulatedDevice.h"
#include "tests/net/CountedAllocations.h"

namespace {

constexpr double degree = std::numbers::pi / 180;

// One virtual receiver, on a clock of its own, and the session that reads
// it as the polling tick does.
class Station {
public:
    Station(double startGpsSeconds, const Geodetic& place) : place(place)
    {
        clock = std::make_shared<VirtualSimClock>(startGpsSeconds);
        session = std::make_unique<ReceiverSession>();
        ReceiverOptions options;
        options.place = place;
        auto device = makeSimulatedDevice(clock, currentGpsUtcOffset, options);
        std::string error;
        device->open(error);
        device->setLine(LineSettings{});
        session->port().handle = std::move(device);
        session->linkFlags().txEnabled = 1;
        session->setViewClock([c = clock] { return c->now(); });
        QObject::connect(session.get(), &ReceiverSession::reportShown, [this](const ReportOutput& out) {
            for (int i = 0; i < out.itemCount(); ++i)
                if (out.item(i).effect == Effect::Text)
                    shown[std::string(out.item(i).control.name())] = std::string(out.textOf(out.item(i)));
        });
    }
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // `seconds` of the receiver's time, 200 ms a tick, with the tick's queries.
    void run(double seconds)
    {
        for (int step = 0; step < int(seconds / 0.2 + 0.5); ++step) {
            clock->advance(0.2);
            SerialPort& port = session->port();
            switch (step % 5) {
            case 0: queryHealth(port); break;
            case 1: querySatelliteSelection(port); break;
            case 2: queryTrackingStatus(port); break;
            case 3: queryGpsTime(port); break;
            default: break;
            }
            pollPort(port, [this](const ReportPacket& packet) { session->takeReport(packet, clock->now()); });
        }
    }

    const Geodetic place;
    std::shared_ptr<VirtualSimClock> clock;
    std::unique_ptr<ReceiverSession> session;
    // The last text each control was given, as the session's signal said.
    std::map<std::string, std::string> shown;
};

const LlaPosition* lastLla(const ReceiverSession& session)
{
    return std::get_if<LlaPosition>(&session.reportState().lastPosition);
}

// Two receivers far apart, their clocks ten minutes apart: each session
// holds only what its own receiver said. State kept outside a session would
// show the other receiver's values in one of them.
TEST(ReceiverSessions, EachHoldsOnlyItsOwnReceiversState)
{
    Station london(gpsSecondsFromUtc(2026, 12, 15, 12, 0, 0, currentGpsUtcOffset), defaultPlace());
    Station helsinki(gpsSecondsFromUtc(2026, 12, 15, 12, 10, 0, currentGpsUtcOffset),
                     Geodetic{60.17 * degree, 24.94 * degree, 30});
    // A cold reset on one of them only; the first fix is timed and logged there.
    london.session->startFirstFix(ResetKind::Cold);
    sendColdReset(london.session->port());
    helsinki.session->requestTimeToPc();
    for (int i = 0; i < 80; ++i) { // turn about, as two sessions of one program run
        london.run(1);
        helsinki.run(1);
    }

    for (Station* s : {&london, &helsinki}) {
        SCOPED_TRACE(s == &london ? "london" : "helsinki");
        const ReceiverSession& session = *s->session;
        const LlaPosition* at = lastLla(session);
        ASSERT_NE(at, nullptr);
        EXPECT_NEAR(at->latitude, s->place.latitude, 0.001);
        EXPECT_NEAR(at->longitude, s->place.longitude, 0.001);
        EXPECT_NEAR(session.reportState().lastGpsSeconds, s->clock->now(), 3.0);
        const auto fixes = session.viewData().fixes.recent(s->clock->now());
        ASSERT_FALSE(fixes.empty());
        for (const Geodetic& fix : fixes)
            ASSERT_NEAR(fix.latitude, s->place.latitude, 0.001) << "a fix of the other receiver";
        EXPECT_NE(s->shown["Panel_LatDeg"], "");
        EXPECT_NE(s->shown["Panel_TOW"], "");
    }
    // What each session's signal showed is its own receiver's.
    EXPECT_NE(london.shown["Panel_LatDeg"], helsinki.shown["Panel_LatDeg"]);
    EXPECT_NE(london.shown["Panel_LonDeg"], helsinki.shown["Panel_LonDeg"]);
    EXPECT_NE(london.shown["Panel_TOW"], helsinki.shown["Panel_TOW"]);

    // Only the reset receiver's log has its first fix; the other's has nothing.
    ASSERT_EQ(london.session->eventLog().lines().size(), 1u);
    EXPECT_TRUE(london.session->eventLog().lines()[0].text.startsWith(QStringLiteral("First fix after cold reset: ")));
    EXPECT_TRUE(helsinki.session->eventLog().lines().empty());
    EXPECT_TRUE(london.session->secondsSinceColdReset().has_value());
    EXPECT_FALSE(helsinki.session->secondsSinceColdReset().has_value());
    // Asked of one, the clock's setting is that one's alone; its GPS time used it up.
    EXPECT_FALSE(london.session->timeToPcRequested());
}

// A session torn down and made anew, beside one that runs on, starts from
// nothing: no position, time, fixes, satellites, log or reset.
TEST(ReceiverSessions, OneMadeAnewStartsFromNothing)
{
    Station first(gpsSecondsFromUtc(2026, 12, 15, 12, 0, 0, currentGpsUtcOffset), defaultPlace());
    Station other(gpsSecondsFromUtc(2026, 12, 15, 12, 0, 0, currentGpsUtcOffset),
                  Geodetic{-33.86 * degree, 151.21 * degree, 40});
    first.session->startFirstFix(ResetKind::Warm);
    sendWarmReset(first.session->port());
    first.session->requestTimeToPc();
    first.session->eventLog().add(QStringLiteral("a notice"));
    first.session->recorder().file().close();
    first.run(40);
    other.run(10);
    ASSERT_NE(lastLla(*first.session), nullptr);
    ASSERT_GT(first.session->viewData().fixes.size(), 0u);

    first.session.reset();
    ReceiverSession anew;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(anew.reportState().lastPosition));
    EXPECT_EQ(anew.reportState().lastGpsSeconds, 0.0);
    EXPECT_EQ(anew.reportState().usedSatellites, UsedSatellites{});
    EXPECT_EQ(anew.viewData().fixes.size(), 0u);
    for (const auto& channel : anew.viewData().sky.channels())
        EXPECT_FALSE(channel.has_value());
    EXPECT_TRUE(anew.eventLog().lines().empty());
    EXPECT_FALSE(anew.secondsSinceColdReset().has_value());
    EXPECT_FALSE(anew.timeToPcRequested());
    EXPECT_TRUE(std::isnan(anew.dataAge().heardAt));
    EXPECT_FALSE(anew.recorder().file().isOpen());

    // The one that ran on keeps its own.
    other.run(1);
    const LlaPosition* at = lastLla(*other.session);
    ASSERT_NE(at, nullptr);
    EXPECT_NEAR(at->latitude, other.place.latitude, 0.001);
}

// A report on its way from the bytes to the texts, the views, the data age
// and the clock's answer allocates nothing, once the views' rings are made.
TEST(ReceiverSessions, TakingAReportAllocatesNothing)
{
    if (!allocationsCounted())
        GTEST_SKIP() << "allocations are counted with glibc's own heap only";
    Station station(gpsSecondsFromUtc(2026, 12, 15, 12, 0, 0, currentGpsUtcOffset), defaultPlace());
    // Only the session's own work is counted: what a window does with the signal is its own.
    QObject::disconnect(station.session.get(), &ReceiverSession::reportShown, nullptr, nullptr);
    ReceiverSession& session = *station.session;
    station.run(20);
    session.requestTimeToPc();
    long allocations = 0;
    int reports = 0;
    for (int step = 0; step < 100; ++step) {
        station.clock->advance(0.2);
        if (step % 5 == 1)
            querySatelliteSelection(session.port());
        if (step % 5 == 3)
            queryGpsTime(session.port());
        pollPort(session.port(), [&](const ReportPacket& packet) {
            startCountingAllocations();
            session.takeReport(packet, station.clock->now());
            allocations += stopCountingAllocations();
            ++reports;
        });
    }
    EXPECT_GT(reports, 50);
    EXPECT_FALSE(session.timeToPcRequested()) << "a GPS time came and answered";
    EXPECT_EQ(allocations, 0);
}

} // namespace
