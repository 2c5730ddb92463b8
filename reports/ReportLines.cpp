#include "reports/ReportLines.h"

#include <cmath>

#include "reports/ReportTable.h"

namespace {

// Texts are Latin-1 (the degree sign is one byte); JSON wants UTF-8.
void putJsonString(OutputBuffer& b, std::string_view text)
{
    b.put('"');
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            b.put('\\');
            b.put(char(c));
        } else if (c < 0x20) {
            b.put("\\u00");
            b.putHexByte(c);
        } else if (c >= 0x80) {
            b.put(char(0xC0 | (c >> 6)));
            b.put(char(0x80 | (c & 0x3F)));
        } else {
            b.put(char(c));
        }
    }
    b.put('"');
}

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

void putIdByte(OutputBuffer& b, int id)
{
    b.put("\"0x");
    b.putHexByte(uint8_t(id));
    b.put('"');
}

void putHexBytes(OutputBuffer& b, const uint8_t* bytes, int length)
{
    for (int i = 0; i < length; ++i)
        b.putHexByte(bytes[i]);
}

void putControlKey(OutputBuffer& b, const ShownItem& item)
{
    b.put('"');
    if (item.window != Window::Main) {
        b.put(windowName(item.window));
        b.put('.');
    }
    b.put(item.control);
    b.put("\":");
}

void putValue(OutputBuffer& b, const ReportOutput& out, const ValueItem& v)
{
    switch (v.kind) {
    case ValueItem::Kind::Integer:
        if (v.integer < 0) {
            b.put('-');
            b.putUnsigned(uint64_t(-v.integer));
        } else {
            b.putUnsigned(uint64_t(v.integer));
        }
        break;
    case ValueItem::Kind::Single:
    case ValueItem::Kind::Double:
        if (!std::isfinite(v.real))
            b.put("null"); // JSON has no NaN or infinity
        else if (v.kind == ValueItem::Kind::Single)
            b.putFloat(float(v.real));
        else
            b.putDouble(v.real);
        break;
    case ValueItem::Kind::Text: putJsonString(b, out.textOf(v)); break;
    case ValueItem::Kind::Boolean: b.put(v.integer ? "true" : "false"); break;
    }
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

// One object of the items with this effect; nothing when there are none.
void putItems(OutputBuffer& b, const ReportOutput& out, Effect effect, const char* name)
{
    bool first = true;
    for (int i = 0; i < out.itemCount(); ++i) {
        const ShownItem& item = out.item(i);
        if (item.effect != effect)
            continue;
        if (first) {
            b.put(",\"");
            b.put(name);
            b.put("\":{");
            first = false;
        } else {
            b.put(',');
        }
        putControlKey(b, item);
        switch (effect) {
        case Effect::Text: putJsonString(b, trimmed(out.textOf(item))); break;
        case Effect::Hint: putJsonString(b, out.textOf(item)); break;
        case Effect::Color: putJsonString(b, colorName(item.value)); break;
        case Effect::Visible:
        case Effect::Enabled:
        case Effect::Checked: b.put(item.value ? "true" : "false"); break;
        case Effect::Index:
            if (item.value < 0) {
                b.put('-');
                b.putUnsigned(uint64_t(-int64_t(item.value)));
            } else {
                b.putUnsigned(uint64_t(item.value));
            }
            break;
        }
    }
    if (!first)
        b.put('}');
}

bool hasSubCode(const PacketLine& p)
{
    return p.id == 0x8F && p.length >= 1;
}

} // namespace

void writeJsonLine(OutputBuffer& b, const PacketLine& p, const ReportOutput& out)
{
    b.put("{\"offset\":");
    b.putUnsigned(p.offset);
    b.put(",\"id\":");
    putIdByte(b, p.id);
    if (hasSubCode(p)) {
        b.put(",\"sub\":");
        putIdByte(b, p.payload[0]);
    }
    b.put(",\"name\":");
    if (out.kind)
        putJsonString(b, out.kind->name);
    else
        b.put("null");

    if (out.status == ReportStatus::Short)
        b.put(",\"error\":\"short\"");
    if (out.status != ReportStatus::Decoded) {
        b.put(",\"bytes\":\"");
        putHexBytes(b, p.payload, p.length);
        b.put("\"}\n");
        return;
    }
    b.put(",\"values\":{");
    for (int i = 0; i < out.valueCount(); ++i) {
        const ValueItem& v = out.valueAt(i);
        if (i > 0)
            b.put(',');
        b.put('"');
        b.put(v.key);
        b.put("\":");
        putValue(b, out, v);
    }
    b.put('}');
    b.put(",\"shown\":{");
    bool first = true;
    for (int i = 0; i < out.itemCount(); ++i) {
        const ShownItem& item = out.item(i);
        if (item.effect != Effect::Text)
            continue;
        if (!first)
            b.put(',');
        first = false;
        putControlKey(b, item);
        putJsonString(b, trimmed(out.textOf(item)));
    }
    b.put('}');
    putItems(b, out, Effect::Color, "colors");
    putItems(b, out, Effect::Visible, "visible");
    putItems(b, out, Effect::Hint, "hints");
    putItems(b, out, Effect::Enabled, "enabled");
    putItems(b, out, Effect::Index, "selected");
    putItems(b, out, Effect::Checked, "checked");
    b.put("}\n");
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
    b.put(out.kind ? out.kind->name : "unknown report");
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
        b.put(item.control);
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
        const char* name = "unknown";
        for (const ReportKind& k : reportKinds()) {
            if (k.id == id) {
                name = k.subCode < 0 ? k.name : "by sub-code";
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
