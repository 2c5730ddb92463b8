/*
 * Writes a profile as JSON, reads such a file back with strict checks, and renders a profile as
 * plain text. Each payload is written both as hex and as readable values; a file may leave one of
 * them out, but where both are given they must agree. readProfile runs a ProfileReader, which
 * parses the text into its document, checks the head of the file, then passes each entry to
 * readEntry and its values to readValues. The first refusal sets the caller's error text and
 * returns false up the chain, so only a file accepted in full reaches the caller's profile.
 */
#include "reports/ProfileFile.h"

#include <charconv>
#include <chrono>
#include <vector>

#include "reports/JsonReader.h"
#include "reports/ProfileFieldReading.h"

namespace {

void putString(std::string& out, std::string_view s)
{
    static constexpr char digits[] = "0123456789abcdef";
    out += '"';
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += digits[u >> 4];
            out += digits[u & 0x0F];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Writes from the opening brace to the closing one with no line end after it, because the caller
// adds the comma or newline. The indent is that of the line holding the entry's name; the inner
// lines add to it.
void putEntry(std::string& out, const char* indent, const char* packet, const ProfilePayload& payload,
              const std::vector<ProfileField>& fields)
{
    out += "{\n";
    out += indent;
    out += "  \"packet\": ";
    putString(out, packet);
    out += ",\n";
    out += indent;
    out += "  \"hex\": ";
    putString(out, hexText(payload.bytes.data(), payload.length));
    out += ",\n";
    out += indent;
    out += "  \"values\": {";
    for (size_t i = 0; i < fields.size(); ++i) {
        out += i ? ",\n" : "\n";
        out += indent;
        out += "    ";
        putString(out, fields[i].name);
        out += ": ";
        putString(out, fields[i].text);
    }
    out += "\n";
    out += indent;
    out += "  }\n";
    out += indent;
    out += "}";
}

// "2026-12-15T12:00:04Z", as a profile is saved: a date of the calendar and
// a time of day, in UTC to the second.
bool isSavedTime(std::string_view t)
{
    // The form serves as a pattern: a 0 in it stands for a digit, and the other characters must
    // match exactly, so a lower-case t or z is refused.
    constexpr std::string_view form = "0000-00-00T00:00:00Z";
    if (t.size() != form.size())
        return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (form[i] == '0' ? (t[i] < '0' || t[i] > '9') : t[i] != form[i])
            return false;
    // The digits were checked above, so the conversion cannot fail: number(5, 2) of
    // 2026-12-15T12:00:04Z is 12.
    auto number = [t](size_t at, size_t digits) {
        int n = 0;
        std::from_chars(t.data() + at, t.data() + at + digits, n);
        return n;
    };
    using namespace std::chrono;
    const year_month_day date{year(number(0, 4)), month(unsigned(number(5, 2))), day(unsigned(number(8, 2)))};
    // ok() knows the lengths of months and the leap years, so 2026-02-29 is refused, as are hour
    // 24 and second 60.
    return date.ok() && number(11, 2) < 24 && number(14, 2) < 60 && number(17, 2) < 60;
}

// Reading: every refusal names the line of the value it is about.
class ProfileReader {
public:
    // Keeps a view of the name and a reference to the error text, so both must outlive the reader.
    ProfileReader(std::string_view fileName, std::string& error) : fileName_(fileName), error_(error) {}

    bool fail(int line, const std::string& reason)
    {
        // The false result lets a check refuse and leave in one statement. The text reads like
        // "name:12: reason".
        error_ = std::string(fileName_) + ":" + std::to_string(line) + ": " + reason;
        return false;
    }

    // Needs a parsed document to look the line up in, which is why a failed parse in read takes
    // its line from JsonError instead.
    bool fail(const Json& value, const std::string& reason) { return fail(document_.line(value), reason); }

    // Of the kind a refusal would name: every number is one kind.
    bool expect(const Json& value, Json::value_t type, const std::string& what)
    {
        // Comparing names lets types that share one pass for each other: a number of another type
        // gets through where an unsigned one is asked for, so read tests the exact type of the
        // version itself.
        if (std::string_view(jsonKindName(value.type())) == jsonKindName(type))
            return true;
        return fail(value, std::string("expected ") + jsonKindName(type) + " for " + what + ", not " +
                               jsonKindName(value.type()));
    }

    static const Json* find(const Json& object, std::string_view key)
    {
        // The pointer refers into the document, so it is good only while the reader and its
        // document live.
        const auto found = object.find(key);
        return found == object.end() ? nullptr : &*found;
    }

    // get_ref throws on a value of another type, so this and text below may be called only after
    // expect or member has passed the value.
    static const Json::object_t& members(const Json& object) { return object.get_ref<const Json::object_t&>(); }

    static const std::string& text(const Json& string) { return string.get_ref<const std::string&>(); }

    const Json* member(const Json& object, const char* key, Json::value_t type, const std::string& where)
    {
        // A null result means the error is already set, so callers just return false. A missing
        // member is reported at the line of the object that lacks it.
        const Json* v = find(object, key);
        if (!v) {
            fail(object, std::string("\"") + key + "\" is missing" + where);
            return nullptr;
        }
        return expect(*v, type, std::string("\"") + key + "\"") ? v : nullptr;
    }

    bool onlyKeys(const Json& object, std::initializer_list<const char*> keys, const std::string& where)
    {
        // Refusing unknown names catches a misspelt optional member, which would otherwise be
        // skipped without a word.
        for (const auto& [key, value] : members(object)) {
            bool known = false;
            for (const char* k : keys)
                known = known || key == k;
            if (!known)
                return fail(value, "unknown member \"" + key + "\"" + where);
        }
        return true;
    }


    // Pairs of hex digits, a blank between pairs or none.
    bool readHex(const Json& hex, const std::string& name, std::vector<uint8_t>& bytes)
    {
        const std::string& t = text(hex);
        size_t i = 0;
        while (i < t.size()) {
            // One blank is skipped, and only after a first byte: "12 02" and "1202" are equal,
            // while a blank at the start, at the end or doubled leaves no digit pair where one is
            // expected.
            if (!bytes.empty() && t[i] == ' ')
                ++i;
            uint8_t byte = 0;
            const char* from = t.data() + i;
            // Both characters must be consumed: in "1G" the conversion stops after the 1, so ptr
            // is not from + 2. The size test comes first to keep the read inside the text.
            if (t.size() - i < 2 || std::from_chars(from, from + 2, byte, 16).ptr != from + 2)
                return fail(hex, "the hex of \"" + name + "\" is not pairs of hex digits");
            bytes.push_back(byte);
            i += 2;
        }
        return true;
    }

    // One entry: its packet, and its bytes from its hex, its values or both.
    bool readEntry(const Json& entry, ProfileEntry kind, ProfilePayload& payload)
    {
        // No kind means the receiver's identity, which has no row in the settings table, so its
        // name, packet and length are given here and it has no sub-code to check.
        const std::string name = kind ? profileSettingKind(*kind).name : "receiver";
        const std::string packet = kind ? profileSettingKind(*kind).packet : "45";
        const int length = kind ? profileSettingKind(*kind).length : identityLength;
        const int subCode = kind ? profileSettingKind(*kind).subCode : -1;
        const std::string where = " in \"" + name + "\"";
        if (!expect(entry, Json::value_t::object, "\"" + name + "\"") ||
            !onlyKeys(entry, {"packet", "hex", "values"}, where))
            return false;
        const Json* p = member(entry, "packet", Json::value_t::string, where);
        if (!p)
            return false;
        // Both serial ports are packet BC, so this test cannot tell them apart; the first byte of
        // the hex does that below.
        if (text(*p) != packet)
            return fail(*p, "\"" + name + "\" is packet " + packet + ", not \"" + text(*p) + "\"");
        const Json* hex = find(entry, "hex");
        const Json* values = find(entry, "values");
        if (!hex && !values)
            return fail(entry, "\"" + name + "\" has neither \"hex\" nor \"values\"");
        std::vector<uint8_t> bytes;
        if (hex) {
            if (!expect(*hex, Json::value_t::string, "\"hex\"") || !readHex(*hex, name, bytes))
                return false;
            // The length must be exact, unlike in profileSettingOf, where a longer payload passes.
            // This also guarantees that bytes[0] exists for the next test.
            if (int(bytes.size()) != length)
                return fail(*hex, "the hex of \"" + name + "\" has " + std::to_string(bytes.size()) + " bytes; packet " +
                                      packet + " has " + std::to_string(length));
            // Hex beginning with 00 is refused under "Serial Port 2", whose sub-code is 01, so the
            // bytes of one port cannot be filed under the other. With a sub-code of -1, first goes
            // unused.
            if (const uint8_t first = uint8_t(subCode); subCode >= 0 && bytes[0] != first)
                return fail(*hex, "the hex of \"" + name + "\" begins with " + hexText(bytes.data(), 1) + "; packet " +
                                      packet + " begins with " + hexText(&first, 1));
        }
        if (values && !readValues(*values, kind, name, hex != nullptr, bytes))
            return false;
        // Reached only after the checks have passed, so a refused entry leaves the payload as it
        // was.
        payload.take(bytes.data(), int(bytes.size()));
        return true;
    }

    // The values of an entry, every one of them: with its hex they must say
    // what the hex says; without, they give the bytes.
    bool readValues(const Json& values, ProfileEntry kind, const std::string& name, bool withHex,
                    std::vector<uint8_t>& bytes)
    {
        if (!expect(values, Json::value_t::object, "\"values\""))
            return false;
        // Values are written into a copy, so the hex in bytes stays intact for the comparison.
        // Without hex, Filters given as on, off, on starts as 00 00 00 00 and ends as 01 00 01 00.
        std::vector<uint8_t> given = withHex ? bytes : entryBaseBytes(kind);
        // Decoded before a value is written, so with hex these are the hex's own texts. The
        // position in this list is also the index that writeEntryField and sameEntryField expect.
        const std::vector<ProfileField> fields = entryFields(kind, given.data());
        std::vector<const Json*> texts;
        for (size_t i = 0; i < fields.size(); ++i) {
            const Json* v = find(values, fields[i].name);
            if (!v)
                return fail(values, "\"" + fields[i].name + "\" is missing from the values of \"" + name + "\"");
            if (!expect(*v, Json::value_t::string, "\"" + fields[i].name + "\""))
                return false;
            // Stored before the skip below, so that texts[i] belongs to fields[i] in the second
            // loop. The skip matters because a single's text is rounded: writing it back could
            // change low bits that the hex holds.
            texts.push_back(v);
            // The hex's own text: as the program wrote it, whatever it holds.
            if (withHex && text(*v) == fields[i].text)
                continue;
            std::string why;
            // A value worded differently may still agree with the hex: "030" for an age limit byte
            // of 30 writes 30 again and passes the second loop, while one that changes the bytes
            // of its field is refused there.
            if (!writeEntryField(kind, i, text(*v), given.data(), why))
                return fail(*v, said(fields[i], name, *v) + ", " + why);
        }
        // Where values and hex disagree, which was meant cannot be known.
        for (size_t i = 0; withHex && i < fields.size(); ++i)
            if (text(*texts[i]) != fields[i].text && !sameEntryField(kind, i, given.data(), bytes.data()))
                return fail(*texts[i], said(fields[i], name, *texts[i]) + ", which gives " +
                                           hexText(given.data(), int(given.size())) + ", but its hex " +
                                           hexText(bytes.data(), int(bytes.size())) + " says \"" + fields[i].text +
                                           "\"");
        // Runs last, when the expected names are known to be present, so a misspelt name is
        // reported first as the missing field.
        for (const auto& [key, value] : members(values)) {
            bool known = false;
            for (const ProfileField& f : fields)
                known = known || f.name == key;
            if (!known)
                return fail(value, "unknown value \"" + key + "\" in \"" + name + "\"");
        }
        // With hex, bytes keep what the hex gave; the edited copy served only for the comparison.
        if (!withHex)
            bytes = std::move(given);
        return true;
    }

    // "\"Static Filter\" of \"Filters\" says \"off\"".
    static std::string said(const ProfileField& field, const std::string& name, const Json& value)
    {
        return "\"" + field.name + "\" of \"" + name + "\" says \"" + text(value) + "\"";
    }

    bool read(std::string_view fileText, Profile& profile)
    {
        JsonError jsonError;
        if (!readJson(fileText, document_, jsonError))
            return fail(jsonError.line, jsonError.reason);
        const Json& root = document_.root();
        if (!expect(root, Json::value_t::object, "the profile"))
            return false;
        // Schema and version are settled before unknown members are looked for, so a file of
        // another version is refused for its version and not for a member it added.
        const Json* schema = member(root, "schema", Json::value_t::string, "");
        if (!schema)
            return false;
        if (text(*schema) != profileSchema)
            return fail(*schema, "the schema is \"" + text(*schema) + "\", not \"" + profileSchema + "\"");
        const Json* version = member(root, "version", Json::value_t::number_unsigned, "");
        if (!version)
            return false;
        // As written: 1, not 1.0.
        if (!version->is_number_unsigned() || version->get<uint64_t>() != profileVersion)
            return fail(*version, "version " + version->dump() + " is not known (this program reads version " +
                                      std::to_string(profileVersion) + ")");
        if (!onlyKeys(root, {"schema", "version", "saved", "receiver", "settings"}, ""))
            return false;
        if (const Json* saved = find(root, "saved")) {
            if (!expect(*saved, Json::value_t::string, "\"saved\""))
                return false;
            if (!isSavedTime(text(*saved)))
                return fail(*saved, "\"saved\" is not a time such as 2026-12-15T12:00:04Z");
            profile.saved = text(*saved);
        }
        // The identity is optional; without it profile.identity stays not present.
        if (const Json* receiver = find(root, "receiver")) {
            if (!readEntry(*receiver, std::nullopt, profile.identity))
                return false;
        }
        const Json* settings = member(root, "settings", Json::value_t::object, "");
        if (!settings)
            return false;
        if (settings->empty())
            return fail(*settings, "the profile holds no setting");
        // Entries may come in any order, because each is stored under the setting its name gives,
        // and a profile may hold only some of the settings.
        for (const auto& [name, entry] : members(*settings)) {
            const std::optional<ProfileSetting> s = profileSettingNamed(name);
            if (!s)
                return fail(entry, "unknown setting \"" + name + "\"");
            if (!readEntry(entry, *s, profile[*s]))
                return false;
        }
        return true;
    }

private:
    std::string_view fileName_;
    // Written only by fail, so a successful read leaves the caller's text alone.
    std::string& error_;
    JsonDocument document_;
};

} // namespace

std::string profileJson(const Profile& profile)
{
    std::string out = "{\n  \"schema\": ";
    putString(out, profileSchema);
    out += ",\n  \"version\": ";
    out += std::to_string(profileVersion);
    // Schema and version are written unconditionally, so each later member can put its comma in
    // front, and one left out leaves no stray comma.
    if (!profile.saved.empty()) {
        out += ",\n  \"saved\": ";
        putString(out, profile.saved);
    }
    if (profile.identity.present) {
        out += ",\n  \"receiver\": ";
        putEntry(out, "  ", "45", profile.identity, identityFields(profile.identity.bytes.data()));
    }
    out += ",\n  \"settings\": {";
    bool first = true;
    // The order is that of profileSettings, whatever order a file had, so equal profiles give the
    // same text.
    for (ProfileSetting s : profileSettings) {
        const ProfilePayload& p = profile[s];
        if (!p.present)
            continue;
        out += first ? "\n    " : ",\n    ";
        first = false;
        putString(out, profileSettingKind(s).name);
        out += ": ";
        putEntry(out, "    ", profileSettingKind(s).packet, p, profileFields(s, p.bytes.data()));
    }
    out += "\n  }\n}\n";
    return out;
}

bool readProfile(std::string_view text, std::string_view fileName, Profile& profile, std::string& error)
{
    // Cleared first and filled only on success, so after a failure the caller holds an empty
    // profile, neither the old one nor a partial one.
    profile = Profile{};
    Profile read;
    if (!ProfileReader(fileName, error).read(text, read))
        return false;
    profile = std::move(read);
    return true;
}

std::string profileText(const Profile& profile)
{
    std::string out;
    auto section = [&out](const std::string& title, const ProfilePayload& p, const std::vector<ProfileField>& fields) {
        // A title line looks like "Filters (01 00 01 00)". The hex also shows the bytes that no
        // field covers.
        out += title + " (" + hexText(p.bytes.data(), p.length) + ")\n";
        for (const ProfileField& f : fields)
            out += "  " + f.name + ": " + f.text + "\n";
    };
    if (!profile.saved.empty())
        out += "Saved: " + profile.saved + "\n";
    if (profile.identity.present)
        section("Receiver", profile.identity, identityFields(profile.identity.bytes.data()));
    // Absent settings are left out, so an empty profile gives an empty text.
    for (ProfileSetting s : profileSettings)
        if (profile[s].present)
            section(profileSettingKind(s).name, profile[s], profileFields(s, profile[s].bytes.data()));
    return out;
}
