/*
 * Checks how an almanac block reply is read from its raw payload and how the log words each step
 * of a download and an upload. Payloads written out as bytes go through parse; the result is
 * compared field by field or handed to a line function whose text is compared whole, line end
 * included. The cases share no state and need no receiver, window or clock, so each can run alone
 * and in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "almanac/AlmanacLog.h"
#include "almanac/AlmanacReply.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::optional<AlmanacBlockReply> parse(const Bytes& payload)
{
    return parseAlmanacBlockReply(payload.data(), static_cast<int>(payload.size()));
}

TEST(AlmanacReply, HeaderAndDataOfTheReply)
{
    // The first four bytes are status, type, PRN and length, and the data starts at the fifth: 02
    // 02 05 03 gives status 2, type 2, PRN 5 and three data bytes.
    const auto reply = parse({0x02, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 2);
    EXPECT_EQ(reply->type, 2);
    EXPECT_EQ(reply->prn, 5);
    EXPECT_EQ(reply->length, 3);
    EXPECT_EQ(reply->carried, 3);
    EXPECT_EQ(Bytes(reply->data.begin(), reply->data.begin() + 3), (Bytes{0xAA, 0xBB, 0xCC}));
    EXPECT_TRUE(reply->usableBlock());
}

TEST(AlmanacReply, LengthChecks)
{
    // carried counts the data bytes taken, no more than the length claimed: two bytes behind a
    // length of 1 give 1. Where parses is false, the last two fields are not looked at.
    struct Row {
        const char* name;
        Bytes payload;
        bool parses;
        int carried;
        bool usable;
    };
    const Row rows[] = {
        {"no header", {0x02, 0x03, 0x00}, false, 0, false},
        {"header only, length 0", {0x02, 0x03, 0x00, 0x00}, true, 0, true},
        {"claims more than it carries", {0x02, 0x02, 0x05, 0x03, 0xAA}, true, 1, false},
        {"carries more than it claims", {0x02, 0x02, 0x05, 0x01, 0xAA, 0xBB}, true, 1, true},
        {"not available", {0x00, 0x03, 0x00, 0x00}, true, 0, false},
        {"upload answer", {0x01, 0x02, 0x05, 0x00}, true, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto reply = parse(row.payload);
        // A mismatch ends the test here, and the check below skips a reply that rightly did not
        // parse, so an empty optional is never read.
        ASSERT_EQ(reply.has_value(), row.parses);
        if (!reply)
            continue;
        EXPECT_EQ(reply->carried, row.carried);
        EXPECT_EQ(reply->usableBlock(), row.usable);
    }
}

std::string line(const AlmanacLogLine& l)
{
    return l.data();
}

TEST(AlmanacLog, DownloadLines)
{
    EXPECT_EQ(line(almanacRequestLine(3, 0)), "Almanac health page, t_oa, wn_oa requested...\r\n");
    EXPECT_EQ(line(almanacRequestLine(2, 5)), "SV 5 almanac requested...\r\n");
    EXPECT_EQ(line(almanacRequestLine(2, 32)), "SV 32 almanac requested...\r\n");
    EXPECT_EQ(line(almanacRequestLine(4, 0)), "Ionospheric data requested...\r\n");
    EXPECT_EQ(line(almanacRequestLine(5, 0)), "UTC time data requested...\r\n");

    EXPECT_EQ(line(almanacDownloadReplyLine(*parse({0x02, 0x02, 0x05, 0x03, 0xAA, 0xBB, 0xCC}))),
              "   received, length = 3\r\n");
    EXPECT_EQ(line(almanacDownloadReplyLine(*parse({0x00, 0x03, 0x00, 0x00}))), "Data not available!\r\n");
    // 0x2B claims 43 bytes and one follows the header, so the line has to give both numbers.
    EXPECT_EQ(line(almanacDownloadReplyLine(*parse({0x02, 0x02, 0x05, 0x2B, 0xAA}))),
              "   cut short: length = 43, 1 bytes received!\r\n");
}

TEST(AlmanacLog, UploadLines)
{
    // Upload lines pad the satellite number to two digits, "SV 07", where the download's request
    // lines write "SV 5".
    EXPECT_EQ(line(almanacAnnounceLine(1, 7)), "Almanac raw for SV 07...\r\n");
    EXPECT_EQ(line(almanacAnnounceLine(2, 5)), "Almanac data for SV 05...\r\n");
    EXPECT_EQ(line(almanacAnnounceLine(3, 0)), "Almanac health page, t_oa, wn_oa... \r\n");
    EXPECT_EQ(line(almanacAnnounceLine(4, 0)), "Ionosphere data... \r\n");
    EXPECT_EQ(line(almanacAnnounceLine(5, 0)), "UTC time correction data... \r\n");
    EXPECT_EQ(line(almanacUploadReplyLine(*parse({0x01, 0x02, 0x05, 0x00}))), "   Data block acknowledged\r\n");
    EXPECT_EQ(line(almanacUploadReplyLine(*parse({0x03, 0x02, 0x05, 0x00}))), "   Data block rejected\r\n");
    EXPECT_EQ(line(almanacBlockTooLongLine(96)), "   Data block not sent: 96 bytes, at most 95 fit!\r\n");
}

} // namespace
