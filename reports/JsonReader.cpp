#include "reports/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <set>
#include <vector>

namespace {

// Deep enough for any file of ours, shallow enough for the stack.
constexpr std::size_t maxDepth = 64;

// Printable ASCII shows as itself in a refusal; anything else is named by
// its byte, so that a refusal never carries a control character, nor part of
// a character in UTF-8.
bool showsAsItself(unsigned char c)
{
    return c > 0x20 && c < 0x7F;
}

std::string byteText(unsigned char c)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    return std::string("byte 0x") + digits[c >> 4] + digits[c & 0x0F];
}

std::string unexpected(unsigned char c)
{
    return showsAsItself(c) ? std::string("unexpected character '") + char(c) + "'" : "unexpected " + byteText(c);
}

// C0, DEL and C1 (U+0080 to U+009F: C2 80 to C2 9F): the codes a terminal or
// a text widget takes for commands.
bool hasControl(std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        if (c < 0x20 || c == 0x7F || (c == 0xC2 && next >= 0x80 && next < 0xA0))
            return true;
    }
    return false;
}

// The text a character at a time, as the parser reads it, keeping how far it
// has read: the parser tells its place only in its errors.
class TrackedChar {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedChar() = default;
    TrackedChar(const char* at, const char** read) : at_(at), read_(read) {}

    reference operator*() const { return *at_; }
    TrackedChar& operator++()
    {
        *read_ = ++at_;
        return *this;
    }
    TrackedChar operator++(int)
    {
        TrackedChar before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedChar& other) const { return at_ == other.at_; }

private:
    const char* at_ = nullptr;
    const char** read_ = nullptr;
};

// nlohmann's report of a syntax error in our words. Its message names what
// it was reading ("while parsing object key"), then its lexer's complaint
// ("invalid literal; last read: 'tru]'") or the token it did not expect.
// Where the offending token begins is found in the text: the lexer's "last
// read" runs from the last number or string it began.
struct SyntaxError {
    std::string_view text;
    std::size_t at; // the byte the parser stopped at: the size of the text at its end
    const std::string& token;
    const std::string& message;
    bool afterDocument;
    const std::string* lastKey;

    unsigned char byte(std::size_t i) const { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; }

    // The bytes of the number read last, the byte that ended it included
    // (but not the end of the text); the lexer writes a control character in
    // it as <U+001B>.
    std::size_t numberSize() const
    {
        const std::size_t n = token.size();
        return n >= 8 && token.compare(n - 8, 3, "<U+") == 0 && token.back() == '>' ? n - 7 : n;
    }

    // A word that is not true, false or null stops at its first wrong
    // letter: "tru]" begins three bytes back.
    std::size_t wordStart() const
    {
        for (std::string_view word : {"true", "false", "null"})
            for (std::size_t k = word.size() - 1; k > 0; --k)
                if (at >= k && text.substr(at - k, k) == word.substr(0, k))
                    return at - k;
        return at;
    }

    static bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

    std::string reason() const
    {
        constexpr std::string_view parsing = "syntax error while parsing ";
        const std::size_t from = message.find(parsing);
        const std::size_t dash = message.find(" - ", from);
        if (from == std::string::npos || dash == std::string::npos)
            return "not JSON";
        const std::string_view context = std::string_view(message).substr(from + parsing.size(), dash - from - parsing.size());
        std::string_view said = std::string_view(message).substr(dash + 3);
        const bool lexer = !said.starts_with("unexpected ");
        if (lexer)
            said = said.substr(0, said.find("; last read: '"));
        // The lexer takes a NUL byte for the end too.
        const bool ended = said.starts_with("unexpected end of input") && at >= text.size();
        const bool number = said.starts_with("unexpected number") || said.starts_with("invalid number");
        const bool word = said.starts_with("invalid literal");
        const std::size_t end = std::min(at + 1, text.size()); // the end of the number, and of the byte after it
        const std::size_t start = number ? end - std::min(end, numberSize()) : word ? wordStart() : at;

        // A number that runs on into digits or a point: "01", "1.5.3".
        if ((number || word) && (isDigit(byte(start)) || byte(start) == '.') && start > 0 && isDigit(byte(start - 1)))
            return "a malformed number";
        if (afterDocument)
            return "unexpected text after the end of the document";
        // Where no value may stand, the token is out of place, whatever it is.
        if (context == "array")
            return ended ? "the document ends inside an array" : "expected ',' or ']' in an array";
        if (context == "object")
            return ended ? "the document ends inside an object" : "expected ',' or '}' in an object";
        if (context == "object separator")
            return "expected ':' after \"" + (lastKey ? *lastKey : std::string()) + "\"";
        if (lexer && said.starts_with("invalid string")) {
            // The lexer lets DEL and C1 pass; one before the fault it found
            // is the first fault of the string. (It starts the string's
            // "last read" afresh.)
            if (hasControl(token))
                return "a control character in a string";
            return lexerReason(said);
        }
        if (context == "object key")
            return "expected a member name in double quotes";
        if (lexer && number)
            return lexerReason(said);
        if (ended)
            return "the document ends where a value was expected";
        return unexpected(byte(start));
    }

    std::string lexerReason(std::string_view said) const
    {
        struct Said {
            std::string_view begins;
            const char* reason;
        };
        static constexpr Said reasons[] = {
            {"invalid string: ill-formed UTF-8 byte", "text that is not UTF-8 in a string"},
            {"invalid string: missing closing quote", "the document ends inside a string"},
            {"invalid string: '\\u' must be followed by 4 hex digits", "expected four hex digits after \\u"},
            {"invalid string: surrogate U+D800..U+DBFF", "a high surrogate without its low half in a string"},
            {"invalid string: surrogate U+DC00..U+DFFF", "a lone low surrogate in a string"},
            {"invalid string: control character U+000A", "a string runs past the end of its line"},
            {"invalid string: control character", "a control character in a string"},
            {"invalid number; expected digit after '-'", "a number without digits"},
            {"invalid number; expected digit after '.'", "a number without digits after its point"},
            {"invalid number; expected", "a number without digits in its exponent"},
        };
        if (said.starts_with("invalid string: forbidden character after backslash")) {
            if (at >= text.size())
                return "the document ends inside a string";
            const auto c = static_cast<unsigned char>(text[at]);
            if (showsAsItself(c))
                return std::string("unknown escape \\") + char(c) + " in a string";
            return "unknown escape: \\ before " + byteText(c) + " in a string";
        }
        for (const Said& s : reasons)
            if (said.starts_with(s.begins))
                return s.reason;
        return std::string(said);
    }
};

// Builds the document from the parser's events, checking what nlohmann lets
// through: repeated keys (it keeps the last), control characters it takes
// escaped or as DEL and C1, depth (it follows any).
class Builder : public nlohmann::json_sax<Json> {
public:
    Builder(std::string_view text, const char* const& read, Json& root, std::vector<int>& lines, JsonError& error)
        : text_(text), read_(read), root_(root), lines_(lines), error_(error)
    {
    }

    bool null() override { return put(nullptr); }
    bool boolean(bool value) override { return put(value); }
    // A number is known to end only at the character after it, which the
    // parser has read too.
    bool number_integer(number_integer_t value) override { return put(value, 1); }
    bool number_unsigned(number_unsigned_t value) override { return put(value, 1); }
    bool number_float(number_float_t value, const string_t&) override { return put(value, 1); }
    bool binary(binary_t&) override { return false; } // not in JSON text

    bool string(string_t& value) override
    {
        if (hasControl(value))
            return fail(lineRead(), "a control character in a string");
        return put(std::move(value));
    }

    bool start_object(std::size_t) override
    {
        if (!enter() || !put(Json::object()))
            return false;
        open_.push_back(placed_);
        keys_.emplace_back();
        return true;
    }

    bool key(string_t& key) override
    {
        const int line = lineRead();
        if (hasControl(key))
            return fail(line, "a control character in a string");
        // A tree of the keys seen: no look through every member, and no hash
        // that keys a file chooses could make collide.
        if (!keys_.back().insert(key).second)
            return fail(line, "\"" + key + "\" appears twice in one object");
        // ordered_map's own emplace looks for the key among all the members;
        // the set has found it new.
        auto& members = open_.back()->get_ref<Json::object_t&>();
        static_cast<Json::object_t::Container&>(members).emplace_back(std::move(key), nullptr);
        slot_ = &members.back().second;
        lastKey_ = &members.back().first;
        return true;
    }

    bool end_object() override
    {
        keys_.pop_back();
        return leave();
    }

    bool start_array(std::size_t) override
    {
        if (!enter() || !put(Json::array()))
            return false;
        open_.push_back(placed_);
        return true;
    }

    bool end_array() override { return leave(); }

    bool parse_error(std::size_t position, const std::string& token, const Json::exception& e) override
    {
        // The count includes the offending byte, or the end.
        const std::size_t at = std::min(std::max<std::size_t>(position, 1) - 1, text_.size());
        const int line = lineAt(at);
        if (e.id == 406) // out of range
            return fail(line, "a number too large");
        const std::string message = e.what();
        return fail(line, SyntaxError{text_, at, token, message, afterDocument_, lastKey_}.reason());
    }

    int lineOf(const char* at) { return lineAt(std::size_t(at - text_.data())); }

private:
    bool fail(int line, std::string reason)
    {
        error_.line = line;
        error_.reason = std::move(reason);
        return false;
    }

    // The line of the byte at `offset`, counting on from the last asked for.
    int lineAt(std::size_t offset)
    {
        offset = std::min(offset, text_.size());
        if (offset > counted_) {
            line_ += int(std::count(text_.begin() + counted_, text_.begin() + offset, '\n'));
            counted_ = offset;
        }
        return line_;
    }

    int lineRead(std::size_t lookahead = 0) { return lineAt(std::size_t(read_ - text_.data()) - lookahead); }

    bool enter() { return open_.size() < maxDepth || fail(lineRead(), "values nested too deeply"); }

    bool leave()
    {
        open_.pop_back();
        afterDocument_ = open_.empty();
        return true;
    }

    bool put(Json value, std::size_t lookahead = 0)
    {
        lines_.push_back(lineRead(lookahead));
        if (open_.empty()) {
            root_ = std::move(value);
            placed_ = &root_;
            afterDocument_ = !root_.is_structured();
        } else if (open_.back()->is_array()) {
            auto& items = open_.back()->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            placed_ = &items.back();
        } else {
            *slot_ = std::move(value);
            placed_ = slot_;
        }
        return true;
    }

    std::string_view text_;
    const char* const& read_;
    Json& root_;
    std::vector<int>& lines_; // of every value, in the order written
    JsonError& error_;
    std::size_t counted_ = 0;
    int line_ = 1;
    std::vector<Json*> open_;                          // the arrays and objects being read, outermost first
    std::vector<std::set<std::string, std::less<>>> keys_; // of each open object
    Json* slot_ = nullptr;                             // the member whose key came last
    Json* placed_ = nullptr;
    const std::string* lastKey_ = nullptr;
    bool afterDocument_ = false;
};

// Each value's line, from the lines in the order written: once the document
// is whole, its values stay where they are.
void placeLines(const Json& value, const std::vector<int>& lines, std::size_t& next,
                std::unordered_map<const Json*, int>& placed)
{
    placed.emplace(&value, lines[next++]);
    if (value.is_object()) {
        for (const auto& [key, member] : value.get_ref<const Json::object_t&>())
            placeLines(member, lines, next, placed);
    } else if (value.is_array()) {
        for (const Json& item : value.get_ref<const Json::array_t&>())
            placeLines(item, lines, next, placed);
    }
}

} // namespace

int JsonDocument::line(const Json& value) const
{
    const auto found = lines_.find(&value);
    return found == lines_.end() ? 0 : found->second;
}

bool readJson(std::string_view text, JsonDocument& document, JsonError& error)
{
    document.root_ = Json();
    document.lines_.clear();
    // The library passes over a byte order mark; as any byte before the
    // value, it is refused.
    if (!text.empty() && static_cast<unsigned char>(text[0]) == 0xEF) {
        error = {1, unexpected(0xEF)};
        return false;
    }
    const char* read = text.data();
    std::vector<int> lines;
    Builder builder(text, read, document.root_, lines, error);
    bool taken =
        Json::sax_parse(TrackedChar(text.data(), &read), TrackedChar(text.data() + text.size(), &read), &builder);
    // The lexer takes a NUL byte for the end of the text.
    if (taken && read != text.data() && read[-1] == '\0') {
        error = {builder.lineOf(read - 1), "unexpected text after the end of the document"};
        taken = false;
    }
    if (!taken) {
        document.root_ = Json();
        return false;
    }
    document.lines_.reserve(lines.size());
    std::size_t next = 0;
    placeLines(document.root_, lines, next, document.lines_);
    return true;
}

const char* jsonKindName(Json::value_t type)
{
    switch (type) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::binary:
    case Json::value_t::discarded: break;
    }
    return "a value";
}
