#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class Lamp;

struct SerialPort;

// Sends the PC's clock to the receiver as its initial time (0x2E); the lamp
// shows whether the receiver took it. Shown modally from the Initialize
// menu; the lamp keeps its colour from one showing to the next.
class TForm_InitialTime : public QDialog {
    Q_OBJECT
public:
    // Sends on `port`, the session's.
    explicit TForm_InitialTime(SerialPort& port, QWidget* parent = nullptr);

    Lamp* Shape_TimeAccepted = nullptr;
    QLabel* Label4 = nullptr; // "Time Accepted by Receiver"
    QPushButton* Button_SetTime = nullptr;
    QPushButton* Button_Cancel = nullptr;

    void Button_SetTimeClick();
    void Button_CancelClick();

private:
    SerialPort& port_;
};
