#include "platform/Dialogs.h"

#include "platform/QtDialogs.h"

#include <utility>
#include <vector>

namespace {
Dialogs* replacement = nullptr;
// The process shows its boxes through one Dialogs; every watcher hears of them.
std::vector<std::pair<const void*, MessageWatcher>> watchers;
} // namespace

void Dialogs::message(const QString& text, const QString& caption, const QString& detail)
{
    // A watcher may stop watching as it hears: the list is walked as it was.
    const auto heard = watchers;
    for (const auto& w : heard)
        w.second(text, caption, detail);
    showMessage(text, caption, detail);
}

void watchMessages(const void* owner, MessageWatcher watcher)
{
    std::erase_if(watchers, [owner](const auto& w) { return w.first == owner; });
    if (watcher)
        watchers.emplace_back(owner, std::move(watcher));
}

Dialogs& dialogs()
{
    if (replacement)
        return *replacement;
    static QtDialogs real;
    return real;
}

void setDialogs(Dialogs* d)
{
    replacement = d;
}
