#pragma once

#include <QWidget>

#include <string>

// What a drawn item tells assistive technology, and its pop-up hint. They
// are given again every second, and each change is an event for a screen
// reader: each is set only when it changes.
inline void describe(QWidget* item, const QString& description)
{
    if (item->accessibleDescription() != description)
        item->setAccessibleDescription(description);
}

inline void describe(QWidget* item, const std::string& name, const std::string& description)
{
    const QString n = QString::fromStdString(name);
    if (item->accessibleName() != n)
        item->setAccessibleName(n);
    describe(item, QString::fromStdString(description));
    const QString tip = n + QStringLiteral(": ") + item->accessibleDescription();
    if (item->toolTip() != tip)
        item->setToolTip(tip);
}
