#pragma once

#include <QDir>
#include <QFileInfo>
#include <QStringList>

// The record files the tests go through whole: the virtual receiver's kept
// record, and the real receivers' captures where the build found them
// (SKYVANE_CAPTURES). SKYVANE_SOURCE_DIR names the source tree.
inline QStringList keptRecordFiles()
{
    QStringList files{QStringLiteral(SKYVANE_SOURCE_DIR "/tests/reports/captures/virtual-receiver.rnb")};
#ifdef SKYVANE_CAPTURES
    for (const QFileInfo& f : QDir(QStringLiteral(SKYVANE_CAPTURES)).entryInfoList({QStringLiteral("*.rnb")}, QDir::Files))
        files << f.absoluteFilePath();
#endif
    return files;
}
