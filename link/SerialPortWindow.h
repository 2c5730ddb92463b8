#pragma once

#include <QDialog>

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

struct ReceiverLink;

// The receiver's two serial ports (packet 0xBC), and the break that puts
// its port 1 back to a known state. Shown beside the main window; its lists
// keep what the last reports put in them.
class TForm_Serial : public QDialog {
    Q_OBJECT
public:
    // Sends on the port of `link`, the session's, and switches its line.
    explicit TForm_Serial(ReceiverLink& link, QWidget* parent = nullptr);

    QGroupBox* GroupBox_Receiver = nullptr; // "Port 1"
    QLabel* Label_BaudRate = nullptr;
    QLabel* Label_DataBits = nullptr;
    QLabel* Label_Parity = nullptr;
    QLabel* Label_StopBits = nullptr;
    QComboBox* ComboBox_BaudRate = nullptr;
    QComboBox* ComboBox_DataBits = nullptr;
    QComboBox* ComboBox_Parity = nullptr;
    QComboBox* ComboBox_StopBits = nullptr;

    QGroupBox* GroupBox_Port2 = nullptr;
    QLabel* Label_Port2Input = nullptr;
    QLabel* Label_Port2Output = nullptr;
    QLabel* Label_Port2BaudRate = nullptr;
    QLabel* Label_Port2DataBits = nullptr;
    QLabel* Label_Port2Parity = nullptr;
    QLabel* Label_Port2StopBits = nullptr;
    QComboBox* ComboBox_Port2Input = nullptr;
    QComboBox* ComboBox_Port2Output = nullptr;
    QComboBox* ComboBox_Port2BaudRate = nullptr;
    QComboBox* ComboBox_Port2DataBits = nullptr;
    QComboBox* ComboBox_Port2Parity = nullptr;
    QComboBox* ComboBox_Port2StopBits = nullptr;

    QPushButton* Button_Port1 = nullptr;
    QPushButton* Button_Close = nullptr;
    QPushButton* Button_Port2 = nullptr;
    QPushButton* Button_Break = nullptr;

    void Button_Port1Click();
    void Button_Port2Click();
    void Button_BreakClick();
    void Button_CloseClick();

private:
    ReceiverLink& link_;
};

