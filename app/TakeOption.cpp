/*
 * Takes one named option out of an argument list in either spelling, leaving the other arguments
 * in their order.
 */
#include "app/TakeOption.h"

bool takeOption(QStringList& arguments, qsizetype i, const QString& name, QString& value, bool& missing)
{
    const QString& a = arguments[i];
    if (a == name) {
        if (i + 1 >= arguments.size()) {
            missing = true;
            arguments.removeAt(i);
            return true;
        }
        value = arguments[i + 1];
        // On this path `missing` keeps whatever the caller put in it.
        arguments.remove(i, 2);
        return true;
    }
    if (a.startsWith(name + QLatin1Char('='))) {
        value = a.mid(name.size() + 1);
        missing = value.isEmpty();
        arguments.removeAt(i);
        return true;
    }
    return false;
}
