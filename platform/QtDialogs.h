#pragma once

#include "platform/Dialogs.h"

// The real boxes: QMessageBox and QFileDialog, over the active window. A
// file dialog starts in the folder remembered for it.
class QtDialogs : public Dialogs {
public:
    bool askYesNo(const QString& text, const QString& caption) override;
    QString openFileName(const QString& dialog, const QString& filter, bool mustExist) override;
    QString saveFileName(const QString& dialog, const QString& filter) override;

protected:
    void showMessage(const QString& text, const QString& caption, const QString& detail) override;
};

// "Data Files (*.dat)|*.dat|All Files (*.*)|*.*" in Qt's form:
// "Data Files (*.dat);;All Files (*.*)". The patterns after each "|" are the
// ones that count; a description's own parenthesised list is replaced by them.
QString toQtFileFilter(const QString& filter);
