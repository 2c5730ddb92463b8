#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TForm_Main;

// "Share Stream": the TCP port the received stream is served on, whether
// other machines may read it, start and stop, and where it can be read.
class ShareWindow : public QDialog {
    Q_OBJECT
public:
    // The share of `mainWindow`'s session; goes with that window.
    explicit ShareWindow(TForm_Main& mainWindow);

    QSpinBox* SpinBox_Port = nullptr;
    QCheckBox* CheckBox_AnyAddress = nullptr;
    QLabel* Label_Warning = nullptr;
    QLabel* Label_Where = nullptr;
    QPushButton* Button_Start = nullptr;
    QPushButton* Button_Stop = nullptr;
    QPushButton* Button_Close = nullptr;

    void Button_StartClick();
    void Button_StopClick();
    // The controls as the share now stands.
    void showState();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TForm_Main& form_;
};

// Made when first asked for; goes with the main window.

