#include "platform/ScriptedDialogs.h"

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

void ScriptedDialogs::message(const QString& text, const QString& caption)
{
    boxes.push_back({Box::Message, text, caption});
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

QString ScriptedDialogs::openFileName(const QString& filter, bool)
{
    boxes.push_back({Box::FileName, filter, {}});
    if (fileNames_.empty())
        return {};
    QString name = fileNames_.front();
    fileNames_.pop_front();
    return name;
}
