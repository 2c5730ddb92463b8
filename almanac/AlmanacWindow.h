#pragma once

#include <QDialog>

class AlmanacTransferJob;
class QCloseEvent;
class QPlainTextEdit;
class QProgressBar;

// The almanac transfers' progress: a log that grows across transfers until
// the window is closed, and a bar of the blocks done of those to do. Shown
// beside the main window, never modal.
class TForm_Alm : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Alm(QWidget* parent = nullptr);

    QPlainTextEdit* Memo_Alm = nullptr;
    QProgressBar* ProgressBar_Alm = nullptr;

    // Shows each transfer of `job` as it runs: in front as it begins, its
    // log lines and its progress.
    void bindTransfer(AlmanacTransferJob& job);

    // Closing empties the log.
    void FormClose();

    // Appends one message; "\r\n" ends a line.
    void log(const char* message);
    // The lines of the log, the last (empty) one after the final line end included.
    QStringList logLines() const;

    // A transfer of `blocks` blocks begins; the bar starts empty.
    void startProgress(int blocks);
    // The blocks that went through so far.
    void showProgress(int done);

protected:
    void closeEvent(QCloseEvent* event) override;
};
