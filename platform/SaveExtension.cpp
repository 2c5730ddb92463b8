/*
 * Takes the first pattern out of a filter string and appends its extension to a bare file name.
 */
#include "platform/SaveExtension.h"

#include <QFileInfo>
#include <QStringList>

QString filterExtension(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return {};
    // The patterns follow the label: "Images|*.png;*.jpg" gives "*.png" here.
    const QString first = parts[1].section(QLatin1Char(';'), 0, 0).trimmed();
    if (!first.startsWith(QLatin1String("*.")))
        return {};
    const QString extension = first.mid(2);
    if (extension.isEmpty() || extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')))
        return {};
    return extension;
}

QString withFilterExtension(const QString& name, const QString& filter)
{
    const QString extension = filterExtension(filter);
    const QFileInfo info(name);
    // Only the file part is searched for a dot: "a.b/log" is extended, "v1.2" is not.
    if (name.isEmpty() || extension.isEmpty() || info.fileName().contains(QLatin1Char('.')) || info.exists())
        return name;
    return name + QLatin1Char('.') + extension;
}
