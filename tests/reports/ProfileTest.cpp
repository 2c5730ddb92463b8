// Receiver profiles without a receiver: the file written and read back, the
// damaged files refused, a profile beside a receiver, and the replies
// gathered.
#include <gtest/gtest.h>

#include "reports/JsonReader.h"
#include "reports/ProfileCompare.h"
#include "reports/ProfileFile.h"
#include "reports/ProfileReading.h"
#include "tests/reports/ProfileSamples.h"

namespace {

// Compares the saved time, the identity and each setting's payload. The expectations don't stop at
// the first mismatch, so one run names each setting that differs.
void expectSameProfile(const Profile& a, const Profile& b)
{
    EXPECT_EQ(a.saved, b.saved);
    EXPECT_EQ(a.identity, b.identity);
    for (ProfileSetting s : profileSettings) {
        SCOPED_TRACE(profileSettingKind(s).name);
        EXPECT_EQ(a[s], b[s]);
    }
}

TEST(ProfileFile, IsWrittenAsTheSchemaSaysAndReadBackWhole)
{
    // The writer is checked against the fixed text first. A round trip alone would not notice a
    // writer and a reader that had both moved away from the schema in the same way.
    EXPECT_EQ(profileJson(sampleProfile()), sampleProfileJson);
    Profile read;
    std::string error;
    ASSERT_TRUE(readProfile(sampleProfileJson, "profile.json", read, error)) << error;
    expectSameProfile(read, sampleProfile());
}

TEST(ProfileFile, WithoutSomeSettingsIsWrittenAndReadBackAsSuch)
{
    Profile partial = sampleProfile();
    // Assigning an empty payload makes the setting absent, which is not the same as present with
    // zero bytes.
    partial[ProfileSetting::Datum] = {};
    partial.identity = {};
    partial.saved.clear();
    const std::string text = profileJson(partial);
    // The search minds case, so the "HAE (datum)" values of the I/O options, which are still in
    // the text, don't match.
    EXPECT_EQ(text.find("Datum"), std::string::npos);
    // Lower case again: "Receiver Configuration" stays in the file, and only the "receiver" member
    // that holds the identity must be gone.
    EXPECT_EQ(text.find("receiver"), std::string::npos);
    Profile read;
    std::string error;
    ASSERT_TRUE(readProfile(text, "partial.json", read, error)) << error;
    expectSameProfile(read, partial);

    EXPECT_FALSE(readProfile(R"({"schema": "skyvane32-profile", "version": 1, "settings": {}})", "empty.json", read, error));
    EXPECT_EQ(error, "empty.json:1: the profile holds no setting");
}

TEST(ProfileFile, ADamagedFileIsRefusedWithItsLineAndReason)
{
    for (const DamagedProfile& d : damagedProfiles()) {
        SCOPED_TRACE(d.what);
        // Starts out full, so the check at the end of the loop proves that a refusal empties the
        // profile. With an empty one it would pass even if the reader never touched it.
        Profile read = sampleProfile();
        std::string error;
        EXPECT_FALSE(readProfile(d.text, "profile.json", read, error));
        EXPECT_EQ(error, std::string("profile.json:") + d.error);
        // Nothing of a refused file is kept.
        EXPECT_FALSE(read[ProfileSetting::IoOptions].present);
    }
}

// `text` without its "hex" lines.
std::string withoutHex(const std::string& text)
{
    std::string out;
    size_t from = 0;
    while (from < text.size()) {
        // The end is one past the newline, so each line carries its own. On a last line without a
        // newline find gives npos, and min brings that back to the last character, which makes end
        // the size of the text and finishes the loop. Empty text never gets here, so size() - 1
        // cannot wrap.
        const size_t end = std::min(text.find('\n', from), text.size() - 1) + 1;
        const std::string_view line(text.data() + from, end - from);
        // A hex line is dropped together with its newline, so the lines after it move up by one.
        if (line.find("\"hex\": ") == std::string_view::npos)
            out += line;
        from = end;
    }
    return out;
}

// A profile edited by hand in its values: without hex they give the bytes,
// as the commands that restore them send them; beside hex, values that give
// the same bytes in other words agree with it; hex without values is taken.
TEST(ProfileFile, ValuesWithoutHexGiveTheBytes)
{
    Profile read;
    std::string error;
    ASSERT_TRUE(readProfile(withoutHex(sampleProfileJson), "values.json", read, error)) << error;
    // Equality covers the bytes that no value describes as well: the reader has to fill in the
    // 0xFF bytes of the receiver configuration and the zeros of the datum by itself.
    expectSameProfile(read, sampleProfile());

    // The edits start from the text without hex, because a changed value beside its old hex would
    // be refused as a disagreement.
    std::string text = withoutHex(sampleProfileJson);
    // Each edit changes the first match. "Baud Rate" therefore changes port 1, the first port in
    // the file, while "RTCM" occurs just in port 2. A passage that is not found makes replace
    // throw, since its position is npos, so an outdated edit cannot go unnoticed.
    for (const auto& [from, to] : {std::pair{"\"Altitude Filter\": \"off\"", "\"Altitude Filter\": \"on\""},
                                   {"\"PDOP Mask\": \"12.0\"", "\"PDOP Mask\": \"7.25\""},
                                   {"\"DGPS Age Limit (seconds)\": \"30\"", "\"DGPS Age Limit (seconds)\": \"255\""},
                                   {"\"Datum\": \"European (13)\"", "\"Datum\": \"300 (not in the list)\""},
                                   {"\"Input Protocol\": \"RTCM\"", "\"Input Protocol\": \"code 9\""},
                                   {"\"Baud Rate\": \"9600\"", "\"Baud Rate\": \"38400\""}})
        text.replace(text.find(from), std::string_view(from).size(), to);
    ASSERT_TRUE(readProfile(text, "edited.json", read, error)) << error;
    Profile edited = sampleProfile();
    edited[ProfileSetting::Filters].bytes[2] = 0x01;
    // 7.25 as a single, high byte first: 1.8125 times 4 gives 40 E8 00 00. It goes to bytes 23 to
    // 26, the place of the PDOP mask.
    const uint8_t pdop[4] = {0x40, 0xE8, 0x00, 0x00};
    std::copy(pdop, pdop + 4, edited[ProfileSetting::ReceiverConfig].bytes.begin() + 23);
    edited[ProfileSetting::ReceiverConfig].bytes[35] = 0xFF;
    // Datum 300 needs both bytes: 1 times 256 plus 0x2C, which is 44. A number that is not in the
    // list is still taken from its text.
    edited[ProfileSetting::Datum].bytes[1] = 0x01;
    edited[ProfileSetting::Datum].bytes[2] = 0x2C;
    // 38400 is code 9, and it has to reach both baud rate bytes.
    edited[ProfileSetting::Port1].bytes[1] = edited[ProfileSetting::Port1].bytes[2] = 9;
    // "code 9" stands for a protocol without a name, and its number goes into the byte as it is.
    edited[ProfileSetting::Port2].bytes[7] = 9;
    expectSameProfile(read, edited);
    // Written again, the file carries the bytes as hex.
    EXPECT_NE(profileJson(read).find("\"hex\": \"01 01 01 00\""), std::string::npos);

    // 5 degrees and 5.0 are the same single; the file says which bytes.
    ASSERT_TRUE(readProfile(sampleWith("\"Elevation Mask (degrees)\": \"5.0\"", "\"Elevation Mask (degrees)\": \"5\""),
                            "same.json", read, error))
        << error;
    expectSameProfile(read, sampleProfile());
    // Begins with the comma after the hex, so that taking the passage out leaves hex as the last
    // member with no comma behind it.
    const std::string values = ",\n      \"values\": {\n        \"Position-Velocity Filter\": \"on\",\n"
                               "        \"Static Filter\": \"on\",\n        \"Altitude Filter\": \"off\"\n      }";
    ASSERT_TRUE(readProfile(sampleWith("\"01 01 00 00\"" + values, "\"01 01 00 00\""), "hex.json", read, error)) << error;
    expectSameProfile(read, sampleProfile());
}

// A profile of megabytes, one object of a quarter of a million members: a
// check of each key against every one before it took minutes here (and froze
// the window); in one pass it takes a fraction of a second. The suite's time
// limit for these tests is what fails.
TEST(ProfileFile, AHugeObjectIsReadInOnePass)
{
    const int members = 262144;
    std::string keys;
    for (int i = 0; i < members; ++i)
        keys += "\"k" + std::to_string(i) + "\":0,\n";
    std::string text = sampleWith("\"settings\": {", keys + "\"settings\": {");
    // Keeps the text above 3 MiB (3145728 bytes), so that a later change to the keys cannot
    // quietly make the input small.
    ASSERT_GT(text.size(), 3u << 20);
    Profile read;
    std::string error;
    EXPECT_FALSE(readProfile(text, "huge.json", read, error));
    EXPECT_EQ(error, "huge.json:15: unknown member \"k0\"");

    // A key repeated after them all is still found, on its line.
    text = "{" + keys + "\"k0\": 1}";
    // The JSON reader is called directly here, as the profile reader would complain about unknown
    // members.
    JsonDocument document;
    JsonError jsonError;
    EXPECT_FALSE(readJson(text, document, jsonError));
    EXPECT_EQ(jsonError.reason, "\"k0\" appears twice in one object");
    EXPECT_EQ(jsonError.line, members + 1);
}

TEST(JsonReader, TakesOnlyStrictJson)
{
    // The last field depends on accepted. For refused text it is the exact reason; for accepted
    // text it is the string expected as the first array element, or empty when there is no string
    // to compare.
    struct Case {
        std::string_view text;
        bool accepted;
        const char* reasonOrString;
    };
    // In the first case the surrogates d83d and de00 join into one character: 0x10000 + 0x3D *
    // 0x400 + 0x200 is U+1F600, F0 9F 98 80 in UTF-8. C2 A0 in the second is U+00A0, the first
    // character after the C1 controls, and must pass while C2 85 must not. The cases with a NUL
    // byte give their length, since a string_view made from a plain literal would stop at the NUL.
    const Case cases[] = {
        {R"(["a\u00e9\ud83d\ude00"])", true, "a\xC3\xA9\xF0\x9F\x98\x80"},
        {"[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xC2\xA0\"]", true, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xC2\xA0"},
        // Strings are text for people: no control character, raw or escaped.
        {R"(["a\nb"])", false, "a control character in a string"},
        {R"(["\u0007"])", false, "a control character in a string"},
        {R"(["\u007f"])", false, "a control character in a string"},
        {R"(["\u009B"])", false, "a control character in a string"},
        {"[\"\x7F\"]", false, "a control character in a string"},
        {"[\"\xC2\x85\"]", false, "a control character in a string"},
        // Nor bytes that are not UTF-8: a lone continuation, a cut sequence,
        // an overlong form, a surrogate, beyond U+10FFFF, a byte never used.
        {"[\"\x80\"]", false, "text that is not UTF-8 in a string"},
        {"[\"\xE2\x82\"]", false, "text that is not UTF-8 in a string"},
        {"[\"\xE0\x80\xAF\"]", false, "text that is not UTF-8 in a string"},
        {"[\"\xED\xA0\x80\"]", false, "text that is not UTF-8 in a string"},
        {"[\"\xF4\x90\x80\x80\"]", false, "text that is not UTF-8 in a string"},
        {"[\"\xFF\"]", false, "text that is not UTF-8 in a string"},
        // A refusal shows no byte that is not printable text.
        {"\xEF\xBB\xBF[]", false, "unexpected byte 0xEF"},
        {"[\"\\\x1B\"]", false, "unknown escape: \\ before byte 0x1B in a string"},
        {R"([-0.5e+3, 0, 1E2, true, false, null, {}])", true, ""},
        {"[1,]", false, "unexpected character ']'"},
        {"{\"a\": 1,}", false, "expected a member name in double quotes"},
        {"[1] /* comment */", false, "unexpected text after the end of the document"},
        {"[01]", false, "a malformed number"},
        {"[1.]", false, "a number without digits after its point"},
        {"[-]", false, "a number without digits"},
        {"[\"\\ud800\"]", false, "a high surrogate without its low half in a string"},
        {"[\"\\udc00\"]", false, "a lone low surrogate in a string"},
        {"[\"\\x\"]", false, "unknown escape \\x in a string"},
        {"[\"\\u12\"]", false, "expected four hex digits after \\u"},
        {"[\"\\u-123\"]", false, "expected four hex digits after \\u"},
        {"[\"\\u12", false, "expected four hex digits after \\u"},
        {"[\"a\tb\"]", false, "a control character in a string"},
        {"{'a': 1}", false, "expected a member name in double quotes"},
        {"[tru]", false, "unexpected character 't'"},
        {"", false, "the document ends where a value was expected"},
        {"{\"a\": [1, 2", false, "the document ends inside an array"},
        {"{\"a\": 1", false, "the document ends inside an object"},
        {"[\"a", false, "the document ends inside a string"},
        {"[1.5.3]", false, "a malformed number"},
        {"[1 2]", false, "expected ',' or ']' in an array"},
        {"{\"a\" 1}", false, "expected ':' after \"a\""},
        {"{\"a\": 1 \"b\": 2}", false, "expected ',' or '}' in an object"},
        {"[1e]", false, "a number without digits in its exponent"},
        {"[1e400]", false, "a number too large"},
        // The first fault of a string is named: DEL before the line's end.
        {"[\"\x7F\n\"]", false, "a control character in a string"},
        // A NUL byte does not end the text.
        {std::string_view("[1]\0[2]", 7), false, "unexpected text after the end of the document"},
        {std::string_view("[\0]", 3), false, "unexpected byte 0x00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonDocument document;
        JsonError error;
        EXPECT_EQ(readJson(c.text, document, error), c.accepted) << error.reason;
        if (!c.accepted) {
            EXPECT_EQ(error.reason, c.reasonOrString);
        } else if (*c.reasonOrString) {
            // at(0) needs an array whose first element is a string. The list of numbers and
            // literals has an empty expectation and so never gets here.
            EXPECT_EQ(document.root().at(0).get<std::string>(), c.reasonOrString);
        }
    }
    // Nesting deeper than any file of ours is refused, not followed down the stack.
    JsonDocument document;
    JsonError error;
    // None of the brackets is closed, so a reader without a depth limit would go down 100000
    // levels or report that the document ends inside an array. The reason checked below shows that
    // the limit came first.
    EXPECT_FALSE(readJson(std::string(100000, '['), document, error));
    EXPECT_EQ(error.reason, "values nested too deeply");
}

TEST(ProfileCompare, ShowsEachFieldAndMarksTheOneThatDiffers)
{
    const Profile file = sampleProfile();
    Profile receiver = file;
    receiver[ProfileSetting::Filters].bytes[1] = 0x00; // static filter off
    const std::vector<ComparisonRow> rows = compareProfiles(file, receiver);
    // One row for each field, equal or not: 6 I/O options, 1 datum, 9 of the receiver
    // configuration, 3 filters and 6 for each port. The identity has no rows.
    EXPECT_EQ(rows.size(), 31u);
    int differing = 0;
    for (const ComparisonRow& r : rows) {
        if (r.state == ComparisonRow::State::Same)
            continue;
        ++differing;
        EXPECT_EQ(r.settingName, "Filters");
        EXPECT_EQ(r.field, "Static Filter");
        EXPECT_EQ(r.inFile, "on");
        EXPECT_EQ(r.inReceiver, "off");
    }
    EXPECT_EQ(differing, 1);
    // Restoring works on whole settings, so one differing field brings back all of Filters.
    EXPECT_EQ(settingsToRestore(rows), std::vector<ProfileSetting>{ProfileSetting::Filters});

    const std::string text = comparisonText(rows, "heading");
    // The newlines at both ends pin the complete line, with its column padding and nothing after
    // the state.
    EXPECT_NE(text.find("\nFilters                 Static Filter             on                    off                   differs\n"),
              std::string::npos)
        << text;
}

TEST(ProfileCompare, RestoresThePortsLastAndPort1LastOfAll)
{
    const Profile file = sampleProfile();
    Profile receiver = file;
    // The settings are changed in an order unlike the expected one, and the file lists port 1
    // before port 2. The result must follow the restoring order, not either of these.
    receiver[ProfileSetting::Port1].bytes[1] = receiver[ProfileSetting::Port1].bytes[2] = 8;
    receiver[ProfileSetting::Port2].bytes[4] = 1;
    receiver[ProfileSetting::IoOptions].bytes[2] = 0;
    EXPECT_EQ(settingsToRestore(compareProfiles(file, receiver)),
              (std::vector<ProfileSetting>{ProfileSetting::IoOptions, ProfileSetting::Port2, ProfileSetting::Port1}));
}

TEST(ProfileCompare, TellsApartValuesThatLookAlikeAndNamesWhatIsMissing)
{
    const Profile file = sampleProfile();
    Profile receiver = file;
    // The PDOP mask 12.0 and 12.000001 both read "12.0".
    receiver[ProfileSetting::ReceiverConfig].bytes[26] = 0x01;
    // A setting the receiver never gave counts as no answer, not as a difference, and its receiver
    // column stays empty.
    receiver[ProfileSetting::Datum] = {};
    Profile lacking = file;
    lacking[ProfileSetting::Filters] = {};
    const std::vector<ComparisonRow> rows = compareProfiles(lacking, receiver);
    // Holds pointers into rows, so rows must stay unchanged as long as marked is used.
    std::vector<const ComparisonRow*> marked;
    for (const ComparisonRow& r : rows)
        if (r.state != ComparisonRow::State::Same)
            marked.push_back(&r);
    // One row for the datum, one for the PDOP mask and three for the filters the file lacks.
    ASSERT_EQ(marked.size(), 5u);
    EXPECT_EQ(marked[0]->field, "Datum");
    EXPECT_EQ(marked[0]->state, ComparisonRow::State::NoAnswer);
    EXPECT_EQ(marked[0]->inReceiver, "");
    EXPECT_EQ(marked[1]->field, "PDOP Mask");
    EXPECT_EQ(marked[1]->state, ComparisonRow::State::Differs);
    // Byte 26 is the lowest byte of the mask's single, so the change is one step, about
    // 0.00000095. As both round to 12.0, the text goes on with a bracket that tells them apart.
    EXPECT_NE(marked[1]->inFile, marked[1]->inReceiver);
    EXPECT_EQ(marked[1]->inFile.substr(0, 6), "12.0 [");
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(marked[size_t(i)]->settingName, "Filters");
        EXPECT_EQ(marked[size_t(i)]->state, ComparisonRow::State::NotInFile);
    }
    // Only what is known to differ goes back.
    EXPECT_EQ(settingsToRestore(rows), std::vector<ProfileSetting>{ProfileSetting::ReceiverConfig});
}

TEST(ProfileReading, KeepsTheRepliesThatFitTheirLayoutAndNamesThoseMissing)
{
    const Profile sample = sampleProfile();
    ProfileReading reading;
    // The argument is the start time in seconds, against which timedOut measures below.
    reading.start(100.0);
    const ProfilePayload& port2 = sample[ProfileSetting::Port2];
    reading.take(0xBC, port2.bytes.data(), 9); // short: not taken
    // Both ports reply with report BC, so the first payload byte, 01 here, decides that it is kept
    // as port 2 and leaves port 1 missing.
    reading.take(0xBC, port2.bytes.data(), port2.length);
    const ProfilePayload& filters = sample[ProfileSetting::Filters];
    reading.take(0x70, filters.bytes.data(), filters.length);
    // Report 8F, but starting with 0x16 and not 0x15, and far shorter than the 43 bytes of a datum
    // reply. The datum must still be listed as missing.
    const uint8_t otherDatum[3] = {0x16, 0x00, 0x00};
    reading.take(0x8F, otherDatum, 3);
    EXPECT_TRUE(reading.got[ProfileSetting::Port2].present);
    EXPECT_FALSE(reading.got[ProfileSetting::Port1].present);
    EXPECT_FALSE(reading.complete());
    // The wait is three seconds with the limit included: 2.9 seconds after the start is too early,
    // 3.0 is enough. It counts from start, although replies were taken in between.
    EXPECT_FALSE(reading.timedOut(102.9));
    EXPECT_TRUE(reading.timedOut(103.0));
    EXPECT_EQ(settingList(reading.missing(), true),
              "I/O Options (0x35), Datum (0x8E-15), Receiver Configuration (0xBB 03) and Serial Port 1 (0xBC 00)");
    // Port 2 and the filters arrive a second time here, and a repeated reply must do no harm.
    for (ProfileSetting s : profileSettings)
        reading.take(profileSettingKind(s).reportId, sample[s].bytes.data(), sample[s].length);
    EXPECT_TRUE(reading.complete());
    // The two BC replies came one after the other, and port 1 must hold its own bytes, not those
    // of port 2.
    EXPECT_EQ(reading.got[ProfileSetting::Port1], sample[ProfileSetting::Port1]);
}

} // namespace
