// How old the main window's values are: each group by its own reports, and
// everything while the port is lost.

#include <QGroupBox>

#include <set>

#include "app/DataAgeDisplay.h"
#include "app/PollingTick.h"
#include "tests/navigation/DisplayFixture.h"
#include "tests/navigation/PayloadBuilder.h"
#include "tests/support/Program.h"

namespace {

class GroupAge : public DisplayTest {
protected:
    double now = 100;

    void SetUp() override
    {
        DisplayTest::SetUp();
        programMainWindow()->session().setViewClock([this] { return now; });
    }
    void TearDown() override
    {
        DisplayTest::TearDown();
    }

    // The groups whose value panels are greyed; a group greyed in part is
    // named with a "?".
    static std::set<QString> greyed()
    {
        std::set<QString> names;
        for (QGroupBox* group : mainWindow()->findChildren<QGroupBox*>()) {
            int stale = 0, all = 0;
            for (Panel* panel : group->findChildren<Panel*>()) {
                ++all;
                stale += panel->stale();
            }
            if (stale == all && all > 0)
                names.insert(group->objectName());
            else if (stale > 0)
                names.insert(group->objectName() + QLatin1Char('?'));
        }
        return names;
    }
};

const std::set<QString> everyGroup = {
    QStringLiteral("GroupBox_Time"),     QStringLiteral("GroupBox_Velocity"), QStringLiteral("GroupBox_DeltaPos"),
    QStringLiteral("GroupBox_Position"), QStringLiteral("GroupBox_Status"),   QStringLiteral("GroupBox_Levels"),
    QStringLiteral("GroupBox_DOP"),
};

// Which report keeps which group current: with only that report coming, the
// other groups grey after three seconds while the link itself is not silent.
// After a cold reset the receiver has no fix and reports no position, but it
// answers every poll: the time of the last fix must not look current.
TEST_F(GroupAge, EachGroupIsAsOldAsItsOwnReports)
{
    const std::set<QString> position = {QStringLiteral("GroupBox_Time"), QStringLiteral("GroupBox_Position"),
                                        QStringLiteral("GroupBox_DeltaPos")};
    const struct {
        const char* name;
        int id;
        std::vector<uint8_t> payload;
        std::set<QString> current;
    } rows[] = {
        {"GPS time", 0x41, PayloadBuilder().single(309909.25).u16(1403).single(14).bytes, {QStringLiteral("GroupBox_Time")}},
        {"LLA position", 0x4A, PayloadBuilder().single(0.9).single(-0.01).single(40).single(0).single(309909).bytes, position},
        {"LLA position, double", 0x84, PayloadBuilder().dbl(0.9).dbl(-0.01).dbl(40).dbl(0).single(309909).bytes, position},
        {"XYZ position", 0x42, PayloadBuilder().single(3.9e6).single(-1e3).single(5e6).single(309909).bytes, position},
        {"XYZ position, double", 0x83, PayloadBuilder().dbl(3.9e6).dbl(-1e3).dbl(5e6).dbl(0).single(309909).bytes, position},
        {"ENU velocity", 0x56, PayloadBuilder().single(1).single(2).single(0).single(0).single(309909).bytes,
         {QStringLiteral("GroupBox_Velocity")}},
        {"XYZ velocity", 0x43, PayloadBuilder().single(1).single(2).single(0).single(0).single(309909).bytes,
         {QStringLiteral("GroupBox_Velocity")}},
        {"health", 0x46, {0x00, 0x00}, {QStringLiteral("GroupBox_Status")}},
        {"machine status", 0x4B, {0x5A, 0x00, 0x01}, {QStringLiteral("GroupBox_Status")}},
        {"DGPS mode", 0x82, {0x03}, {QStringLiteral("GroupBox_Status")}},
        {"satellite selection", 0x6D,
         PayloadBuilder().u8((2 << 4) | 4).single(2.5).single(1.5).single(2).single(1).u8(7).u8(12).bytes,
         {QStringLiteral("GroupBox_Status"), QStringLiteral("GroupBox_DOP")}},
        {"tracking status", 0x5C,
         PayloadBuilder().u8(7).u8(0).u8(1).u8(1).single(40).single(309909).single(0.5).single(1.2).u8(0).u8(1).u8(0).u8(0).bytes,
         {QStringLiteral("GroupBox_Levels")}},
        {"software versions", 0x45, {7, 6, 9, 14, 99, 3, 1, 6, 2, 99}, {}},
        {"I/O options", 0x55, {0x02, 0x02, 0x00, 0x00}, {}},
        {"an LLA position cut short", 0x4A, {1, 2, 3}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        programMainWindow()->session().dataAge() = DataAgeState{};
        programMainWindow()->forgetDataAgeMarks();
        now = 100;
        showDataAge(*programMainWindow());
        EXPECT_EQ(greyed(), std::set<QString>{});
        for (int step = 1; step <= 12; ++step) {
            now += 0.5;
            dispatch(row.id, row.payload);
            showDataAge(*programMainWindow());
            if (step == 5) { // 2.5 s: nothing is old yet
                EXPECT_EQ(greyed(), std::set<QString>{});
            }
        }
        EXPECT_EQ(control<Panel>("Panel_DataAge")->caption(), QString()) << "the link itself is not silent";
        std::set<QString> old;
        for (const QString& group : everyGroup)
            if (!row.current.count(group))
                old.insert(group);
        EXPECT_EQ(greyed(), old);
    }
}

// A port that is lost (an adapter pulled out, a serial server gone) brings
// nothing more: every value is old at once, not three seconds later.
TEST_F(GroupAge, EverythingIsGreyedWhileThePortIsLost)
{
    showDataAge(*programMainWindow());
    now += 0.5;
    dispatch(0x4A, PayloadBuilder().single(0.9).single(-0.01).single(40).single(0).single(309909).bytes);
    dispatch(0x46, {0x00, 0x00});
    showDataAge(*programMainWindow());
    EXPECT_FALSE(control<Panel>("Panel_LatDeg")->stale());
    device->pull();
    now += 0.2;
    runPollingTick(*programMainWindow());
    EXPECT_EQ(greyed(), everyGroup);
    EXPECT_TRUE(control<Panel>("Panel_Health")->stale());
    EXPECT_TRUE(control<Panel>("Panel_LatDeg")->stale());
    EXPECT_EQ(control<Panel>("Panel_LatDeg")->caption().trimmed().isEmpty(), false) << "what it showed stays";
}

} // namespace
