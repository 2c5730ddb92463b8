/*
 * Checks the parsing of a ten-byte version report, the texts made from it, and the rule for early
 * firmware. The rule depends on the major navigation version and on the detect result passed
 * beside it, where 1 means the restriction is already in force.
 */
#include <gtest/gtest.h>

#include "tracking/SoftwareVersions.h"

namespace {

TEST(SoftwareVersions, ShowsVersionsAndDates)
{
    // Two groups of five bytes: major, minor, month, day, year. 03 0F 62 therefore reads 3/15/98.
    const uint8_t payload[10] = {0x07, 0x02, 0x03, 0x0F, 0x62, 0x01, 0x05, 0x02, 0x0A, 0x61};
    const auto versions = parseSoftwareVersions(payload, 10);
    ASSERT_TRUE(versions);
    const SoftwareVersionsView v = softwareVersionsView(*versions);
    EXPECT_STREQ(v.navVersion.data(), "7.2");
    EXPECT_STREQ(v.version.data(), "Ver 7.2");
    EXPECT_STREQ(v.navDate.data(), "3/15/98");
    EXPECT_STREQ(v.sigVersion.data(), "1.5");
    EXPECT_STREQ(v.sigDate.data(), "2/10/97");
    EXPECT_FALSE(appliesEarlyFirmwareRule(*versions, 2));
}

TEST(SoftwareVersions, LargestNumbersFitTheirTexts)
{
    // 255 is the widest a byte can print, so these are the longest texts.
    const uint8_t payload[10] = {255, 255, 255, 255, 255, 0, 0, 0, 0, 0};
    const SoftwareVersionsView v = softwareVersionsView(*parseSoftwareVersions(payload, 10));
    EXPECT_STREQ(v.version.data(), "Ver 255.255");
    EXPECT_STREQ(v.navDate.data(), "255/255/255");
    EXPECT_STREQ(v.sigDate.data(), "0/0/0");
}

TEST(SoftwareVersions, EarlyFirmwareRuleActsOnlyOnce)
{
    SoftwareVersions early;
    early.navMajor = 5;
    EXPECT_TRUE(appliesEarlyFirmwareRule(early, 0));
    EXPECT_TRUE(appliesEarlyFirmwareRule(early, 2));
    EXPECT_FALSE(appliesEarlyFirmwareRule(early, 1)) << "already restricted";
    // Major 0 counts as early too; 5 is early and 6 is not.
    early.navMajor = 0;
    EXPECT_TRUE(appliesEarlyFirmwareRule(early, 2));

    SoftwareVersions later;
    later.navMajor = 6;
    EXPECT_FALSE(appliesEarlyFirmwareRule(later, 0));
    EXPECT_FALSE(appliesEarlyFirmwareRule(later, 2));
}

TEST(SoftwareVersions, ShortReportIsIgnored)
{
    // Nine bytes miss just the last year, yet nothing is parsed.
    const uint8_t payload[10] = {0x05, 0x02, 0x03, 0x0F, 0x62, 0x01, 0x05, 0x02, 0x0A, 0x61};
    EXPECT_FALSE(parseSoftwareVersions(payload, 9));
    EXPECT_FALSE(parseSoftwareVersions(payload, 1));
}

} // namespace
