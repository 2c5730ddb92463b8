#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class RadioGroup;

struct SerialPort;

// The receiver's output options and datum, shown modally from the Configure
// menu. Reports 0x55 and 0x8F-15 fill it whether it is shown or not.
class TForm_IOOptions : public QDialog {
    Q_OBJECT
public:
    // Sends on `port`, the session's.
    explicit TForm_IOOptions(SerialPort& port, QWidget* parent = nullptr);

    QGroupBox* GroupBox_Position = nullptr;
    RadioGroup* RadioGroup_Format = nullptr;
    RadioGroup* RadioGroup_AltOut = nullptr;
    RadioGroup* RadioGroup_Precision = nullptr;
    RadioGroup* RadioGroup_AltIn = nullptr;
    QLabel* Label1 = nullptr; // "Datum:"
    QComboBox* ComboBox_Datum = nullptr;
    RadioGroup* RadioGroup_Velocity = nullptr;
    RadioGroup* RadioGroup_Timing = nullptr;
    QPushButton* Button_SetOptions = nullptr;
    QPushButton* Button_Close = nullptr;

    void FormCreate();
    void FormShow();
    void Button_SetOptionsClick();
    void Button_CloseClick();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    SerialPort& port_;
};
