#include "config/NumberEntry.h"

#include <QLocale>

#include "config/FloatText.h"
#include "platform/Dialogs.h"

std::string decimalSeparator()
{
    return QLocale().decimalPoint().toStdString();
}

void showRefusal(const EntryRefusal& refusal)
{
    dialogs().message(QString::fromStdString(refusal.text), QString::fromStdString(refusal.caption));
}
