#pragma once

#include <QString>

#include <functional>

// The program's message boxes and file dialogs, behind an interface so that a
// test can answer them without a modal box blocking it.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A text, a caption and a single OK button; a detail that is not empty
    // (which field, which device and why) is shown under the text. The
    // watcher hears of it first, whichever boxes are in use.
    void message(const QString& text, const QString& caption, const QString& detail);
    void message(const QString& text, const QString& caption) { message(text, caption, QString()); }
    // Yes and No, no icon; true only for Yes (closing the box is No).
    virtual bool askYesNo(const QString& text, const QString& caption) = 0;
    // `dialog` names the file dialog (dialogName in SettingsPlace.h): the
    // real one opens in the folder last chosen under that name and
    // remembers the new one.
    // A file-open dialog; an empty string when cancelled. `filter` in the form "Data Files (*.dat)|*.dat|All Files (*.*)|*.*".
    virtual QString openFileName(const QString& dialog, const QString& filter, bool mustExist) = 0;
    // A file-save dialog in the same filter form. Before an existing file is
    // taken it asks whether to replace it; No goes back to choosing. An empty
    // string when cancelled.
    virtual QString saveFileName(const QString& dialog, const QString& filter) = 0;

protected:
    virtual void showMessage(const QString& text, const QString& caption, const QString& detail) = 0;
};
Dialogs& dialogs();            // the one the program uses; the real one unless replaced
void setDialogs(Dialogs* d);   // nullptr restores the real one

// Told of every message box as it is shown, so the program can keep a log of
// them: each watcher under its owner's key, one per owner, in place of the
// one before; an empty function stops the owner's.
using MessageWatcher = std::function<void(const QString& text, const QString& caption, const QString& detail)>;
void watchMessages(const void* owner, MessageWatcher watcher);
