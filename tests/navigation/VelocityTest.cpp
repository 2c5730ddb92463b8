/*
 * Follows a velocity report from its payload to the three labelled rows on screen. parseVelocity()
 * reads the bytes, then ecefVelocityView() keeps each sign while enuVelocityView() turns it into a
 * direction word beside the magnitude.
 */
#include <gtest/gtest.h>

#include "PayloadBuilder.h"
#include "navigation/VelocityView.h"

namespace {

// The two 99s fill up the five-single payload and must not show in any row. ASSERT cannot be used
// in a function that returns a value, so a failed parse is reported and the test goes on with an
// empty Velocity.
Velocity parse(double a, double b, double c)
{
    const PayloadBuilder p = PayloadBuilder().single(a).single(b).single(c).single(99).single(99);
    const auto velocity = parseVelocity(p.data(), p.size());
    EXPECT_TRUE(velocity);
    return velocity.value_or(Velocity{});
}

void expectRows(const VelocityView& v, const char* const (&labels)[3], const char* const (&values)[3])
{
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.label[i], labels[i]);
        EXPECT_STREQ(v.value[i].data(), values[i]);
    }
}

TEST(VelocityView, EcefKeepsTheSign)
{
    const VelocityView v = ecefVelocityView(parse(-3.456, 0, 0.5));
    EXPECT_EQ(v.groupCaption, "ECEF Velocity");
    EXPECT_EQ(v.groupHint, "Velocity: Packet 43");
    expectRows(v, {"X", "Y", "Z"}, {"-3.46", "0.00", "0.50"});
}

TEST(VelocityView, EnuShowsMagnitudesWithDirectionWords)
{
    const VelocityView v = enuVelocityView(parse(-3.456, 0, 0.5));
    EXPECT_EQ(v.groupCaption, "ENU Velocity");
    EXPECT_EQ(v.groupHint, "Velocity: Packet 56");
    // A zero takes the positive word, here North.
    expectRows(v, {"West", "North", "Up"}, {"3.46", "0.00", "0.50"});

    expectRows(enuVelocityView(parse(3.456, -12.0, -0.004)), {"East", "South", "Down"}, {"3.46", "12.00", "0.00"});
}

TEST(VelocityView, TinyNegativeSpeedStillCarriesTheNegativeWord)
{
    // The word comes from the sign before rounding: -0.004 shows as 0.00 but stays West.
    expectRows(enuVelocityView(parse(-0.004, 0, 0.001)), {"West", "North", "Up"}, {"0.00", "0.00", "0.00"});
}

TEST(VelocityReport, ShortReportIsIgnored)
{
    const PayloadBuilder p = PayloadBuilder().single(1).single(2).single(3).single(4).single(5);
    // Five singles make 20 bytes. Twelve would already hold the three speeds, yet the report is
    // still refused.
    EXPECT_FALSE(parseVelocity(p.data(), 12));
    EXPECT_FALSE(parseVelocity(p.data(), 19));
    EXPECT_TRUE(parseVelocity(p.data(), 20));
}

} // namespace
