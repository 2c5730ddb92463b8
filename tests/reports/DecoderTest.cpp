// Streams through the assembler and the report layer into the decoder's
// lines: every report kind, unknown and short reports, and damaged input.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <memory>
#include <variant>

#include "reports/ReportLines.h"
#include "reports/ReportTable.h"

#include "tests/navigation/PayloadBuilder.h"
#include "tests/reports/DecodeStreams.h"

namespace {

// frameOf doubles a DLE byte in the payload, so a frame can be longer than the payload plus four.
// The selection report below has 21 payload bytes but takes 26 in the stream, because 2.25 as a
// single is 40 10 00 00 and its 0x10 is sent twice.
Bytes framed(uint8_t id, const PayloadBuilder& b)
{
    return frameOf(packetOf(id, b.bytes));
}

// Where the fields of type T stand among the parsed reports.
template <typename T>
std::size_t parsedIndexOf()
{
    // Building the variant with T in place gives T's position without a number written here. It
    // compiles only if T is default-constructible and stands exactly once in ParsedReport.
    return ParsedReport(std::in_place_type<T>).index();
}

// Spells the hex dump of a payload of equal bytes: "20" taken 56 times stands for 56 bytes of
// 0x20. Zero times gives an empty text.
std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

struct StreamCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    Bytes stream;
    // One text per complete packet, in stream order and without the newline. They are compared as
    // whole strings, so the order of keys and the format of numbers count too.
    std::vector<std::string> json;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StreamCase. Without it a failure would print the struct's raw bytes instead of the case's name.
void PrintTo(const StreamCase& c, std::ostream* os)
{
    *os << c.name;
}

// Byte 0 is the sub code and bytes 1 and 2 are the index, high byte first; the other 40 stay zero.
// Index 13 goes in as 00 0D, index 200 as 00 C8.
Bytes datumReport(uint16_t index)
{
    Bytes payload(43, 0);
    payload[0] = 0x15;
    payload[1] = uint8_t(index >> 8);
    payload[2] = uint8_t(index);
    return frameOf(packetOf(0x8F, payload));
}

Bytes receiverConfigReport()
{
    PayloadBuilder b;
    // Has to come first, because the assignment replaces the whole content while the calls below
    // append to it. These are 15 bytes, with receiver mode 4 and DGPS mode 2 at bytes 1 and 2. The
    // four singles therefore start at byte 15, and the age limit of 30 lands at byte 35 of 40.
    b.bytes = {0x03, 0x04, 0x02, 0x01, 0xFF, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // The elevation mask travels in radians: 0.0872664 is what the expected line shows as 5.0
    // degrees.
    b.single(0.0872664).single(6).single(12).single(8).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(30);
    b.u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF);
    return framed(0xBB, b);
}

// Offsets count stream bytes up to the frame's first DLE. "values" holds the number as parsed and
// "shown" its rounded display: 0.66 sent as a single reads 0.6600000262260437, sent as a double
// 0.66, and exact ties go to the even digit, so 2.25 shows 2.2 and 1.75 shows 1.8. The first LLA
// fix is its own start point, hence deltas of 0.00. Reports that are unknown, short or only named
// give their payload in hex, with the sub code kept and doubled DLEs undone: 99 01 10 prints
// "0110".
const StreamCase streamCases[] = {
    {"GpsTime", framed(0x41, PayloadBuilder().single(309909.25).u16(1000).single(13)),
     {R"j({"offset":0,"id":"0x41","name":"GPS time","values":{"timeOfWeek_s":309909.25,"week":1000,"gpsUtcOffset_s":13},"shown":{"Panel_Week":"1000","Panel_Date":"Mar 10, 1999"}})j"}},
    {"EcefPosition",
     framed(0x42, PayloadBuilder().single(-2694044.5).single(-4266368.0).single(3888302.25).single(309909.25)),
     {R"j({"offset":0,"id":"0x42","name":"Single-precision XYZ position","values":{"x_m":-2694044.5,"y_m":-4266368,"z_m":3888302.25,"timeOfFix_s":309909.25},"shown":{"GroupBox_Position":"ECEF Position","Panel_X":"-2694044.50","Label_Lat_X":"X","Label_Pmode1":"m","Panel_Y":"-4266368.00","Label_Lon_Y":"Y","Label_Pmode2":"m","Panel_Alt_Z":"3888302.25","Label_Alt_Z":"Z","Panel_Time":"Wed 14:05:09.25","Panel_TOW":"309909.25"}})j"}},
    {"EcefVelocity", framed(0x43, PayloadBuilder().single(1.5).single(-0.25).single(0.004).single(0).single(0)),
     {R"j({"offset":0,"id":"0x43","name":"XYZ velocity","values":{"x_mps":1.5,"y_mps":-0.25,"z_mps":0.004},"shown":{"GroupBox_Velocity":"ECEF Velocity","Panel_Vel1":"1.50","Label_Vel1":"X","Panel_Vel2":"-0.25","Label_Vel2":"Y","Panel_Vel3":"0.00","Label_Vel3":"Z"}})j"}},
    {"SoftwareVersions", framed(0x45, PayloadBuilder().u8(7).u8(13).u8(3).u8(12).u8(98).u8(5).u8(1).u8(11).u8(24).u8(97)),
     {R"j({"offset":0,"id":"0x45","name":"Software version","values":{"navigationMajor":7,"navigationMinor":13,"signalMajor":5,"signalMinor":1},"shown":{"Form_Product.Panel_NavVersion":"7.13","Panel_Version":"Ver 7.13","Form_Product.Panel_NavDate":"3/12/98","Form_Product.Panel_SigVersion":"5.1","Form_Product.Panel_SigDate":"11/24/97"}})j"}},
    {"EarlyFirmwareGreysConfiguration", framed(0x45, PayloadBuilder().u8(5).u8(0).u8(1).u8(1).u8(96).u8(5).u8(0).u8(1).u8(1).u8(96)),
     {R"j({"offset":0,"id":"0x45","name":"Software version","values":{"navigationMajor":5,"navigationMinor":0,"signalMajor":5,"signalMinor":0},"shown":{"Form_Product.Panel_NavVersion":"5.0","Panel_Version":"Ver 5.0","Form_Product.Panel_NavDate":"1/1/96","Form_Product.Panel_SigVersion":"5.0","Form_Product.Panel_SigDate":"1/1/96"},"enabled":{"ConfigureGPS":false,"ConfigureFilters":false,"ConfigureSerial":false}})j"}},
    {"Health", framed(0x46, PayloadBuilder().u8(0x00).u8(0x11)),
     {R"j({"offset":0,"id":"0x46","name":"Health of receiver","values":{"status":0,"errorBits":17},"shown":{"Panel_Health":"Doing Position Fixes","Label_BBRAMLed":"not available at start","Label_AntennaLed":"feed line fault"},"colors":{"Shape_Err1":"clYellow","Shape_Err2":"clRed"}})j"}},
    {"LlaPositionTakesTheStartPoint", framed(0x4A, PayloadBuilder().single(0.66).single(-2.14).single(25.5).single(0).single(309910)),
     {R"j({"offset":0,"id":"0x4A","name":"Single-precision LLA position","values":{"latitude_rad":0.6600000262260437,"longitude_rad":-2.140000104904175,"altitude_m":25.5,"timeOfFix_s":309910},"shown":{"GroupBox_Position":"LLA Position","Panel_LatDeg":"37°","Panel_LatMin":"48.91479'","Panel_NorthSouth":"N","Label_Lat_X":"Latitude","Label_Pmode1":"","Panel_LonDeg":"122°","Panel_LonMin":"36.78452'","Panel_EastWest":"W","Label_Lon_Y":"Longitude","Label_Pmode2":"","Panel_Alt_Z":"25.5","Label_Alt_Z":"Altitude","Panel_Time":"Wed 14:05:10.00","Panel_TOW":"309910.00","Panel_DeltaLat":"0.00","Panel_DeltaLon":"0.00"}})j"}},
    {"MachineStatus", framed(0x4B, PayloadBuilder().u8(0x5A).u8(0x0A).u8(0)),
     {R"j({"offset":0,"id":"0x4B","name":"Machine and code status","values":{"statusBits":10},"shown":{"Label_RTCLed":"not available at start","Label_AlmanacLed":"not complete & current"},"colors":{"Shape_Err3":"clYellow","Shape_Err4":"clYellow"}})j"}},
    {"OperatingParametersAreNamedOnly", framed(0x4C, PayloadBuilder().u8(4).single(0.1745).single(4).single(12).single(8)),
     {R"j({"offset":0,"id":"0x4C","name":"Operating parameters","bytes":"043E32B021408000004140000041000000"})j"}},
    {"EnuVelocity", framed(0x56, PayloadBuilder().single(-0.004).single(2.5).single(-1).single(0).single(0)),
     {R"j({"offset":0,"id":"0x56","name":"ENU velocity","values":{"east_mps":-0.004,"north_mps":2.5,"up_mps":-1},"shown":{"GroupBox_Velocity":"ENU Velocity","Panel_Vel1":"0.00","Label_Vel1":"West","Panel_Vel2":"2.50","Label_Vel2":"North","Panel_Vel3":"1.00","Label_Vel3":"Down"}})j"}},
    // Selection first, so the tracking row marks its satellite as in the fix.
    {"SelectionThenTracking",
     joined({framed(0x6D, PayloadBuilder().u8(0x44).single(2.25).single(1.5).single(1.75).single(1.0).u8(17).u8(3).u8(22).u8(6)),
             framed(0x5C, PayloadBuilder().u8(17).u8(0x10).u8(1).u8(1).single(42.5).single(309909.5).single(0.7).single(2.1).u8(0).u8(0).u8(0).u8(1))}),
     {R"j({"offset":0,"id":"0x6D","name":"Satellite selection","values":{"mode":68,"satelliteCount":4,"pdop":2.25,"hdop":1.5,"vdop":1.75,"tdop":1,"satellites":"17   3  22   6"},"shown":{"Panel_RecMode":"Auto (3-D)  4 SV","Form_Track.Panel_PDOP":"2.2","Panel_PDOP":"2.2","Form_Track.Panel_HDOP":"1.5","Panel_HDOP":"1.5","Form_Track.Panel_VDOP":"1.8","Panel_VDOP":"1.8","Form_Track.Panel_TDOP":"1.0","Panel_TDOP":"1.0","Form_Track.Panel_SVSel":"17   3  22   6"}})j",
      R"j({"offset":26,"id":"0x5C","name":"Satellite tracking status","values":{"prn":17,"slot":0,"channel":3,"acquisition":1,"ephemeris":1,"signalLevel_amu":42.5,"measurementTime_s":309909.5,"elevation_rad":0.7,"azimuth_rad":2.1,"oldData":0,"integerMs":0,"badData":0,"dataCollection":1},"shown":{"Form_Track.Panel_TS3":"17  0   3    1   1    42.5  309909.5  40.1  120.3    0    0   0   1","Panel_SV3":"17","Panel_AMU3":"42.5","Panel_AZ3":"120.3","Panel_EL3":"40.1"},"colors":{"Panel_SV3":"clLime"}})j"}},
    {"DgpsMode", framed(0x82, PayloadBuilder().u8(3)),
     {R"j({"offset":0,"id":"0x82","name":"Differential position fix mode","values":{"mode":3},"shown":{"Panel_DGPS":"Auto (Diff. currently on)"}})j"}},
    {"EcefPositionDouble", framed(0x83, PayloadBuilder().dbl(-2694044.25).dbl(-4266368.5).dbl(3888302.125).dbl(0).single(309911)),
     {R"j({"offset":0,"id":"0x83","name":"Double-precision XYZ position","values":{"x_m":-2694044.25,"y_m":-4266368.5,"z_m":3888302.125,"timeOfFix_s":309911},"shown":{"GroupBox_Position":"ECEF Position","Panel_X":"-2694044.25","Label_Lat_X":"X","Label_Pmode1":"m","Panel_Y":"-4266368.50","Label_Lon_Y":"Y","Label_Pmode2":"m","Panel_Alt_Z":"3888302.12","Label_Alt_Z":"Z","Panel_Time":"Wed 14:05:11.00","Panel_TOW":"309911.00"}})j"}},
    {"LlaPositionDouble", framed(0x84, PayloadBuilder().dbl(0.66).dbl(-2.14).dbl(25.5).dbl(0).single(309912)),
     {R"j({"offset":0,"id":"0x84","name":"Double-precision LLA position","values":{"latitude_rad":0.66,"longitude_rad":-2.14,"altitude_m":25.5,"timeOfFix_s":309912},"shown":{"GroupBox_Position":"LLA Position","Panel_LatDeg":"37°","Panel_LatMin":"48.91478'","Panel_NorthSouth":"N","Label_Lat_X":"Latitude","Label_Pmode1":"","Panel_LonDeg":"122°","Panel_LonMin":"36.78430'","Panel_EastWest":"W","Label_Lon_Y":"Longitude","Label_Pmode2":"","Panel_Alt_Z":"25.5","Label_Alt_Z":"Altitude","Panel_Time":"Wed 14:05:12.00","Panel_TOW":"309912.00","Panel_DeltaLat":"0.00","Panel_DeltaLon":"0.00"}})j"}},
    {"TimeAccepted", framed(0x4E, PayloadBuilder().u8('Y')),
     {R"j({"offset":0,"id":"0x4E","name":"Initial time accepted","values":{"accepted":true},"shown":{},"colors":{"Form_InitialTime.Shape_TimeAccepted":"clLime"}})j"}},
    {"IoOptions", framed(0x55, PayloadBuilder().u8(0x16).u8(0x02).u8(0x01).u8(0x00)),
     {R"j({"offset":0,"id":"0x55","name":"I/O options","values":{"position":22,"velocity":2,"timing":1,"auxiliary":0},"shown":{"Label_Datum":"MSL","Label_TimeMode":"UTC"},"selected":{"Form_IOOptions.RadioGroup_Format":1,"Form_IOOptions.RadioGroup_AltOut":1,"Form_IOOptions.RadioGroup_AltIn":0,"Form_IOOptions.RadioGroup_Precision":1,"Form_IOOptions.RadioGroup_Velocity":1,"Form_IOOptions.RadioGroup_Timing":1}})j"}},
    {"AlmanacBlockIsNamedWithItsFields", framed(0x58, PayloadBuilder().u8(0x02).u8(0x02).u8(0x05).u8(0x03).u8(1).u8(2).u8(3)),
     {R"j({"offset":0,"id":"0x58","name":"Almanac block","values":{"status":2,"dataType":2,"satellite":5,"length":3,"carried":3},"shown":{}})j"}},
    {"FiltersStaticGreyedButChecked", framed(0x70, PayloadBuilder().u8(0).u8(1).u8(1).u8(0)),
     {R"j({"offset":0,"id":"0x70","name":"Filter settings","values":{"positionVelocityFilter":false,"staticFilter":true,"altitudeFilter":true},"shown":{},"enabled":{"Form_Filters.CheckBox_Static":false},"checked":{"Form_Filters.CheckBox_Dynamic":false,"Form_Filters.CheckBox_Static":true,"Form_Filters.CheckBox_Altitude":true}})j"}},
    {"Datum", datumReport(13),
     {R"j({"offset":0,"id":"0x8F","sub":"0x15","name":"Datum","values":{"datum":13},"shown":{"Panel_Datum":"European"},"selected":{"Form_IOOptions.ComboBox_Datum":13}})j"}},
    {"DatumBeyondTheListShowsNoRow", datumReport(200),
     {R"j({"offset":0,"id":"0x8F","sub":"0x15","name":"Datum","values":{"datum":200},"shown":{"Panel_Datum":""},"selected":{"Form_IOOptions.ComboBox_Datum":-1}})j"}},
    {"ReceiverConfiguration", receiverConfigReport(),
     {R"j({"offset":0,"id":"0xBB","name":"Receiver configuration","values":{"receiverMode":4,"dgpsMode":2,"dynamicsCode":1,"trackMode":1,"elevationMask_rad":0.0872664,"signalLevelMask_amu":6,"pdopMask":12,"pdopSwitch":8,"dgpsAgeLimit_s":30},"shown":{"Form_GPS.Edit_EMask":"5.0","Form_GPS.Edit_SMask":"6.0","Form_GPS.Edit_PMask":"12.0","Form_GPS.Edit_PSwitch":"8.0","Form_GPS.Edit_DGPSAge":"30"},"selected":{"Form_GPS.ComboBox_RMode":4,"Form_GPS.ComboBox_DifMode":2,"Form_GPS.ComboBox_DCode":1,"Form_GPS.ComboBox_TMode":1}})j"}},
    {"PortConfiguration", framed(0xBC, PayloadBuilder().u8(0).u8(8).u8(8).u8(3).u8(0).u8(0).u8(0).u8(2).u8(2).u8(0)),
     {R"j({"offset":0,"id":"0xBC","name":"Serial port configuration","values":{"port":1,"baudRate":8,"dataBits":3,"parity":0,"stopBits":0,"inputProtocol":2,"outputProtocol":2},"shown":{},"selected":{"Form_Serial.ComboBox_BaudRate":8,"Form_Serial.ComboBox_DataBits":0,"Form_Serial.ComboBox_Parity":0,"Form_Serial.ComboBox_StopBits":0}})j"}},
    {"SubCode20IsNamedOnly", frameOf(packetOf(0x8F, Bytes(56, 0x20))),
     {R"j({"offset":0,"id":"0x8F","sub":"0x20","name":"Last fix with extra information","bytes":")j"
      + repeated("20", 56) + R"j("})j"}},
    {"UnknownSubCode", frameOf({0x8F, 0x16, 0x01}),
     {R"j({"offset":0,"id":"0x8F","sub":"0x16","name":null,"bytes":"1601"})j"}},
    {"UnknownIdWithAStuffedDle", frameOf({0x99, 0x01, 0x10}),
     {R"j({"offset":0,"id":"0x99","name":null,"bytes":"0110"})j"}},
    {"ShortReport", frameOf({0x41, 0x01, 0x02}),
     {R"j({"offset":0,"id":"0x41","name":"GPS time","error":"short","bytes":"0102"})j"}},
    {"GarbageBetweenFrames", joined({{0x55, 0xAA}, frameOf({0x82, 0x00}), {0x7E}, frameOf({0x82, 0x01})}),
     {R"j({"offset":2,"id":"0x82","name":"Differential position fix mode","values":{"mode":0},"shown":{"Panel_DGPS":"Manual (Diff. off)"}})j",
      R"j({"offset":8,"id":"0x82","name":"Differential position fix mode","values":{"mode":1},"shown":{"Panel_DGPS":"Manual (Diff. on)"}})j"}},
    // A frame cut off by the next one's start; the end of a frame whose start
    // came before the input; a frame still open at the end.
    {"CutFrames", joined({{0x00, 0x10, 0x03}, {0x10, 0x41, 0x01, 0x02}, frameOf({0x82, 0x02}), {0x10, 0x46, 0x00}}),
     {R"j({"offset":7,"id":"0x82","name":"Differential position fix mode","values":{"mode":2},"shown":{"Panel_DGPS":"Auto (Diff. currently off)"}})j"}},
    {"OverrunIsDroppedAndDecodingGoesOn",
     joined({{0x10, 0x41}, Bytes(600, 0x22), {0x10, 0x03}, frameOf({0x82, 0x03})}),
     {R"j({"offset":604,"id":"0x82","name":"Differential position fix mode","values":{"mode":3},"shown":{"Panel_DGPS":"Auto (Diff. currently on)"}})j"}},
};

class DecoderStreams : public testing::TestWithParam<StreamCase> {};

// Without a piece size the stream goes in at 4096 bytes, more than the longest one here (609), so
// the first check decodes it in a single feed. Pieces of one byte then put a break between a DLE
// and the byte after it and inside every number, so the decoder has to carry its place from feed
// to feed.
TEST_P(DecoderStreams, GiveTheseLinesInAnyPieces)
{
    const StreamCase& c = GetParam();
    EXPECT_EQ(decodeStream(c.stream).lines, c.json);
    // The same lines whatever pieces the input arrives in.
    for (std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), std::size_t(64)})
        ASSERT_EQ(decodeStream(c.stream, LineKind::Json, piece).lines, c.json) << "pieces of " << piece;
}

TEST_P(DecoderStreams, EveryLineIsAJsonObject)
{
    // The range is a member of the temporary Decoded, and binding to it keeps that whole object
    // alive until the loop ends. A stream that gave no lines would pass here; the test above is
    // what holds their number.
    for (const std::string& line : decodeStream(GetParam().stream).lines) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line;
        // object() on a document of another kind gives an empty object, so the kind is settled
        // before the keys are looked up.
        ASSERT_TRUE(document.isObject());
        const QJsonObject o = document.object();
        EXPECT_TRUE(o.value("offset").isDouble());
        EXPECT_TRUE(o.value("id").toString().startsWith("0x"));
        // On two bools, != is an exclusive or: a line with both keys fails, and so does a line
        // with neither. A short report carries "error" beside "bytes" and passes.
        EXPECT_TRUE(o.contains("values") != o.contains("bytes")) << "decoded fields or raw bytes, not both";
    }
}

// The generator ends each test's name with the case's own, as in
// Decoder/DecoderStreams.GiveTheseLinesInAnyPieces/GpsTime, where the default would be a bare
// index.
INSTANTIATE_TEST_SUITE_P(Decoder, DecoderStreams, testing::ValuesIn(streamCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts go out a word at a time where nothing needs escaping: quotes,
// backslashes, control characters and Latin-1 letters must come through
// wherever they fall in a word and whatever the text's length.
TEST(DecoderJson, TextsOfAnyLengthReadBackExactly)
{
    // The literal is split after \x01 and \xB0 because a hex escape takes in every hex digit that
    // follows it: unsplit, \x01e would be the one character 0x1E. The whole has 23 characters.
    const std::string alphabet = std::string("ab\"c\\d\x01" "e\xB0" "fghij\x1F" "klm\xFF") + "nopq";
    auto out = std::make_unique<ReportOutput>();
    // The deleter closes the file on every way out, also when an ASSERT returns early. Declared
    // outside the loops, the file outlives each buffer that is made on it.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::tmpfile(), &std::fclose);
    ASSERT_TRUE(sink);
    const uint8_t payload[] = {0x02};
    // Every start with every length, zero included, makes 299 texts. Moving the start shifts a
    // character through its positions in the text: the quote at index 2 stands third, second and
    // first as `start` goes from 0 to 2.
    for (std::size_t start = 0; start < alphabet.size(); ++start) {
        for (std::size_t length = 0; start + length <= alphabet.size(); ++length) {
            const std::string text = alphabet.substr(start, length);
            // The output is reused from round to round, so the items of the last text have to go
            // first.
            out->clear();
            // No packet is decoded here, so the kind and the status are set by hand for the
            // writer.
            out->kind = findReportKind(0x82, payload, 1);
            out->status = ReportStatus::Decoded;
            // The text goes in by two routes, as a shown item and as a value, since the two end up
            // in different objects of the line and are checked separately.
            out->text("Panel_DGPS", text);
            out->valueText("text", text);
            // A new buffer for each text, so that pending() holds this one line and nothing of the
            // round before.
            const auto buffer = std::make_unique<OutputBuffer>(sink.get());
            writeJsonLine(*buffer, PacketLine{0, 0x82, payload, 1}, *out);
            const std::string line(buffer->pending());
            ASSERT_EQ(line.back(), '\n');
            QJsonParseError error;
            const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error).object();
            ASSERT_EQ(error.error, QJsonParseError::NoError) << line;
            // The text is Latin-1, one byte to a character, while the parser takes its input as
            // UTF-8. Byte 0xB0 must therefore come back as the single character U+00B0, and not as
            // a broken sequence or as two characters.
            const QString expected = QString::fromLatin1(text.data(), qsizetype(text.size()));
            EXPECT_EQ(o["shown"].toObject()["Panel_DGPS"].toString(), expected) << line;
            EXPECT_EQ(o["values"].toObject()["text"].toString(), expected) << line;
        }
    }
}

// A text in a fixed array is measured while it is copied, a block at a
// time: it must end at its NUL whatever lies beyond it, whatever the array's
// size, and be cut where the store runs out just as any other text.
template <std::size_t N>
void expectFixedTextsKeptExactly()
{
    auto out = std::make_unique<ReportOutput>();
    // From the empty text to one that fills the array, N + 1 rounds. In the last there is no room
    // for a NUL, and the array's own end has to end the text.
    for (std::size_t length = 0; length <= N; ++length) {
        std::array<char, N> text;
        text.fill('#'); // no NUL at all when length == N
        // Running through the alphabet rather than repeating one letter makes a block that is
        // dropped or copied to the wrong place show up in the comparison.
        for (std::size_t i = 0; i < length && i < N; ++i)
            text[i] = char('a' + i % 26);
        if (length < N)
            text[length] = '\0';
        out->clear();
        // Puts six characters into the store ahead of the text under test, which is then item 1
        // and does not begin at the start of the store.
        out->text("Panel_DGPS", "before");
        out->text("Panel_DGPS", text);
        EXPECT_EQ(out->textOf(out->item(1)), std::string_view(text.data(), length)) << N << " " << length;
    }
    // The store nearly full: what still fits, as for a text of any other kind.
    const std::string filler(100, 'f');
    // `left` is the room still free when the text goes in. It runs from none to 40, beyond the
    // longest text used here (30), so both cut and whole texts occur.
    for (int left = 0; left <= 40; ++left) {
        std::array<char, N> text;
        text.fill('#');
        // Keeps one place for the NUL: 15 characters for N = 16, and 30 for the larger arrays.
        const std::size_t length = std::min<std::size_t>(N - 1, 30);
        std::fill_n(text.begin(), length, 'z');
        text[length] = '\0';
        out->clear();
        // Whole fillers go in as long as they fit, and the line after the loop adds the remaining
        // 0 to 99 characters, so that exactly `left` stay free. If the capacity less `left` were
        // 250, that would be two fillers and then 50 characters.
        int used = 0;
        while (used + 100 <= ReportOutput::textCapacity - left) {
            out->text("Panel_DGPS", filler);
            used += 100;
        }
        out->text("Panel_DGPS", filler.substr(0, std::size_t(ReportOutput::textCapacity - left - used)));
        out->text("Panel_DGPS", text);
        // The text under test went in last. Even with no room left it has to be an item of its
        // own, an empty one; otherwise a filler would be read here in its place.
        const ShownItem& last = out->item(out->itemCount() - 1);
        // For N = 16, ten z are expected with 10 left and all 15 with 20 left. An f in the result
        // would come from the filler, a # from beyond the NUL.
        EXPECT_EQ(out->textOf(last), std::string(std::min<std::size_t>(length, std::size_t(left)), 'z'))
            << N << " with " << left << " left";
    }
}

TEST(ReportOutputTexts, FixedArraysKeepExactlyTheirText)
{
    // The sizes differ in how they divide into blocks: 16, 48 and 256 are multiples of 16, while
    // 40 leaves eight characters over.
    expectFixedTextsKeptExactly<16>();
    expectFixedTextsKeptExactly<40>();
    expectFixedTextsKeptExactly<48>();
    expectFixedTextsKeptExactly<256>();
}

TEST(DecoderStats, CountDamageAndGoOn)
{
    struct Case {
        const char* name;
        Bytes stream;
        // Expected counts: whole packets, bytes outside frames, frames cut short and frames
        // overrun.
        uint64_t packets, outside, cut, overrun;
    };
    // In "garbage" the five bytes outside are 55 AA and 7E 10 10; a doubled DLE between frames
    // opens none. In "cut" the three frames are the end without a start, the one broken off by the
    // next start and the one still open at the end, and the bytes outside are 00 10 03.
    const Case cases[] = {
        {"garbage", joined({{0x55, 0xAA}, frameOf({0x82, 0x00}), {0x7E, 0x10, 0x10}, frameOf({0x82, 0x01})}), 2, 5, 0, 0},
        {"cut", joined({{0x00, 0x10, 0x03}, {0x10, 0x41, 0x01, 0x02}, frameOf({0x82, 0x02}), {0x10, 0x46, 0x00}}), 1, 3, 3, 0},
        // One frame too long for the assembler: one overrun, its end and tail included.
        {"overrun", joined({{0x10, 0x41}, Bytes(600, 0x22), {0x10, 0x03}, frameOf({0x82, 0x03})}), 1, 0, 0, 1},
        {"empty", {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const StreamStats s = decodeStream(c.stream).stats;
        // Every byte fed is counted, also those of damaged frames and those between frames.
        EXPECT_EQ(s.bytes, c.stream.size()) << c.name;
        EXPECT_EQ(s.packets, c.packets) << c.name;
        EXPECT_EQ(s.bytesOutsideFrames, c.outside) << c.name;
        EXPECT_EQ(s.framesCutShort, c.cut) << c.name;
        EXPECT_EQ(s.framesOverrun, c.overrun) << c.name;
    }
}

// Each report is parsed once, into the fields its readers take from the
// output; a report that does not parse leaves none, not the last one's.
TEST(ReportTable, EachReportParsedOnceIntoItsFields)
{
    // State and output serve all kinds in turn, so fields left over from one report would show in
    // the checks of the next.
    ReportState state;
    static ReportOutput out;
    for (const ReportKind& kind : reportKinds()) {
        SCOPED_TRACE(kind.name);
        // The exact length of the layout, all zeros: enough to parse, since the checks look at
        // which fields are held and not at their values.
        Bytes payload(std::size_t(kind.layoutLength), 0);
        // A negative sub code means the kind is known by its id alone. Otherwise the first payload
        // byte has to carry the code, as with 0x15 under id 0x8F, for the right kind to be found.
        if (kind.subCode >= 0)
            payload[0] = uint8_t(kind.subCode);
        decodeReport(state, kind.id, payload.data(), int(payload.size()), out);
        // Parsing by itself has to give the same alternative as the full decoding did.
        const ParsedReport alone = parseReport(kind.id, payload.data(), int(payload.size()));
        EXPECT_EQ(out.parsed.index(), alone.index());
        // A kind without a parse function is only named, so its output holds monostate even at
        // full length.
        if (kind.parse) {
            EXPECT_EQ(out.status, ReportStatus::Decoded);
            EXPECT_FALSE(std::holds_alternative<std::monostate>(out.parsed));
        } else {
            EXPECT_TRUE(std::holds_alternative<std::monostate>(out.parsed));
        }
        // Must follow the full-length call: `out` still holds the fields of that report, so
        // finding monostate now shows that they were cleared and not merely never set.
        decodeReport(state, kind.id, payload.data(), int(payload.size()) - 1, out);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(out.parsed)) << "one byte short";
        EXPECT_TRUE(std::holds_alternative<std::monostate>(parseReport(kind.id, payload.data(), int(payload.size()) - 1)));
    }
    // The readers find the fields by their type, whatever the precision.
    const struct {
        // The length is that of the payload without the id. Two ids can share an index: 0x4A with
        // 20 bytes and 0x84 with 36 both give LlaPosition.
        int id, length;
        std::size_t index;
    } typed[] = {
        {0x41, 10, parsedIndexOf<GpsTime>()},          {0x4A, 20, parsedIndexOf<LlaPosition>()},
        {0x84, 36, parsedIndexOf<LlaPosition>()},      {0x42, 16, parsedIndexOf<EcefPosition>()},
        {0x83, 36, parsedIndexOf<EcefPosition>()},     {0x6D, 17, parsedIndexOf<SatelliteSelection>()},
    };
    for (const auto& t : typed) {
        const Bytes payload(std::size_t(t.length), 0);
        EXPECT_EQ(parseReport(t.id, payload.data(), t.length).index(), t.index) << t.id;
    }
}

TEST(DecoderText, OneReadableLinePerPacket)
{
    // Each of the first two frames takes five bytes, DLE, id, one payload byte, DLE and ETX, which
    // gives the offsets 0, 5 and 10. The last has one byte where GPS time needs ten, so it prints
    // as short, with its raw byte.
    const Bytes stream = joined({frameOf({0x82, 0x03}), frameOf({0x99, 0x01}), frameOf({0x41, 0x01})});
    const std::vector<std::string> expected = {
        "       0  0x82     Differential position fix mode: Panel_DGPS Auto (Diff. currently on)",
        "       5  0x99     unknown report: 01",
        "      10  0x41     GPS time (short): 01",
    };
    EXPECT_EQ(decodeStream(stream, LineKind::Text).lines, expected);
}

} // namespace
