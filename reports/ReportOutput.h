#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ColorNames.h"
#include "platform/ShortCopy.h"
#include "reports/ParsedReport.h"

struct ReportKind;

// The windows a report can write into.
enum class Window : uint8_t { Main, Track, Product, IoOptions, Gps, Filters, InitialTime, Serial, Alm };

// "Form_Main", "Form_Track", ...
constexpr std::string_view windowName(Window window)
{
    switch (window) {
    case Window::Main: return "Form_Main";
    case Window::Track: return "Form_Track";
    case Window::Product: return "Form_Product";
    case Window::IoOptions: return "Form_IOOptions";
    case Window::Gps: return "Form_GPS";
    case Window::Filters: return "Form_Filters";
    case Window::InitialTime: return "Form_InitialTime";
    case Window::Serial: return "Form_Serial";
    case Window::Alm: return "Form_Alm";
    }
    return "";
}

// What a report does to one control.
enum class Effect : uint8_t {
    Text,    // caption, label text or group title: exactly what the control shows
    Color,   // background of a panel, fill of a lamp
    Visible, // shown or hidden
    Hint,    // pop-up hint and hint line
    Enabled, // menu items and buttons
    Index,   // selected row of a list or radio group, -1 none
    Checked, // check boxes
};

// The name of a control or of a value, kept as a JSON line writes it,
// `,"name":`, and padded, so that a line copies it in one piece. Names are
// short words; those written in the code are quoted when the program is built.
class QuotedName {
public:
    static constexpr std::size_t paddedSize = 31;
    static constexpr std::size_t longest = paddedSize - 4;

    constexpr QuotedName() = default;
    template <std::size_t N>
    consteval QuotedName(const char (&name)[N]) : QuotedName(std::string_view(name, N - 1))
    {
        static_assert(N - 1 <= longest, "names are short words");
    }
    // A name made while running is cut at `longest` characters.
    constexpr explicit QuotedName(std::string_view name)
    {
        const std::size_t n = std::min(name.size(), longest);
        text_[0] = ',';
        text_[1] = '"';
        for (std::size_t i = 0; i < n; ++i)
            text_[2 + i] = name[i];
        text_[n + 2] = '"';
        text_[n + 3] = ':';
        length_ = uint8_t(n + 4);
    }

    std::string_view name() const { return {text_ + 2, std::size_t(length_ > 4 ? length_ - 4 : 0)}; }
    // `,"name":` and zeros up to `paddedSize`.
    const char* padded() const { return text_; }
    std::size_t quotedLength() const { return length_; }

private:
    char text_[paddedSize] = {};
    uint8_t length_ = 0;
};

struct ShownItem {
    Window window = Window::Main;
    Effect effect = Effect::Text;
    QuotedName control;
    int32_t value = 0;             // colour, 0/1, index
    uint16_t textOffset = 0;
    uint16_t textLength = 0;
};

// One decoded field, for readers other than the windows.
struct ValueItem {
    enum class Kind : uint8_t { Integer, Single, Double, Text, Boolean };
    QuotedName key; // units in the name where useful: "timeOfWeek_s"
    Kind kind = Kind::Integer;
    uint16_t textOffset = 0;
    uint16_t textLength = 0;
    union {
        int64_t integer = 0; // Integer, Boolean
        double real;     // Single, Double
    };
};

enum class ReportStatus : uint8_t {
    Decoded, // known and long enough
    Unknown, // an id or sub-code no decoder knows
    Short,   // shorter than its layout: nothing shown
    Ignored, // known, not decoded (no display of its own)
};

// Everything one report changes on screen, with its fields: what the windows
// write and the decoder prints. Fixed storage, reused from packet to packet.
class ReportOutput {
public:
    static constexpr int maxItems = 128;
    static constexpr int maxValues = 48;
    static constexpr int textCapacity = 12288;
    // Room past the last text: the JSON writer reads texts a block at a time.
    static constexpr int textSlack = 16;

    const ReportKind* kind = nullptr;
    ReportStatus status = ReportStatus::Unknown;
    // The report's fields as parsed, once, for whoever reads more than the
    // texts (the views, the first fix, the clock); nothing unless decoded.
    ParsedReport parsed;

    void clear();

    void text(Window window, const QuotedName& control, std::string_view t)
    {
        ShownItem& item = add(window, Effect::Text, control);
        item.textOffset = keep(t, item.textLength);
    }
    // A text in a fixed array, up to its NUL: measured while it is copied.
    // Gives the text as kept.
    template <std::size_t N>
    std::string_view text(Window window, const QuotedName& control, const std::array<char, N>& t)
    {
        ShownItem& item = add(window, Effect::Text, control);
        item.textOffset = keepFixed(t.data(), N, item.textLength);
        return textOf(item);
    }
    template <std::size_t N>
    std::string_view text(const QuotedName& control, const std::array<char, N>& t)
    {
        return text(Window::Main, control, t);
    }
    void color(Window window, const QuotedName& control, TColor color);
    void visible(Window window, const QuotedName& control, bool visible);
    void hint(Window window, const QuotedName& control, std::string_view hint);
    void enabled(Window window, const QuotedName& control, bool enabled);
    void index(Window window, const QuotedName& control, int index);
    void checked(Window window, const QuotedName& control, bool checked);
    // Shorthands for the main window.
    void text(const QuotedName& control, std::string_view t) { text(Window::Main, control, t); }
    void visible(const QuotedName& control, bool v) { visible(Window::Main, control, v); }

    void value(const QuotedName& key, int64_t v) { addValue(key, ValueItem::Kind::Integer).integer = v; }
    void value(const QuotedName& key, float v) { addValue(key, ValueItem::Kind::Single).real = double(v); }
    void value(const QuotedName& key, double v) { addValue(key, ValueItem::Kind::Double).real = v; }
    void valueText(const QuotedName& key, std::string_view v);
    void valueBool(const QuotedName& key, bool v);

    int itemCount() const { return itemCount_; }
    const ShownItem& item(int i) const { return items_[i]; }
    int valueCount() const { return valueCount_; }
    const ValueItem& valueAt(int i) const { return values_[i]; }
    std::string_view textOf(const ShownItem& item) const { return {texts_ + item.textOffset, item.textLength}; }
    std::string_view textOf(const ValueItem& value) const { return {texts_ + value.textOffset, value.textLength}; }
    // The last text given to a control of a window; empty when none.
    std::string_view shownText(Window window, std::string_view control) const;

private:
    // The capacities hold the largest report; an item beyond them would be a
    // fault of ours, so it lands on the last slot rather than past the end.
    ShownItem& add(Window window, Effect effect, const QuotedName& control)
    {
        ShownItem& item = items_[itemCount_ < maxItems ? itemCount_++ : maxItems - 1];
        item.window = window;
        item.effect = effect;
        item.control = control;
        item.value = 0;
        item.textOffset = 0;
        item.textLength = 0;
        return item;
    }
    ValueItem& addValue(const QuotedName& key, ValueItem::Kind kind)
    {
        ValueItem& item = values_[valueCount_ < maxValues ? valueCount_++ : maxValues - 1];
        item.key = key;
        item.kind = kind;
        item.textOffset = 0;
        item.textLength = 0;
        return item;
    }
    uint16_t keep(std::string_view text, uint16_t& length)
    {
        const int n = std::min<int>(int(text.size()), textCapacity - textUsed_);
        const int offset = textUsed_;
        if (n > 0)
            copyShort(texts_ + offset, text.data(), std::size_t(n));
        textUsed_ += n;
        length = uint16_t(n);
        return uint16_t(offset);
    }

    // Copies a block at a time, each block whole: the text store has a
    // block of room past its end, and a block never reaches past the array.
    uint16_t keepFixed(const char* text, std::size_t size, uint16_t& length)
    {
#if defined(__SSE2__)
        if (size >= std::size_t(textSlack)) {
            const std::size_t room = std::size_t(textCapacity - textUsed_);
            char* const to = texts_ + textUsed_;
            const __m128i zero = _mm_setzero_si128();
            std::size_t at = 0;
            for (;;) {
                const std::size_t from = std::min(at, size - textSlack); // the last block ends the array
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from));
                if (from + textSlack > room)
                    break; // the store is nearly full: the careful way
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + from), v);
                // Bytes of an overlapping last block before `at` were seen.
                const unsigned nul = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))) >> (at - from) << (at - from);
                if (nul != 0 || from + textSlack >= size) {
                    const std::size_t n = nul ? from + std::size_t(std::countr_zero(nul)) : size;
                    const int offset = textUsed_;
                    textUsed_ += int(n);
                    length = uint16_t(n);
                    return uint16_t(offset);
                }
                at += textSlack;
            }
        }
#endif
        return keep(std::string_view(text, std::size_t(std::find(text, text + size, '\0') - text)), length);
    }

    int itemCount_ = 0;
    int valueCount_ = 0;
    int textUsed_ = 0;
    ShownItem items_[maxItems];
    ValueItem values_[maxValues];
    char texts_[textCapacity + textSlack];
};
