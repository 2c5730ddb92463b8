#pragma once

#include <QString>

#include <deque>
#include <vector>

#include "platform/Dialogs.h"

// Dialogs for tests: answers are queued beforehand and every box is recorded.
// A question with no queued answer is answered No (a file dialog: cancelled),
// so a test never blocks on a box. Installs itself for its lifetime.
// File names are one queue for open and save dialogs. A save dialog given
// the name of an existing file asks the replace question (a YesNo box); No
// goes back to choosing, that is, to the next queued name. A save dialog
// adds the filter's extension to a name without one unless a file of that
// name exists, as the real one does. No folder is remembered: a file
// dialog's box keeps the name it was given instead.
class ScriptedDialogs : public Dialogs {
public:
    struct Box {
        enum Kind { Message, YesNo, FileName, SaveFileName } kind;
        QString text;    // for FileName and SaveFileName: the filter
        QString caption; // for FileName and SaveFileName: empty
        QString detail{}; // a message's detail, empty if it has none
        QString dialog{}; // the name a file dialog was given
        bool operator==(const Box&) const = default;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void queueYesNo(bool answer) { yesNo_.push_back(answer); }
    void queueFileName(const QString& name) { fileNames_.push_back(name); }

    std::vector<Box> boxes;
    // Texts of the boxes shown, in order.
    std::vector<QString> texts() const;

    bool askYesNo(const QString& text, const QString& caption) override;
    QString openFileName(const QString& dialog, const QString& filter, bool mustExist) override;
    QString saveFileName(const QString& dialog, const QString& filter) override;

    // The replace question as the fake asks it.
    static QString replaceQuestion(const QString& name);
    static QString replaceCaption();

protected:
    void showMessage(const QString& text, const QString& caption, const QString& detail) override;

private:
    QString nextFileName();

    std::deque<bool> yesNo_;
    std::deque<QString> fileNames_;
};
