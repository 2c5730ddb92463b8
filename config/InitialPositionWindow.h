#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;

// Uploads an approximate or exact starting position, as latitude, longitude
// and altitude or as earth-centred X, Y, Z; shown modally from the
// Initialize menu. Nothing writes into it but the user.
class TForm_InitialPos : public QDialog {
    Q_OBJECT
public:
    explicit TForm_InitialPos(QWidget* parent = nullptr);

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

    QPushButton* Button_SetPos = nullptr;
    QPushButton* Button_Cancel = nullptr;

    // Runs only when a person picks a mode.
    void RadioGroup_PosModeClick();
    void Button_SetPosClick();
    void Button_CancelClick();
};

extern TForm_InitialPos* Form_InitialPos;
