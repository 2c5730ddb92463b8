#pragma once

#include <QString>
#include <QStringList>

// "--name VALUE" or "--name=VALUE" at `i`; removes it. False when the name
// is not there; `missing` when it is, without a value.
bool takeOption(QStringList& arguments, qsizetype i, const QString& name, QString& value, bool& missing);
