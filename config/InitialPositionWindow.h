#pragma once

#include <QDialog>

#include <functional>

#include "navigation/PositionReport.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class RadioGroup;

struct SerialPort;

// Uploads an approximate or exact starting position, as latitude, longitude
// and altitude or as earth-centred X, Y, Z; shown modally from the
// Initialize menu. Nothing writes into it but the user, and "Use Current
// Position" at the user's word.
class TForm_InitialPos : public QDialog {
    Q_OBJECT
public:
    // Sends on `port`, the session's.
    explicit TForm_InitialPos(SerialPort& port, QWidget* parent = nullptr);

    RadioGroup* RadioGroup_PosMode = nullptr;

    // The two groups lie at the same place; the mode shows one of them.
    QGroupBox* GroupBox_LLA = nullptr;
    QLabel* Label_Lat = nullptr;
    QLineEdit* Edit_Lat = nullptr;
    QLabel* Label_LatUnit = nullptr;
    QLabel* Label_Lon = nullptr;
    QLineEdit* Edit_Lon = nullptr;
    QLabel* Label_LonUnit = nullptr;
    QLabel* Label_Alt = nullptr;
    QLineEdit* Edit_Alt = nullptr;
    QLabel* Label_AltUnit = nullptr;

    QGroupBox* GroupBox_ECEF = nullptr;
    QLabel* Label_X = nullptr;
    QLineEdit* Edit_X = nullptr;
    QLabel* Label_XUnit = nullptr;
    QLabel* Label_Y = nullptr;
    QLineEdit* Edit_Y = nullptr;
    QLabel* Label_YUnit = nullptr;
    QLabel* Label_Z = nullptr;
    QLineEdit* Edit_Z = nullptr;
    QLabel* Label_ZUnit = nullptr;

    QPushButton* Button_UseCurrentPos = nullptr;
    QPushButton* Button_SetPos = nullptr;
    QPushButton* Button_Cancel = nullptr;
    // While the dialog is shown: the button follows whether a position came.
    QTimer* Timer_CurrentPos = nullptr;

    // The last position the receiver reported; set by the program.
    std::function<PositionFix()> currentPosition;

    // Runs only when a person picks a mode.
    void RadioGroup_PosModeClick();
    void Button_UseCurrentPosClick();
    void Button_SetPosClick();
    void Button_CancelClick();
    // Enables "Use Current Position" once a position has come, and says why
    // it is not while none has.
    void showCurrentPositionState();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    PositionFix lastPosition() const;
    SerialPort& port_;
};
