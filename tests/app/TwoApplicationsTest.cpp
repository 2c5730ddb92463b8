// Two receivers in one program, each with its own session and windows: what
// one shows, records and shares is its own receiver's, and closing one
// leaves the other running.

#include <gtest/gtest.h>

#include <QAction>
#include <QTemporaryDir>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "navigation/PositionReport.h"
#include "platform/Panel.h"
#include "platform/ScriptedDialogs.h"
#include "reports/StreamDecoder.h"
#include "session/ReceiverSession.h"
#include "sim/SimClock.h"
#include "sim/SimulatedDevice.h"
#include "tests/support/Program.h"
#include "tests/support/VirtualTicks.h"

namespace {

constexpr double degree = std::numbers::pi / 180;

// One virtual receiver on a clock of its own, and the program's windows on it.
class Station {
public:
    Station(double startGpsSeconds, const Geodetic& place) : place(place)
    {
        clock = std::make_shared<VirtualSimClock>(startGpsSeconds);
        LinkDevices devices;
        devices.makeDevice = [c = clock, place](const std::string&) -> std::unique_ptr<SerialDevice> {
            ReceiverOptions options;
            options.place = place;
            return makeSimulatedDevice(c, currentGpsUtcOffset, options);
        };
        devices.switchPause = std::chrono::milliseconds(0);
        app = std::make_unique<Application>(QStringList{QStringLiteral("SIM")}, devices);
        app->session().setViewClock([c = clock] { return c->now(); });
        // Its end is its own: the other receiver's windows stay.
        app->setEnding([this] { ended = true; });
        ticks.emplace(&app->session());
    }

    // `seconds` of the receiver's time, as the two timers run in it.
    void run(double seconds)
    {
        for (int step = 0; step < int(seconds / 0.2 + 0.5); ++step) {
            clock->advance(0.2);
            ticks->step();
        }
    }

    TForm_Main& main() { return app->mainWindow(); }
    std::string shown(const char* panel) { return child<Panel>(&main(), QLatin1String(panel))->caption().toStdString(); }

    const Geodetic place;
    std::shared_ptr<VirtualSimClock> clock;
    std::unique_ptr<Application> app;
    std::optional<VirtualTicks> ticks;
    bool ended = false;
};

// The latitudes of the LLA fixes in a record file, in degrees.
std::vector<double> recordedLatitudes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<double> latitudes;
    StreamDecoder decoder;
    decoder.feed(bytes.data(), bytes.size(), [&](uint64_t, int id, const uint8_t* payload, int length) {
        if (id == 0x4A)
            if (const auto fix = parseLlaPosition(payload, length))
                latitudes.push_back(fix->latitude / degree);
    });
    return latitudes;
}

class TwoApplications : public testing::Test {
protected:
    ScriptedDialogs boxes;
    QTemporaryDir folder;
};

TEST_F(TwoApplications, EachShowsRecordsAndEndsAsItsOwnReceiver)
{
    Station london(gpsSecondsFromUtc(2026, 12, 15, 12, 0, 0, currentGpsUtcOffset), defaultPlace());
    Station helsinki(gpsSecondsFromUtc(2026, 12, 15, 12, 10, 0, currentGpsUtcOffset),
                     Geodetic{60.17 * degree, 24.94 * degree, 30});
    const QString londonFile = folder.filePath(QStringLiteral("london.rnb"));
    const QString helsinkiFile = folder.filePath(QStringLiteral("helsinki.rnb"));
    boxes.queueFileName(londonFile);
    child<QAction>(&london.main(), QStringLiteral("RecordDataOn"))->trigger();
    boxes.queueFileName(helsinkiFile);
    child<QAction>(&helsinki.main(), QStringLiteral("RecordDataOn"))->trigger();
    // A window opened in one of them only: the other's reports must not reach it.
    helsinki.app->window(AppWindow::Track);

    for (int i = 0; i < 60; ++i) { // turn about, as the event loop runs them
        london.run(1);
        helsinki.run(1);
    }

    EXPECT_EQ(london.shown("Panel_LatDeg"), "51\u00b0");
    EXPECT_EQ(helsinki.shown("Panel_LatDeg"), "60\u00b0");
    EXPECT_EQ(london.shown("Panel_LonDeg"), "0\u00b0");
    EXPECT_EQ(helsinki.shown("Panel_LonDeg"), "24\u00b0");
    // Ten minutes apart, as their receivers' clocks.
    EXPECT_NE(london.shown("Panel_TOW"), helsinki.shown("Panel_TOW"));
    EXPECT_NE(london.shown("Panel_Time").find("12:01:"), std::string::npos) << london.shown("Panel_Time");
    EXPECT_NE(helsinki.shown("Panel_Time").find("12:11:"), std::string::npos) << helsinki.shown("Panel_Time");
    EXPECT_EQ(london.app->madeWindow(AppWindow::Track), nullptr) << "made by the other's reports";

    // Each file holds its own receiver's fixes, and only those.
    london.app->session().recorder().close();
    const std::vector<double> londonFixes = recordedLatitudes(londonFile);
    ASSERT_GT(londonFixes.size(), 30u);
    for (double latitude : londonFixes)
        ASSERT_NEAR(latitude, 51.48, 0.01);

    // London's windows close; Helsinki goes on showing and recording.
    london.main().close();
    EXPECT_TRUE(london.ended);
    EXPECT_FALSE(helsinki.ended);
    london.app.reset();
    // Its boxes are still logged.
    dialogs().message(QStringLiteral("Still here"), QStringLiteral("Helsinki"));
    ASSERT_FALSE(helsinki.app->session().eventLog().lines().empty());
    EXPECT_EQ(helsinki.app->session().eventLog().lines().back().text, "Box \"Helsinki\": Still here");
    const std::string before = helsinki.shown("Panel_TOW");
    helsinki.run(10);
    EXPECT_NE(helsinki.shown("Panel_TOW"), before);
    EXPECT_EQ(helsinki.shown("Panel_LatDeg"), "60\u00b0");
    helsinki.app->session().recorder().close();
    const std::vector<double> helsinkiFixes = recordedLatitudes(helsinkiFile);
    ASSERT_GT(helsinkiFixes.size(), londonFixes.size()) << "recording stopped when the other closed";
    for (double latitude : helsinkiFixes)
        ASSERT_NEAR(latitude, 60.17, 0.01);
}

} // namespace
