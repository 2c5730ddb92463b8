#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

// SIGTERM and SIGINT end the program as closing the main window does: the
// places of the windows and the open views are remembered, and the record
// file is closed as the windows go. The handler only writes a byte into a
// socket pair; the event loop reads it and closes a modal box in front, if
// any, and `mainWindow`. Elsewhere than on POSIX systems nothing is
// caught. While it lives; the signals' former handling comes back after.
class QuitSignals : public QObject {
public:
    explicit QuitSignals(QWidget& mainWindow);
    ~QuitSignals() override;

    // A signal came: the program ends without waiting for anything else,
    // also when it came before the main window showed.
    bool requested() const { return requested_; }

private:
    struct Catching;
    void take();

    std::unique_ptr<Catching> catching_;
    QPointer<QWidget> mainWindow_;
    bool requested_ = false;
};
