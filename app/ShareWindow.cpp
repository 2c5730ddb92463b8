/*
 * Builds the dialog that starts and stops sharing the session's stream. The dialog keeps no state
 * of its own about the share: after each click, and whenever it is shown, showState() reads the
 * session and sets the controls to match.
 */
#include "app/ShareWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/RememberedSettings.h"
#include "app/StreamSharing.h"
#include "net/StreamShare.h"
#include "platform/FormTable.h"
#include "session/ReceiverSession.h"


namespace {
// Where the stream is served when no port was used before.
constexpr int defaultSharePort = 5017;
} // namespace

ShareWindow::ShareWindow(TForm_Main& mainWindow) : QDialog(&mainWindow), form_(mainWindow)
{
    setObjectName(QStringLiteral("Form_Share"));
    setWindowTitle(QStringLiteral("Share Stream"));

    using F = ShareWindow;
    // Each entry names the layout it goes into, and a layout is listed before its contents.
    const FormControl form[] = {
        layoutNamed("Window", nullptr, FormLayout::VBox),
        layoutNamed("Form", "Window", FormLayout::Form, inBox(0)),
        FORM_KEPT(F::SpinBox_Port, "Form", formRow(0, 1)),
        FORM_KEPT(F::CheckBox_AnyAddress, "Form", formRow(1, 1), "&Any address"),
        FORM_KEPT(F::Label_Warning, "Form", formRow(2, 1), "Anyone on the network can then read the receiver's stream.").wrap().hide(),
        FORM_KEPT(F::Label_Where, "Window", inBox(1)).selectableText(),
        layoutNamed("Buttons", "Window", FormLayout::HBox, inBox(2)),
        FORM_KEPT(F::Button_Start, "Buttons", inBox(0), "&Start").onClick<&F::Button_StartClick>(),
        FORM_KEPT(F::Button_Stop, "Buttons", inBox(1), "S&top").onClick<&F::Button_StopClick>(),
        stretch("Buttons", inBox(2)),
        FORM_KEPT(F::Button_Close, "Buttons", inBox(3), "&Close"),
        // Last, where the form layout's own labels lie.
        unkept<QLabel>(nullptr, "Form", formRow(0, 0), "&Port:").names("SpinBox_Port"),
    };
    buildForm(this, this, form);
    SpinBox_Port->setRange(1, 65535);
    const uint16_t remembered = rememberedSharePort();
    // A remembered port of 0 means none has been stored.
    SpinBox_Port->setValue(remembered != 0 ? remembered : defaultSharePort);
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::close);
    // Connected before showState() runs, so that the warning also appears when a running share
    // ticks the box.
    connect(CheckBox_AnyAddress, &QCheckBox::toggled, Label_Warning, &QLabel::setVisible);
    showState();
}

void ShareWindow::Button_StartClick()
{
    // The result can be ignored: startSharing() reports a failure itself, and showState() then
    // shows whether a share exists.
    startSharing(form_, uint16_t(SpinBox_Port->value()), CheckBox_AnyAddress->isChecked());
    showState();
}

void ShareWindow::Button_StopClick()
{
    stopSharing(form_);
    showState();
}

// While a share runs, its port and address are shown and locked, and only Stop is offered. Without
// one, the port and the box keep their last values, ready for the next start.
void ShareWindow::showState()
{
    const StreamShare* share = form_.session().streamShare();
    if (share) {
        Label_Where->setText(QStringLiteral("The stream can be read at %1.").arg(shareWhereText(*share)));
        SpinBox_Port->setValue(share->port());
        CheckBox_AnyAddress->setChecked(share->address() != QHostAddress(QHostAddress::LocalHost));
    } else {
        Label_Where->setText(QStringLiteral("The stream is not shared."));
    }
    Button_Start->setEnabled(!share);
    Button_Stop->setEnabled(share != nullptr);
    SpinBox_Port->setEnabled(!share);
    CheckBox_AnyAddress->setEnabled(!share);
}

void ShareWindow::showEvent(QShowEvent* event)
{
    // The share may have changed while the dialog was closed, so the controls are brought up to
    // date before they appear.
    showState();
    QDialog::showEvent(event);
}

void TForm_Main::ConfigureShareClick()
{
    app_.open(AppWindow::Share);
}
