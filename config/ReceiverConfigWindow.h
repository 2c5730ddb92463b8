#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

struct SerialPort;

// The receiver's operating modes and masks (packet 0xBB), shown modally from
// the Configure menu. Every 0xBB report fills it, shown or not.
class TForm_GPS : public QDialog {
    Q_OBJECT
public:
    // Sends on `port`, the session's.
    explicit TForm_GPS(SerialPort& port, QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label_RMode = nullptr;
    QComboBox* ComboBox_RMode = nullptr;
    QLabel* Label_DCode = nullptr;
    QComboBox* ComboBox_DCode = nullptr;
    QLabel* Label_DifMode = nullptr;
    QComboBox* ComboBox_DifMode = nullptr;
    QLabel* Label_TMode = nullptr;
    QComboBox* ComboBox_TMode = nullptr;
    QLabel* Label_EMask = nullptr;
    QLineEdit* Edit_EMask = nullptr;
    QLabel* Label_SMask = nullptr;
    QLineEdit* Edit_SMask = nullptr;
    QLabel* Label_PMask = nullptr;
    QLineEdit* Edit_PMask = nullptr;
    QLabel* Label_PSwitch = nullptr;
    QLineEdit* Edit_PSwitch = nullptr;
    QLabel* Label_DGPSAge = nullptr;
    QLineEdit* Edit_DGPSAge = nullptr;
    QPushButton* Button_SetRcvr = nullptr;
    QPushButton* Button_Cancel = nullptr;

    void FormCreate();
    void FormShow();
    void Button_SetRcvrClick();
    void Button_CancelClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SerialPort& port_;
};
