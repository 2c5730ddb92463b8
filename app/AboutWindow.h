#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// "About Skyvane32": a picture, the version and an OK button.
class TForm_About : public QDialog {
    Q_OBJECT
public:
    explicit TForm_About(QWidget* parent = nullptr);

    QFrame* Panel_Picture = nullptr;
    QLabel* Image_Picture = nullptr;
    QLabel* Label_Version = nullptr;
    QPushButton* Button_OK = nullptr;

    void Button_OKClick();
};

extern TForm_About* Form_About;
