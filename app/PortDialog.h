#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

class QLineEdit;
class QPushButton;
class RadioGroup;

// The port dialog shown at start-up when no port was named on the command
// line. Its rows are COM1 to COM4, the other ports the system reports, the
// built-in virtual receiver, a serial server on the network (its address
// typed in the field below the rows) and the replay of a record file. The
// row of the port last started is chosen when it opens.
class TForm_Comm : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Comm(const QStringList& arguments, QWidget* parent = nullptr);

    RadioGroup* RadioGroup_Comm = nullptr;
    // "tcp://HOST:PORT" or "rfc2217://HOST:PORT"; typing in it chooses the
    // network row.
    QLineEdit* Edit_Network = nullptr;
    QPushButton* Button_Continue = nullptr;

    void Button_ContinueClick();

private:
    void FormCreate(const QStringList& arguments);
    // The row of a port as rememberPort was given it; −1 for none.
    int rowOf(const QString& port) const;
    // Device behind each row after COM4: a system location or "SIM".
    std::vector<QString> extraDevices_;
    int networkRow_ = -1;
    int replayRow_ = -1;
};

extern TForm_Comm* Form_Comm;
