#include "platform/Dialogs.h"

#include "platform/QtDialogs.h"

namespace {
Dialogs* replacement = nullptr;
MessageWatcher watcher;
} // namespace

void Dialogs::message(const QString& text, const QString& caption, const QString& detail)
{
    if (watcher)
        watcher(text, caption, detail);
    showMessage(text, caption, detail);
}

void watchMessages(MessageWatcher w)
{
    watcher = std::move(w);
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
