/*
 * Runs modal message and file boxes over the active window and turns their outcome into a plain
 * bool or path. Both file dialogs take the same course: translate the filter, start in the folder
 * remembered under the dialog's name, run, and remember the folder of the file picked. A cancelled
 * dialog returns an empty string and leaves the remembered folder as it was.
 */
#include "platform/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include "platform/DialogFolders.h"
#include "platform/SaveExtension.h"

void QtDialogs::showMessage(const QString& text, const QString& caption, const QString& detail)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setInformativeText(detail);
    box.exec();
}

bool QtDialogs::askYesNo(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    // Escape, or closing the box, counts as No.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

namespace {

void startInRememberedFolder(QFileDialog& dialog, const QString& name)
{
    const QString folder = rememberedFolder(name);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
}

// Each accepted path leaves through here, so the folder is remembered only for a file really
// chosen.
QString chosen(const QString& name, const QString& file)
{
    rememberFolderOf(name, file);
    return file;
}

} // namespace

QString QtDialogs::openFileName(const QString& name, const QString& filter, bool mustExist)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(toQtFileFilter(filter));
    startInRememberedFolder(dialog, name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return chosen(name, dialog.selectedFiles().constFirst());
}

QString QtDialogs::saveFileName(const QString& name, const QString& filter)
{
    // QFileDialog asks before replacing the file it was given. The extension
    // is added here rather than as its default suffix, which it would add to
    // an existing file's name too; so the question about the name with the
    // extension is asked here, in the dialog's words.
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(toQtFileFilter(filter));
    startInRememberedFolder(dialog, name);
    // Answering No to the replace question shows the same dialog again; only a cancel or an
    // accepted name ends the loop.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        const QString selected = dialog.selectedFiles().constFirst();
        const QString file = withFilterExtension(selected, filter);
        // An unchanged name was already confirmed by the dialog itself, and a name not on disk
        // replaces nothing. Only when "track" became, say, "track.dat" and that file exists is
        // there still a question to ask.
        if (file == selected || !QFileInfo::exists(file))
            return chosen(name, file);
        QMessageBox box(QMessageBox::Warning, dialog.windowTitle(),
                        QStringLiteral("%1 already exists.\nDo you want to replace it?")
                            .arg(QDir::toNativeSeparators(file)),
                        QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        box.setEscapeButton(QMessageBox::No);
        if (box.exec() == QMessageBox::Yes)
            return chosen(name, file);
    }
}

QString toQtFileFilter(const QString& filter)
{
    // Matches one parenthesised list at the very end, with the blanks around it; parentheses
    // earlier in the description stay.
    static const QRegularExpression trailingList(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts go in pairs, description then patterns; a last description without patterns is
    // dropped. "Logs (*.log)|*.log;*.txt" is cut to "Logs", its patterns become "*.log *.txt", and
    // the entry reads "Logs (*.log *.txt)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailingList);
        description = description.trimmed();
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        entries << QStringLiteral("%1 (%2)").arg(description, patterns.trimmed());
    }
    return entries.join(QStringLiteral(";;"));
}
