#include "reports/ReportLines.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ShortCopy.h"
#include "reports/ReportTable.h"

namespace {

// Latin-1 to UTF-8 without quoting, for the text lines.
void putPlain(OutputBuffer& b, std::string_view text)
{
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            b.put(char(0xC0 | (c >> 6)));
            b.put(char(0x80 | (c & 0x3F)));
        } else {
            b.put(c < 0x20 ? ' ' : char(c));
        }
    }
}

// The formats put blanks before some texts; a reader wants the value.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

void putHexBytes(OutputBuffer& b, const uint8_t* bytes, int length)
{
    for (int i = 0; i < length; ++i)
        b.putHexByte(bytes[i]);
}

const char* colorName(int32_t color)
{
    switch (TColor(color)) {
    case clBlack: return "clBlack";
    case clWindowText: return "clWindowText";
    case clWindow: return "clWindow";
    case clLime: return "clLime";
    case clYellow: return "clYellow";
    case clRed: return "clRed";
    case clGray: return "clGray";
    case clInactiveCaption: return "clInactiveCaption";
    case clInactiveCaptionText: return "clInactiveCaptionText";
    }
    return "?";
}

bool hasSubCode(const PacketLine& p)
{
    return p.id == 0x8F && p.length >= 1;
}

} // namespace

namespace {

struct HexPairs {
    char pairs[256][2];
};
constexpr HexPairs hexPairs = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    HexPairs h{};
    for (int v = 0; v < 256; ++v) {
        h.pairs[v][0] = digits[v >> 4];
        h.pairs[v][1] = digits[v & 15];
    }
    return h;
}();

// The longest line one report can make: every text escaped at six bytes a
// character, every item and value with its key, and the payload in hex.
constexpr std::size_t longestJsonLine = 6 * ReportOutput::textCapacity + ReportOutput::maxItems * 96
                                        + ReportOutput::maxValues * 96 + 2 * payloadSize + 512;
static_assert(longestJsonLine < OutputBuffer::capacity);

// `,"Form_Track.` for each window, padded.
struct WindowPrefix {
    char text[24];
    std::size_t length;
};
struct WindowPrefixes {
    WindowPrefix of[int(Window::Alm) + 1];
};
constexpr WindowPrefixes windowPrefixes = [] {
    WindowPrefixes all{};
    for (int w = 0; w <= int(Window::Alm); ++w) {
        WindowPrefix& p = all.of[w];
        const std::string_view name = windowName(Window(w));
        p.text[0] = ',';
        p.text[1] = '"';
        for (std::size_t i = 0; i < name.size(); ++i)
            p.text[2 + i] = name[i];
        p.text[2 + name.size()] = '.';
        p.length = name.size() + 3;
    }
    return all;
}();

// Straight writes into reserved room: no bounds checks per byte.
struct Cursor {
    char* at;

    void put(char c) { *at++ = c; }
    void put(std::string_view s)
    {
        copyShort(at, s.data(), s.size());
        at += s.size();
    }
    template <std::size_t N>
    void literal(const char (&s)[N])
    {
        std::memcpy(at, s, N - 1);
        at += N - 1;
    }
    void hexByte(uint8_t v)
    {
        std::memcpy(at, hexPairs.pairs[v], 2);
        at += 2;
    }
    // Upper-case hex, sixteen bytes at a time where there are sixteen.
    void hexBytes(const uint8_t* bytes, int length)
    {
        int i = 0;
#if defined(__SSE2__)
        const __m128i nibble = _mm_set1_epi8(0x0F), nine = _mm_set1_epi8(9);
        const __m128i zero = _mm_set1_epi8('0'), letters = _mm_set1_epi8('A' - '0' - 10);
        const auto digits = [&](__m128i n) {
            return _mm_add_epi8(_mm_add_epi8(n, zero), _mm_and_si128(_mm_cmpgt_epi8(n, nine), letters));
        };
        for (; i + 16 <= length; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            const __m128i high = digits(_mm_and_si128(_mm_srli_epi16(v, 4), nibble));
            const __m128i low = digits(_mm_and_si128(v, nibble));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_unpacklo_epi8(high, low));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 16), _mm_unpackhi_epi8(high, low));
            at += 32;
        }
#endif
        for (; i < length; ++i)
            hexByte(bytes[i]);
    }
    void integer(int64_t v)
    {
        if (uint64_t(v) < 10) { // most fields are flags and small counts
            *at++ = char('0' + v);
            return;
        }
        at = std::to_chars(at, at + 24, v).ptr;
    }
    // The shortest text that reads back as the same value: at most 24
    // characters.
    void single(float v) { at = std::to_chars(at, at + 32, v).ptr; }
    void real(double v) { at = std::to_chars(at, at + 32, v).ptr; }

    // A name of ours, plain ASCII: quoted, nothing to escape.
    void name(std::string_view s)
    {
        *at++ = '"';
        put(s);
        *at++ = '"';
    }

    // A JSON string of a Latin-1 text kept in a ReportOutput, as UTF-8:
    // a block of bytes at a time up to the next byte that needs escaping.
    // The output's text store has a block of room past any text's end, and
    // the line's room takes a block written past the text.
    void string(std::string_view text)
    {
        *at++ = '"';
        const char* p = text.data();
        const char* const end = p + text.size();
        while (p < end) {
            const std::size_t left = std::size_t(end - p);
            const std::size_t plain = copyPlainBlock(at, p);
            if (plain >= left) {
                at += left;
                break;
            }
            at += plain;
            p += plain;
            if (plain < plainBlock)
                escaped(static_cast<unsigned char>(*p++));
        }
        *at++ = '"';
    }

    // Copies a block from `from` to `to` and tells how many of its bytes
    // come before one that needs escaping: a control character, a byte above
    // 0x7F, a quote or a backslash. All of them when none does.
#if defined(__SSE2__)
    static constexpr std::size_t plainBlock = 16;
    static std::size_t copyPlainBlock(char* to, const char* from)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v);
        // Signed: bytes above 0x7F are below 0x20 too.
        const __m128i bad = _mm_or_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')),
                                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))));
        return std::size_t(std::countr_zero(uint32_t(_mm_movemask_epi8(bad)) | (uint32_t(1) << plainBlock)));
    }
#else
    static constexpr std::size_t plainBlock = 8;
    static std::size_t copyPlainBlock(char* to, const char* from)
    {
        uint64_t w;
        std::memcpy(&w, from, 8);
        std::memcpy(to, &w, 8);
        constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        const uint64_t quote = w ^ (ones * '"'), backslash = w ^ (ones * '\\');
        // Exact up to the first flagged byte, which is all that is needed.
        const uint64_t bad = ((w - ones * 0x20) | (quote - ones) | (backslash - ones) | w) & highs;
        return bad ? std::size_t(std::countr_zero(bad)) / 8 : 8; // little-endian
    }
#endif
    static_assert(ReportOutput::textSlack >= plainBlock);

    void escaped(unsigned char c)
    {
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            *at++ = char(c);
        } else if (c >= 0x80) {
            *at++ = char(0xC0 | (c >> 6));
            *at++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x20) {
            literal("\\u00");
            hexByte(c);
        } else {
            *at++ = '\\';
            *at++ = char(c);
        }
    }

    // `,"name":`, or `,"Form_Track.name":` for a control of another window.
    void key(const ShownItem& item)
    {
        const QuotedName& name = item.control;
        if (item.window == Window::Main) {
            std::memcpy(at, name.padded(), QuotedName::paddedSize);
            at += name.quotedLength();
            return;
        }
        const WindowPrefix& prefix = windowPrefixes.of[int(item.window)];
        std::memcpy(at, prefix.text, sizeof prefix.text);
        at += prefix.length;
        std::memcpy(at, name.padded() + 2, QuotedName::paddedSize - 2);
        at += name.quotedLength() - 2;
    }

    // An object whose members were each written with a comma before them:
    // the first comma becomes the opening brace.
    void endObject(char* firstMember)
    {
        if (at == firstMember) {
            literal("{}");
        } else {
            *firstMember = '{';
            *at++ = '}';
        }
    }

    void id(int v)
    {
        literal("\"0x");
        hexByte(uint8_t(v));
        *at++ = '"';
    }
};

// What follows the offset in every line of a kind: `,"id":"0x8F","sub":"0x20",
// "name":"Last fix with extra information"`, made once.
struct KindHead {
    char text[48 + longestReportName];
    std::size_t length;
};

const KindHead& headOf(const ReportKind& kind)
{
    static const std::vector<KindHead> heads = [] {
        std::vector<KindHead> made;
        for (const ReportKind& k : reportKinds()) {
            KindHead head{};
            Cursor o{head.text};
            o.literal(",\"id\":");
            o.id(k.id);
            if (k.subCode >= 0) {
                o.literal(",\"sub\":");
                o.id(k.subCode);
            }
            o.literal(",\"name\":");
            o.name(k.name);
            head.length = std::size_t(o.at - head.text);
            made.push_back(head);
        }
        return made;
    }();
    return heads[std::size_t(&kind - reportKinds().data())];
}

void putJsonValue(Cursor& o, const ReportOutput& out, const ValueItem& v)
{
    switch (v.kind) {
    case ValueItem::Kind::Integer: o.integer(v.integer); break;
    case ValueItem::Kind::Single:
    case ValueItem::Kind::Double:
        if (!std::isfinite(v.real))
            o.literal("null"); // JSON has no NaN or infinity
        else if (v.kind == ValueItem::Kind::Single)
            o.single(float(v.real));
        else
            o.real(v.real);
        break;
    case ValueItem::Kind::Text: o.string(out.textOf(v)); break;
    case ValueItem::Kind::Boolean:
        if (v.integer)
            o.literal("true");
        else
            o.literal("false");
        break;
    }
}

// The items of one effect as an object, in the order the layer gave them.
void putEffect(Cursor& o, const ReportOutput& out, Effect effect, std::string_view name)
{
    o.literal(",\"");
    o.put(name);
    o.literal("\":");
    char* const first = o.at;
    for (int i = 0; i < out.itemCount(); ++i) {
        const ShownItem& item = out.item(i);
        if (item.effect != effect)
            continue;
        o.key(item);
        switch (effect) {
        case Effect::Text: o.string(trimmed(out.textOf(item))); break;
        case Effect::Hint: o.string(out.textOf(item)); break;
        case Effect::Color: o.name(colorName(item.value)); break;
        case Effect::Visible:
        case Effect::Enabled:
        case Effect::Checked:
            if (item.value)
                o.literal("true");
            else
                o.literal("false");
            break;
        case Effect::Index: o.integer(item.value); break;
        }
    }
    o.endObject(first);
}

} // namespace

void writeJsonLine(OutputBuffer& buffer, const PacketLine& p, const ReportOutput& out)
{
    Cursor o{buffer.reserve(longestJsonLine)};
    o.literal("{\"offset\":");
    o.at = std::to_chars(o.at, o.at + 24, p.offset).ptr;
    if (out.kind) {
        const KindHead& head = headOf(*out.kind);
        std::memcpy(o.at, head.text, sizeof head.text);
        o.at += head.length;
    } else {
        o.literal(",\"id\":");
        o.id(p.id);
        if (hasSubCode(p)) {
            o.literal(",\"sub\":");
            o.id(p.payload[0]);
        }
        o.literal(",\"name\":null");
    }

    if (out.status == ReportStatus::Short)
        o.literal(",\"error\":\"short\"");
    if (out.status != ReportStatus::Decoded) {
        o.literal(",\"bytes\":\"");
        o.hexBytes(p.payload, p.length);
        o.literal("\"}\n");
        buffer.commit(o.at);
        return;
    }
    o.literal(",\"values\":");
    char* const firstValue = o.at;
    for (int i = 0; i < out.valueCount(); ++i) {
        const ValueItem& v = out.valueAt(i);
        std::memcpy(o.at, v.key.padded(), QuotedName::paddedSize);
        o.at += v.key.quotedLength();
        putJsonValue(o, out, v);
    }
    o.endObject(firstValue);

    // Items by effect. Which panels show and the hints follow from the
    // report's kind alone; they are left out.
    unsigned present = 0;
    o.literal(",\"shown\":");
    char* const firstShown = o.at;
    for (int i = 0; i < out.itemCount(); ++i) {
        const ShownItem& item = out.item(i);
        present |= 1u << int(item.effect);
        if (item.effect != Effect::Text)
            continue;
        o.key(item);
        o.string(trimmed(out.textOf(item)));
    }
    o.endObject(firstShown);
    static constexpr std::pair<Effect, std::string_view> others[] = {
        {Effect::Color, "colors"}, {Effect::Enabled, "enabled"}, {Effect::Index, "selected"}, {Effect::Checked, "checked"}};
    for (const auto& [effect, name] : others)
        if (present & (1u << int(effect)))
            putEffect(o, out, effect, name);
    o.literal("}\n");
    buffer.commit(o.at);
}

void writeTextLine(OutputBuffer& b, const PacketLine& p, const ReportOutput& out)
{
    char offset[24];
    std::snprintf(offset, sizeof offset, "%8llu", static_cast<unsigned long long>(p.offset));
    b.put(offset);
    b.put("  0x");
    b.putHexByte(uint8_t(p.id));
    if (hasSubCode(p)) {
        b.put("-");
        b.putHexByte(p.payload[0]);
    } else {
        b.put("   ");
    }
    b.put("  ");
    b.put(out.kind ? out.kind->name : std::string_view("unknown report"));
    if (out.status != ReportStatus::Decoded) {
        if (out.status == ReportStatus::Short)
            b.put(" (short)");
        b.put(": ");
        putHexBytes(b, p.payload, p.length);
        b.put('\n');
        return;
    }
    const char* separator = ": ";
    for (int i = 0; i < out.itemCount(); ++i) {
        const ShownItem& item = out.item(i);
        if (item.effect != Effect::Text)
            continue;
        b.put(separator);
        separator = "; ";
        if (item.window != Window::Main) {
            b.put(windowName(item.window));
            b.put('.');
        }
        b.put(item.control.name());
        b.put(' ');
        const std::string_view text = trimmed(out.textOf(item));
        if (text.empty())
            b.put("(empty)");
        else
            putPlain(b, text);
    }
    b.put('\n');
}

void writeStats(OutputBuffer& b, const StreamStats& s)
{
    auto line = [&b](const char* label, uint64_t value) {
        b.put(label);
        b.putUnsigned(value);
        b.put('\n');
    };
    line("bytes: ", s.bytes);
    line("packets: ", s.packets);
    for (int id = 0; id < 256; ++id) {
        const uint64_t count = s.packetsPerId[std::size_t(id)];
        if (count == 0)
            continue;
        std::string_view name = "unknown";
        for (const ReportKind& k : reportKinds()) {
            if (k.id == id) {
                name = k.subCode < 0 ? k.name : std::string_view("by sub-code");
                break;
            }
        }
        b.put("  0x");
        b.putHexByte(uint8_t(id));
        b.put(" (");
        b.put(name);
        b.put("): ");
        b.putUnsigned(count);
        b.put('\n');
    }
    line("bytes outside frames: ", s.bytesOutsideFrames);
    line("frames cut short: ", s.framesCutShort);
    line("frames overrun: ", s.framesOverrun);
}
