#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class Panel;

// Versions and release dates of the receiver's two firmware programs, shown
// modally from the Window menu; the answer to its query fills it while open.
class TForm_Product : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Product(QWidget* parent = nullptr);

    QGroupBox* GroupBox_Nav = nullptr;
    QLabel* Label_NavVersion = nullptr;
    QLabel* Label_NavDate = nullptr;
    Panel* Panel_NavVersion = nullptr;
    Panel* Panel_NavDate = nullptr;

    QGroupBox* GroupBox_Signal = nullptr;
    QLabel* Label_SigVersion = nullptr;
    QLabel* Label_SigDate = nullptr;
    Panel* Panel_SigVersion = nullptr;
    Panel* Panel_SigDate = nullptr;
};
