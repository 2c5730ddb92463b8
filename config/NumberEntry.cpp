/*
 * Ties number texts to the user's locale and shows refused entries. The default QLocale is read at
 * each call, so a change of it takes effect at once.
 */
#include "config/NumberEntry.h"

#include <QLocale>

#include "config/FloatText.h"
#include "platform/Dialogs.h"

std::string decimalSeparator()
{
    return QLocale().decimalPoint().toStdString();
}

QString withDecimalSeparator(const QString& number)
{
    // With a comma as separator, "5.0" becomes "5,0".
    QString text = number;
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

void showRefusal(const EntryRefusal& refusal)
{
    dialogs().message(QString::fromStdString(refusal.text), QString::fromStdString(refusal.caption),
                      QString::fromStdString(refusal.detail));
}
