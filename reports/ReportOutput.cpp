#include "reports/ReportOutput.h"

#include <algorithm>
#include <cstring>

std::string_view windowName(Window window)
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

void ReportOutput::clear()
{
    kind = nullptr;
    status = ReportStatus::Unknown;
    itemCount_ = 0;
    valueCount_ = 0;
    textUsed_ = 0;
}

// The capacities hold the largest report; an item beyond them would be a
// fault of ours, so it lands on the last slot rather than past the end.
ShownItem& ReportOutput::add(Window window, Effect effect, std::string_view control)
{
    ShownItem& item = items_[itemCount_ < maxItems ? itemCount_++ : maxItems - 1];
    item = ShownItem{window, effect, control, 0, 0, 0};
    return item;
}

uint16_t ReportOutput::keep(std::string_view text, uint16_t& length)
{
    const int n = std::min<int>(int(text.size()), textCapacity - textUsed_);
    const int offset = textUsed_;
    if (n > 0)
        std::memcpy(texts_ + offset, text.data(), size_t(n));
    textUsed_ += n;
    length = uint16_t(n);
    return uint16_t(offset);
}

void ReportOutput::text(Window window, std::string_view control, std::string_view t)
{
    ShownItem& item = add(window, Effect::Text, control);
    item.textOffset = keep(t, item.textLength);
}

void ReportOutput::color(Window window, std::string_view control, TColor c)
{
    add(window, Effect::Color, control).value = int32_t(c);
}

void ReportOutput::visible(Window window, std::string_view control, bool v)
{
    add(window, Effect::Visible, control).value = v ? 1 : 0;
}

void ReportOutput::hint(Window window, std::string_view control, std::string_view h)
{
    ShownItem& item = add(window, Effect::Hint, control);
    item.textOffset = keep(h, item.textLength);
}

void ReportOutput::enabled(Window window, std::string_view control, bool e)
{
    add(window, Effect::Enabled, control).value = e ? 1 : 0;
}

void ReportOutput::index(Window window, std::string_view control, int i)
{
    add(window, Effect::Index, control).value = i;
}

void ReportOutput::checked(Window window, std::string_view control, bool c)
{
    add(window, Effect::Checked, control).value = c ? 1 : 0;
}

namespace {
ValueItem& slot(ValueItem* values, int& count, int capacity)
{
    return values[count < capacity ? count++ : capacity - 1];
}
} // namespace

void ReportOutput::value(std::string_view key, int64_t v)
{
    ValueItem& item = slot(values_, valueCount_, maxValues);
    item = ValueItem{key, ValueItem::Kind::Integer, v, 0, 0, 0};
}

void ReportOutput::value(std::string_view key, float v)
{
    ValueItem& item = slot(values_, valueCount_, maxValues);
    item = ValueItem{key, ValueItem::Kind::Single, 0, double(v), 0, 0};
}

void ReportOutput::value(std::string_view key, double v)
{
    ValueItem& item = slot(values_, valueCount_, maxValues);
    item = ValueItem{key, ValueItem::Kind::Double, 0, v, 0, 0};
}

void ReportOutput::valueText(std::string_view key, std::string_view v)
{
    ValueItem& item = slot(values_, valueCount_, maxValues);
    item = ValueItem{key, ValueItem::Kind::Text, 0, 0, 0, 0};
    item.textOffset = keep(v, item.textLength);
}

void ReportOutput::valueBool(std::string_view key, bool v)
{
    ValueItem& item = slot(values_, valueCount_, maxValues);
    item = ValueItem{key, ValueItem::Kind::Boolean, v ? 1 : 0, 0, 0, 0};
}

std::string_view ReportOutput::shownText(Window window, std::string_view control) const
{
    for (int i = itemCount_ - 1; i >= 0; --i) {
        const ShownItem& item = items_[i];
        if (item.effect == Effect::Text && item.window == window && item.control == control)
            return textOf(item);
    }
    return {};
}
