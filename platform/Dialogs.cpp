#include "platform/Dialogs.h"

#include "platform/QtDialogs.h"

namespace {
Dialogs* replacement = nullptr;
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
