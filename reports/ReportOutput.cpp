/*
 * Records one report's effects on controls, and its fields, in fixed arrays. Setters append in
 * call order through add and addValue, while texts share one store and are found by offset and
 * length. Call clear before the next report, or its entries pile onto the last one's.
 */
#include "reports/ReportOutput.h"

#include <algorithm>
#include <cstring>

void ReportOutput::clear()
{
    kind = nullptr;
    status = ReportStatus::Unknown;
    parsed = std::monostate{};
    // Resetting the counts is enough: add and addValue overwrite a slot's old contents when they
    // hand it out.
    itemCount_ = 0;
    valueCount_ = 0;
    textUsed_ = 0;
}

void ReportOutput::color(Window window, const QuotedName& control, TColor c)
{
    add(window, Effect::Color, control).value = int32_t(c);
}

void ReportOutput::visible(Window window, const QuotedName& control, bool v)
{
    add(window, Effect::Visible, control).value = v ? 1 : 0;
}

void ReportOutput::hint(Window window, const QuotedName& control, std::string_view h)
{
    ShownItem& item = add(window, Effect::Hint, control);
    // keep returns the offset and sets textLength by reference; a text beyond the room left is
    // cut.
    item.textOffset = keep(h, item.textLength);
}

void ReportOutput::enabled(Window window, const QuotedName& control, bool e)
{
    add(window, Effect::Enabled, control).value = e ? 1 : 0;
}

void ReportOutput::index(Window window, const QuotedName& control, int i)
{
    add(window, Effect::Index, control).value = i;
}

void ReportOutput::checked(Window window, const QuotedName& control, bool c)
{
    add(window, Effect::Checked, control).value = c ? 1 : 0;
}

void ReportOutput::valueText(const QuotedName& key, std::string_view v)
{
    ValueItem& item = addValue(key, ValueItem::Kind::Text);
    item.textOffset = keep(v, item.textLength);
}

void ReportOutput::valueBool(const QuotedName& key, bool v)
{
    addValue(key, ValueItem::Kind::Boolean).integer = v ? 1 : 0;
}

std::string_view ReportOutput::shownText(Window window, std::string_view control) const
{
    // Searched from the end so that the latest wins: after "A" then "B", this gives "B".
    for (int i = itemCount_ - 1; i >= 0; --i) {
        const ShownItem& item = items_[i];
        if (item.effect == Effect::Text && item.window == window && item.control.name() == control)
            return textOf(item);
    }
    return {};
}
