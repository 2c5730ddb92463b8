// Typed entries of the receiver configuration and initial position dialogs
// turned into what their commands carry, or refused before anything is sent.

#include <gtest/gtest.h>

#include <bit>
#include <ostream>
#include <string>

#include "config/InitialPosition.h"
#include "config/ReceiverConfigEntry.h"

namespace {

uint32_t bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

ReceiverConfigEntries untouched()
{
    ReceiverConfigEntries e;
    e.elevationMask = e.signalLevelMask = e.pdopMask = e.pdopSwitch = e.dgpsAgeLimit = "-1";
    return e;
}

TEST(ReceiverConfigEntry, UntouchedDialogSendsLeaveAsItIs)
{
    const auto result = receiverConfigFromEntries(untouched(), ".");
    ASSERT_TRUE(std::holds_alternative<ReceiverConfig>(result));
    const auto& c = std::get<ReceiverConfig>(result);
    EXPECT_EQ(c.receiverMode, 0xFF);
    EXPECT_EQ(c.dgpsMode, 0xFF);
    EXPECT_EQ(c.dynamicsCode, 0xFF);
    EXPECT_EQ(c.trackMode, 0xFF);
    EXPECT_EQ(bits(c.elevationMask), 0xBC8EFA2Du); // -1 degree in radians, by 3.14159 / 180
    EXPECT_EQ(bits(c.signalLevelMask), 0xBF800000u);
    EXPECT_EQ(bits(c.pdopMask), 0xBF800000u);
    EXPECT_EQ(bits(c.pdopSwitch), 0xBF800000u);
    EXPECT_EQ(c.dgpsAgeLimit, 0xFF);
}

TEST(ReceiverConfigEntry, RowsAndTextsBecomeTheRecord)
{
    ReceiverConfigEntries e = untouched();
    e.receiverModeRow = 4; // "Full Position (3D)"
    e.dgpsModeRow = 3;     // "DGPS auto"
    e.dynamicsCodeRow = 1; // "Land"
    e.trackModeRow = 2;    // "Weighted All-in-View"
    e.elevationMask = "5";
    e.signalLevelMask = " 6.5 ";
    e.pdopMask = "1.2E1";
    e.pdopSwitch = "8";
    e.dgpsAgeLimit = "30";
    const auto c = std::get<ReceiverConfig>(receiverConfigFromEntries(e, "."));
    EXPECT_EQ(c.receiverMode, 4);
    EXPECT_EQ(c.dgpsMode, 3);
    EXPECT_EQ(c.dynamicsCode, 1);
    EXPECT_EQ(c.trackMode, 2);
    EXPECT_EQ(bits(c.elevationMask), 0x3DB2B8B8u);
    EXPECT_EQ(c.signalLevelMask, 6.5f);
    EXPECT_EQ(c.pdopMask, 12.0f);
    EXPECT_EQ(c.pdopSwitch, 8.0f);
    EXPECT_EQ(c.dgpsAgeLimit, 30);
}

struct AgeCase {
    const char* name;
    const char* text;
    int byte; // -1: refused
};

void PrintTo(const AgeCase& c, std::ostream* os)
{
    *os << c.name;
}

const AgeCase ageCases[] = {
    {"typical", "30", 0x1E},
    {"fractionTruncated", "30.9", 0x1E},
    {"leaveAsItIs", "-1", 0xFF},
    {"minusOneAndAHalfTruncatesToMinusOne", "-1.5", 0xFF},
    {"minusAHalfTruncatesToZero", "-0.5", 0x00},
    {"zero", "0", 0x00},
    {"largest", "255", 0xFF},
    {"largestWithFraction", "255.9", 0xFF},
    {"oneTooMany", "256", -1},
    {"wouldWrapTo44", "300", -1},
    {"negative", "-5", -1},
    {"minusTwo", "-2", -1},
    {"huge", "1e20", -1},
};

class DgpsAgeLimit : public ::testing::TestWithParam<AgeCase> {};

TEST_P(DgpsAgeLimit, OnlyMinusOneOrZeroTo255GoesOut)
{
    const AgeCase& c = GetParam();
    ReceiverConfigEntries e = untouched();
    e.dgpsAgeLimit = c.text;
    const auto result = receiverConfigFromEntries(e, ".");
    if (c.byte < 0) {
        ASSERT_TRUE(std::holds_alternative<EntryRefusal>(result));
        const auto& refusal = std::get<EntryRefusal>(result);
        EXPECT_EQ(refusal.text, "'" + std::string(c.text)
                                    + "' is not a valid DGPS age limit: it must be -1 (Don't Set) or 0 to 255 seconds.");
        EXPECT_EQ(refusal.caption, "Skyvane32");
    } else {
        ASSERT_TRUE(std::holds_alternative<ReceiverConfig>(result));
        EXPECT_EQ(std::get<ReceiverConfig>(result).dgpsAgeLimit, c.byte);
    }
}

INSTANTIATE_TEST_SUITE_P(ReceiverConfigEntry, DgpsAgeLimit, ::testing::ValuesIn(ageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiverConfigEntry, FirstBadTextInOrderNamesTheBox)
{
    // Bad texts everywhere from a given edit on: the box names the one that
    // comes first in the order of conversion.
    const char* const bad[5] = {"e1", "s2", "p3", "w4", "a5"};
    for (int first = 0; first < 5; ++first) {
        ReceiverConfigEntries e = untouched();
        std::string_view* texts[5] = {&e.elevationMask, &e.signalLevelMask, &e.pdopMask, &e.pdopSwitch,
                                      &e.dgpsAgeLimit};
        for (int i = first; i < 5; ++i)
            *texts[i] = bad[i];
        const auto result = receiverConfigFromEntries(e, ".");
        ASSERT_TRUE(std::holds_alternative<EntryRefusal>(result)) << first;
        EXPECT_EQ(std::get<EntryRefusal>(result).text,
                  "'" + std::string(bad[first]) + "' is not a valid floating point value.");
    }

    // A bad number goes before an age out of range.
    ReceiverConfigEntries e = untouched();
    e.pdopSwitch = "x";
    e.dgpsAgeLimit = "300";
    EXPECT_EQ(std::get<EntryRefusal>(receiverConfigFromEntries(e, ".")).text,
              "'x' is not a valid floating point value.");
}

TEST(ReceiverConfigEntry, UsesTheGivenDecimalSeparator)
{
    ReceiverConfigEntries e = untouched();
    e.signalLevelMask = "6,5";
    EXPECT_EQ(std::get<ReceiverConfig>(receiverConfigFromEntries(e, ",")).signalLevelMask, 6.5f);
    e.signalLevelMask = "6.5";
    EXPECT_EQ(std::get<EntryRefusal>(receiverConfigFromEntries(e, ",")).text,
              "'6.5' is not a valid floating point value.");
}

// ---- initial position -------------------------------------------------------

struct PositionCase {
    const char* name;
    PositionMode mode;
    const char* texts[3];
    uint32_t singles[3];
    uint8_t id;
};

void PrintTo(const PositionCase& c, std::ostream* os)
{
    *os << c.name;
}

const PositionCase positionCases[] = {
    {"approximateLla", PositionMode::ApproxLla, {"45", "-90", "100"}, {0x3F490FD0, 0xBFC90FD0, 0x42C80000}, 0x2B},
    // 3.14159, not the single nearest pi (40490FDB).
    {"halfCircle", PositionMode::ExactLla, {"180", "-180", "0"}, {0x40490FD0, 0xC0490FD0, 0x00000000}, 0x32},
    {"approximateEcef", PositionMode::ApproxEcef, {"1", "2", "-1"}, {0x3F800000, 0x40000000, 0xBF800000}, 0x23},
    {"exactEcefUnscaled", PositionMode::ExactEcef, {"180", "6378137", "-1e3"}, {0x43340000, 0x4AC2A532, 0xC47A0000},
     0x31},
};

class PositionEntry : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionEntry, DegreesBecomeRadiansByTheProgramsPi)
{
    const PositionCase& c = GetParam();
    const std::string_view texts[3] = {c.texts[0], c.texts[1], c.texts[2]};
    const auto result = positionFromEntries(c.mode, texts, ".");
    ASSERT_TRUE(std::holds_alternative<PositionValues>(result));
    const auto& v = std::get<PositionValues>(result);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bits(v.values[i]), c.singles[i]) << i;
    EXPECT_EQ(positionCommandId(c.mode), c.id);
}

INSTANTIATE_TEST_SUITE_P(InitialPosition, PositionEntry, ::testing::ValuesIn(positionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InitialPosition, FirstBadTextInOrderNamesTheBox)
{
    const std::string_view emptyLongitude[3] = {"45", "", "x"};
    EXPECT_EQ(std::get<EntryRefusal>(positionFromEntries(PositionMode::ApproxLla, emptyLongitude, ".")).text,
              "'' is not a valid floating point value.");
    const std::string_view badZ[3] = {"1", "2", "3m"};
    const auto refusal = std::get<EntryRefusal>(positionFromEntries(PositionMode::ExactEcef, badZ, "."));
    EXPECT_EQ(refusal.text, "'3m' is not a valid floating point value.");
    EXPECT_EQ(refusal.caption, "Skyvane32");
}

} // namespace
