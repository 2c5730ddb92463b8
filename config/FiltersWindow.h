#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QPushButton;

struct SerialPort;

// The receiver's three navigation filters (packet 0x70), beside the main
// window. The static filter works only with the position-velocity filter on,
// and the boxes keep to that.
class TForm_Filters : public QDialog {
    Q_OBJECT
public:
    // Sends on `port`, the session's.
    explicit TForm_Filters(SerialPort& port, QWidget* parent = nullptr);

    QFrame* Bevel1 = nullptr;
    QCheckBox* CheckBox_Dynamic = nullptr;
    QCheckBox* CheckBox_Static = nullptr;
    QCheckBox* CheckBox_Altitude = nullptr;
    QPushButton* Button_Set = nullptr;
    QPushButton* Button_Close = nullptr;

    // Runs on every change of the PV box, by a person or by a report.
    void CheckBox_DynamicClick();
    void Button_SetClick();
    void Button_CloseClick();

private:
    SerialPort& port_;
};
