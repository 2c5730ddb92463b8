/*
 * Reads or writes a file in one go, reporting failure as false with a reason in `why`. Both
 * directions refuse an existing name that is not a regular file before opening it; a missing one
 * passes that check.
 */
#include "app/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool readWholeFile(const QString& name, int64_t maxBytes, std::string& text, QString& why)
{
    const QFileInfo info(name);
    if (info.exists() && !info.isFile()) {
        why = QStringLiteral("it is not a regular file");
        return false;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return false;
    }
    // One byte beyond the limit tells a full file from an oversized one: with maxBytes 100, 100
    // bytes pass and 101 fail.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        why = file.errorString();
        return false;
    }
    if (bytes.size() > maxBytes) {
        why = QStringLiteral("it is too large");
        return false;
    }
    // `text` is untouched on every failure.
    text.assign(bytes.constData(), size_t(bytes.size()));
    return true;
}

bool writeWholeFile(const QString& name, const std::string& text, QString& why)
{
    const QFileInfo info(name);
    if (info.exists() && !info.isFile()) {
        why = QStringLiteral("it is not a regular file");
        return false;
    }
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        why = file.errorString();
        return false;
    }
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        why = file.errorString();
        file.cancelWriting();
        return false;
    }
    // Only here does the target change.
    if (!file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}
