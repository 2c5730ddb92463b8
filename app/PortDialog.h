#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

#include "link/PortRows.h"

class Application;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class RadioGroup;

// The port dialog shown at start-up when no port was named on the command
// line. Its rows are COM1 to COM4, the other ports the system reports (each
// device once, those it does not report marked "not present"), any other
// device (its path typed in the field below the row), the built-in virtual
// receiver, a serial server on the network (its address typed below) and
// the replay of a record file. The row of the port last started is chosen
// when it opens. A port that does not open is said in a box and the dialog
// stays; Quit or Escape leave the program.
class TForm_Comm : public QDialog {
    Q_OBJECT
public:
    // Starts the link of `app`'s session on the port chosen.
    explicit TForm_Comm(Application& app, QWidget* parent = nullptr);

    RadioGroup* RadioGroup_Comm = nullptr;
    // A device path ("/dev/pts/3", "COM7"); typing in it chooses its row.
    QLineEdit* Edit_Device = nullptr;
    // "tcp://HOST:PORT" or "rfc2217://HOST:PORT"; typing in it chooses the
    // network row.
    QLineEdit* Edit_Network = nullptr;
    QPushButton* Button_Continue = nullptr;
    QPushButton* Button_Quit = nullptr;

    void Button_ContinueClick();
    void Button_QuitClick();
    // True once Quit or Escape ended the dialog: the program ends.
    bool quitChosen() const { return quitChosen_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* makeField(const char* name, const QString& placeholder, const QString& spoken, int row);
    // Chooses the row of a port as rememberPort was given it, filling its
    // field where it has one.
    void offer(const QString& port);
    std::vector<PortRow> deviceRows_;
    int deviceRow_ = -1;
    int simulatorRow_ = -1;
    int networkRow_ = -1;
    int replayRow_ = -1;
    bool quitChosen_ = false;
    Application& app_;
};
