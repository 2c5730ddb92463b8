#include "app/ShareWindow.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/RememberedSettings.h"
#include "app/StreamSharing.h"
#include "net/StreamShare.h"
#include "session/ReceiverSession.h"


namespace {
// Where the stream is served when no port was used before.
constexpr int defaultSharePort = 5017;
} // namespace

ShareWindow::ShareWindow(TForm_Main& mainWindow) : QDialog(&mainWindow), form_(mainWindow)
{
    setObjectName(QStringLiteral("Form_Share"));
    setWindowTitle(QStringLiteral("Share Stream"));

    SpinBox_Port = new QSpinBox(this);
    SpinBox_Port->setObjectName(QStringLiteral("SpinBox_Port"));
    SpinBox_Port->setRange(1, 65535);
    const uint16_t remembered = rememberedSharePort();
    SpinBox_Port->setValue(remembered != 0 ? remembered : defaultSharePort);
    CheckBox_AnyAddress = new QCheckBox(QStringLiteral("&Any address"), this);
    CheckBox_AnyAddress->setObjectName(QStringLiteral("CheckBox_AnyAddress"));
    Label_Warning = new QLabel(QStringLiteral("Anyone on the network can then read the receiver's stream."), this);
    Label_Warning->setObjectName(QStringLiteral("Label_Warning"));
    Label_Warning->setWordWrap(true);
    Label_Where = new QLabel(this);
    Label_Where->setObjectName(QStringLiteral("Label_Where"));
    Label_Where->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Button_Start = new QPushButton(QStringLiteral("&Start"), this);
    Button_Start->setObjectName(QStringLiteral("Button_Start"));
    Button_Stop = new QPushButton(QStringLiteral("S&top"), this);
    Button_Stop->setObjectName(QStringLiteral("Button_Stop"));
    Button_Close = new QPushButton(QStringLiteral("&Close"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    connect(Button_Start, &QPushButton::clicked, this, &ShareWindow::Button_StartClick);
    connect(Button_Stop, &QPushButton::clicked, this, &ShareWindow::Button_StopClick);
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::close);
    connect(CheckBox_AnyAddress, &QCheckBox::toggled, Label_Warning, &QLabel::setVisible);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Port:"), SpinBox_Port);
    form->addRow(QString(), CheckBox_AnyAddress);
    form->addRow(QString(), Label_Warning);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button_Start);
    buttons->addWidget(Button_Stop);
    buttons->addStretch();
    buttons->addWidget(Button_Close);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(Label_Where);
    all->addLayout(buttons);
    Label_Warning->setVisible(false);
    showState();
}

void ShareWindow::Button_StartClick()
{
    startSharing(form_, uint16_t(SpinBox_Port->value()), CheckBox_AnyAddress->isChecked());
    showState();
}

void ShareWindow::Button_StopClick()
{
    stopSharing(form_);
    showState();
}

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
    showState();
    QDialog::showEvent(event);
}

void TForm_Main::ConfigureShareClick()
{
    app_.open(AppWindow::Share);
}
