/*
 * Keeps one folder per dialog name in the settings and checks it again when it is read, so a
 * folder deleted since then gives an empty string.
 */
#include "platform/DialogFolders.h"

#include <QFileInfo>
#include <QSettings>

#include "platform/SettingsPlace.h"

namespace {

QString folderKey(const QString& dialog)
{
    return QLatin1String(settingsKey::folders) + QLatin1Char('/') + dialog;
}

} // namespace

QString rememberedFolder(const QString& dialog)
{
    const QVariant value = openSettings()->value(folderKey(dialog));
    // A damaged file may hold anything here: only a text naming a folder counts.
    if (value.typeId() != QMetaType::QString)
        return {};
    const QString folder = value.toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void rememberFolderOf(const QString& dialog, const QString& chosenFile)
{
    // A cancelled dialog's empty file name leaves the remembered folder as it was.
    if (dialog.isEmpty() || chosenFile.isEmpty())
        return;
    openSettings()->setValue(folderKey(dialog), QFileInfo(chosenFile).absolutePath());
}
