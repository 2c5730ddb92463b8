#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// "About Skyvane32": a picture, the version, the release and Qt it runs on,
// and an OK button.
class TForm_About : public QDialog {
    Q_OBJECT
public:
    explicit TForm_About(QWidget* parent = nullptr);

    QFrame* Panel_Picture = nullptr;
    QLabel* Image_Picture = nullptr;
    QLabel* Label_Version = nullptr;
    QLabel* Label_Release = nullptr; // "Skyvane32 1.0.0, Qt 6.4.2"
    QPushButton* Button_OK = nullptr;

    void Button_OKClick();
};
