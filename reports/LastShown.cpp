#include "reports/LastShown.h"

void LastShown::take(const ReportOutput& out)
{
    char key[2 + QuotedName::longest];
    for (int i = 0; i < out.itemCount(); ++i) {
        const ShownItem& item = out.item(i);
        const std::string_view name = item.control.name();
        key[0] = char('0' + int(item.window));
        key[1] = char('0' + int(item.effect));
        name.copy(key + 2, name.size());
        const std::string_view k(key, 2 + name.size());
        auto it = shown_.find(k);
        if (it == shown_.end())
            it = shown_.emplace(std::string(k), Entry{item.window, item.effect, 0, {}}).first;
        it->second.value = item.value;
        it->second.text.assign(out.textOf(item));
    }
}
