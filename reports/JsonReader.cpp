#include "reports/JsonReader.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <unordered_set>

namespace {

// Deep enough for any file of ours, shallow enough for the stack.
constexpr int maxDepth = 64;

// Printable ASCII shows as itself in a refusal; anything else is named by
// its byte, so that a refusal never carries a control character, nor part of
// a character in UTF-8.
bool showsAsItself(char c)
{
    return c > 0x20 && c < 0x7F;
}

std::string byteText(char c)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const auto u = static_cast<unsigned char>(c);
    return std::string("byte 0x") + digits[u >> 4] + digits[u & 0x0F];
}

// C0, DEL and C1: the codes a terminal or a text widget takes for commands.
bool isControl(uint32_t code)
{
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

// The length of the UTF-8 sequence `s` begins with, 0 for none: no overlong
// forms, no surrogates, nothing beyond U+10FFFF (RFC 3629).
std::size_t utf8Length(std::string_view s)
{
    const auto byte = [s](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    const unsigned first = byte(0);
    if (first < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF; // the second byte's range
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        low = first == 0xE0 ? 0xA0 : low;
        high = first == 0xED ? 0x9F : high;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        low = first == 0xF0 ? 0x90 : low;
        high = first == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

class Reader {
public:
    Reader(std::string_view text, JsonError& error) : text_(text), error_(error) {}

    bool document(JsonValue& value)
    {
        skipBlanks();
        if (!readValue(value, 0))
            return false;
        skipBlanks();
        if (at_ != text_.size())
            return fail("unexpected text after the end of the document");
        return true;
    }

private:
    bool fail(std::string reason)
    {
        error_.line = line_;
        error_.reason = std::move(reason);
        return false;
    }

    bool atEnd() const { return at_ >= text_.size(); }
    char peek() const { return text_[at_]; }

    void skipBlanks()
    {
        while (!atEnd()) {
            const char c = peek();
            if (c == '\n')
                ++line_;
            else if (c != ' ' && c != '\t' && c != '\r')
                return;
            ++at_;
        }
    }

    bool readValue(JsonValue& value, int depth)
    {
        if (atEnd())
            return fail("the document ends where a value was expected");
        value.line = line_;
        const char c = peek();
        if (c == '{')
            return readObject(value, depth);
        if (c == '[')
            return readArray(value, depth);
        if (c == '"') {
            value.kind = JsonValue::Kind::String;
            return readString(value.text);
        }
        if (c == '-' || (c >= '0' && c <= '9'))
            return readNumber(value);
        if (word("true")) {
            value.kind = JsonValue::Kind::Boolean;
            value.boolean = true;
            return true;
        }
        if (word("false")) {
            value.kind = JsonValue::Kind::Boolean;
            return true;
        }
        if (word("null")) {
            value.kind = JsonValue::Kind::Null;
            return true;
        }
        return fail(showsAsItself(c) ? std::string("unexpected character '") + c + "'" : "unexpected " + byteText(c));
    }

    bool word(std::string_view w)
    {
        if (text_.substr(at_, w.size()) != w)
            return false;
        at_ += w.size();
        return true;
    }

    bool enter(int depth)
    {
        return depth < maxDepth || fail("values nested too deeply");
    }

    bool readObject(JsonValue& value, int depth)
    {
        if (!enter(depth))
            return false;
        value.kind = JsonValue::Kind::Object;
        ++at_;
        skipBlanks();
        if (!atEnd() && peek() == '}') {
            ++at_;
            return true;
        }
        // The members' keys by their place, so that each key is looked for
        // once, not compared with every key before it.
        std::vector<JsonMember>& members = value.members;
        const auto keyHash = [&members](std::size_t i) { return std::hash<std::string_view>()(members[i].key); };
        const auto sameKey = [&members](std::size_t a, std::size_t b) { return members[a].key == members[b].key; };
        std::unordered_set<std::size_t, decltype(keyHash), decltype(sameKey)> keys(16, keyHash, sameKey);
        for (;;) {
            skipBlanks();
            if (atEnd() || peek() != '"')
                return fail("expected a member name in double quotes");
            const int keyLine = line_;
            members.push_back(JsonMember{});
            std::string& key = members.back().key;
            if (!readString(key))
                return false;
            if (!keys.insert(members.size() - 1).second) {
                line_ = keyLine;
                return fail("\"" + key + "\" appears twice in one object");
            }
            skipBlanks();
            if (atEnd() || peek() != ':')
                return fail("expected ':' after \"" + key + "\"");
            ++at_;
            skipBlanks();
            if (!readValue(members.back().value, depth + 1))
                return false;
            skipBlanks();
            if (atEnd())
                return fail("the document ends inside an object");
            if (peek() == '}') {
                ++at_;
                return true;
            }
            if (peek() != ',')
                return fail("expected ',' or '}' in an object");
            ++at_;
        }
    }

    bool readArray(JsonValue& value, int depth)
    {
        if (!enter(depth))
            return false;
        value.kind = JsonValue::Kind::Array;
        ++at_;
        skipBlanks();
        if (!atEnd() && peek() == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            skipBlanks();
            value.items.emplace_back();
            if (!readValue(value.items.back(), depth + 1))
                return false;
            skipBlanks();
            if (atEnd())
                return fail("the document ends inside an array");
            if (peek() == ']') {
                ++at_;
                return true;
            }
            if (peek() != ',')
                return fail("expected ',' or ']' in an array");
            ++at_;
        }
    }

    bool readUnit(uint32_t& unit)
    {
        // Four digits exactly: from_chars alone would stop early at a non-digit.
        const char* from = text_.data() + at_;
        const std::size_t room = text_.size() - at_;
        unit = 0;
        if (room < 4 || std::from_chars(from, from + 4, unit, 16).ptr != from + 4)
            return fail("expected four hex digits after \\u");
        at_ += 4;
        return true;
    }

    static void putUtf8(uint32_t code, std::string& out)
    {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    bool readEscape(std::string& out)
    {
        if (atEnd())
            return fail("the document ends inside a string");
        const char c = peek();
        ++at_;
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't': return fail("a control character in a string");
        case 'u': break;
        default:
            if (showsAsItself(c))
                return fail(std::string("unknown escape \\") + c + " in a string");
            return fail("unknown escape: \\ before " + byteText(c) + " in a string");
        }
        uint32_t unit;
        if (!readUnit(unit))
            return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return fail("a lone low surrogate in a string");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            uint32_t low;
            if (!word("\\u") || !readUnit(low) || low < 0xDC00 || low > 0xDFFF)
                return fail("a high surrogate without its low half in a string");
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        if (isControl(unit))
            return fail("a control character in a string");
        putUtf8(unit, out);
        return true;
    }

    bool readString(std::string& out)
    {
        ++at_; // the opening quote
        for (;;) {
            if (atEnd())
                return fail("the document ends inside a string");
            const char c = peek();
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\n')
                return fail("a string runs past the end of its line");
            if (c == '\\') {
                ++at_;
                if (!readEscape(out))
                    return false;
                continue;
            }
            const std::size_t length = utf8Length(text_.substr(at_));
            if (length == 0)
                return fail("text that is not UTF-8 in a string");
            // C1 is U+0080 to U+009F: C2 80 to C2 9F.
            const auto first = static_cast<unsigned char>(c);
            const uint32_t code = length == 1 ? first : first == 0xC2 ? static_cast<unsigned char>(text_[at_ + 1]) : 0xA0;
            if (isControl(code))
                return fail("a control character in a string");
            out.append(text_.substr(at_, length));
            at_ += length;
        }
    }

    bool digits()
    {
        const std::size_t from = at_;
        while (!atEnd() && peek() >= '0' && peek() <= '9')
            ++at_;
        return at_ > from;
    }

    bool readNumber(JsonValue& value)
    {
        value.kind = JsonValue::Kind::Number;
        const std::size_t from = at_;
        if (peek() == '-')
            ++at_;
        if (!atEnd() && peek() == '0') {
            ++at_;
        } else if (!digits()) {
            return fail("a number without digits");
        }
        if (!atEnd() && peek() == '.') {
            ++at_;
            if (!digits())
                return fail("a number without digits after its point");
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
            ++at_;
            if (!atEnd() && (peek() == '+' || peek() == '-'))
                ++at_;
            if (!digits())
                return fail("a number without digits in its exponent");
        }
        if (!atEnd() && ((peek() >= '0' && peek() <= '9') || peek() == '.'))
            return fail("a malformed number");
        value.text.assign(text_.substr(from, at_ - from));
        return true;
    }

    std::string_view text_;
    JsonError& error_;
    std::size_t at_ = 0;
    int line_ = 1;
};

} // namespace

const JsonValue* JsonValue::find(std::string_view key) const
{
    for (const JsonMember& member : members)
        if (member.key == key)
            return &member.value;
    return nullptr;
}

bool readJson(std::string_view text, JsonValue& value, JsonError& error)
{
    value = JsonValue{};
    return Reader(text, error).document(value);
}

const char* jsonKindName(JsonValue::Kind kind)
{
    switch (kind) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::Boolean: return "true or false";
    case JsonValue::Kind::Number: return "a number";
    case JsonValue::Kind::String: return "a string";
    case JsonValue::Kind::Array: return "an array";
    case JsonValue::Kind::Object: return "an object";
    }
    return "a value";
}
