#pragma once

#include <QWidget>

class EventLog;
class QPlainTextEdit;
class QPushButton;

// "Window > &Event Log": the program's notices, one a line with its time in
// UTC, as text to select and copy. Beside the main window; closing it only
// hides it. It shows `log`, and follows it.
class TForm_EventLog : public QWidget {
    Q_OBJECT
public:
    explicit TForm_EventLog(const EventLog& log);
    ~TForm_EventLog() override;

    QPlainTextEdit* Memo_EventLog = nullptr;
    QPushButton* Button_CopyAll = nullptr;
    QPushButton* Button_Close = nullptr;

    void Button_CopyAllClick();
    void Button_CloseClick();
};
