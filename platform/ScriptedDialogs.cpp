/*
 * Answers dialogs from two queues, one of yes/no answers and one of file names, and records each
 * box before its answer is taken. A save dialog can draw on both, because an existing name leads
 * to askYesNo, so its replace answers must be queued in step with its names.
 */
#include "platform/ScriptedDialogs.h"

#include <QDir>
#include <QFileInfo>

#include "platform/SaveExtension.h"

ScriptedDialogs::ScriptedDialogs()
{
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Only if still installed: a later one may have replaced this one.
    if (&dialogs() == this)
        setDialogs(nullptr);
}

std::vector<QString> ScriptedDialogs::texts() const
{
    std::vector<QString> all;
    for (const Box& box : boxes)
        all.push_back(box.text);
    return all;
}

void ScriptedDialogs::showMessage(const QString& text, const QString& caption, const QString& detail)
{
    boxes.push_back({Box::Message, text, caption, detail});
}

bool ScriptedDialogs::askYesNo(const QString& text, const QString& caption)
{
    boxes.push_back({Box::YesNo, text, caption});
    if (yesNo_.empty())
        return false;
    const bool answer = yesNo_.front();
    yesNo_.pop_front();
    return answer;
}

QString ScriptedDialogs::nextFileName()
{
    if (fileNames_.empty())
        return {};
    QString name = fileNames_.front();
    fileNames_.pop_front();
    return name;
}

QString ScriptedDialogs::openFileName(const QString& dialog, const QString& filter, bool)
{
    boxes.push_back({Box::FileName, filter, {}, {}, dialog});
    return nextFileName();
}

QString ScriptedDialogs::saveFileName(const QString& dialog, const QString& filter)
{
    boxes.push_back({Box::SaveFileName, filter, {}, {}, dialog});
    // Ends even when every replacement is refused: once the names run out, nextFileName gives an
    // empty one, which stays empty and is returned.
    for (;;) {
        // The extension goes on before the existence check, so "run" with a "*.dat" filter asks
        // about an existing "run.dat".
        const QString name = withFilterExtension(nextFileName(), filter);
        if (name.isEmpty() || !QFileInfo::exists(name) || askYesNo(replaceQuestion(name), replaceCaption()))
            return name;
    }
}

QString ScriptedDialogs::replaceQuestion(const QString& name)
{
    return QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(name));
}

QString ScriptedDialogs::replaceCaption()
{
    return QStringLiteral("Confirm Save As");
}
