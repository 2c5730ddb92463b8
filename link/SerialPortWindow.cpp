#include "link/SerialPortWindow.h"

#include <QComboBox>
#include <QFrame>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstring>
#include <utility>

#include "config/Commands.h"
#include "link/BreakSequence.h"
#include "link/PortChoice.h"
#include "link/PortConfigView.h"
#include "link/PortProof.h"
#include "link/ReceiverLink.h"
#include "platform/Choices.h"
#include "platform/Dialogs.h"
#include "platform/Panel.h"

namespace {

template <size_t N>
QStringList itemList(const std::array<const char*, N>& items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromLatin1(item);
    return list;
}

// One row of a port's group: a label and its list, the label naming the list
// for screen readers.
template <size_t N>
QComboBox* addRow(QFormLayout* form, QGroupBox* group, QLabel*& label, const char* labelName,
                  const QString& caption, const char* name, const std::array<const char*, N>& items,
                  const QString& hint = {})
{
    label = new QLabel(caption, group);
    label->setObjectName(QLatin1String(labelName));
    QComboBox* combo = makeChoiceCombo(group, itemList(items), QString::fromLatin1(notSetText));
    combo->setObjectName(QLatin1String(name));
    // As wide as the longest row, so that a reported "110  (not supported)"
    // shows whole in the closed list too.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setAccessibleName(caption);
    if (!hint.isEmpty())
        setHint(combo, hint);
    label->setBuddy(combo);
    form->addRow(label, combo);
    return combo;
}

QFormLayout* makeForm(QGroupBox* group)
{
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

PortListPositions port1Lists(const TForm_Serial& f)
{
    return {comboIndex(f.ComboBox_BaudRate), comboIndex(f.ComboBox_DataBits), comboIndex(f.ComboBox_Parity),
            comboIndex(f.ComboBox_StopBits)};
}

PortListPositions port2Lists(const TForm_Serial& f)
{
    return {comboIndex(f.ComboBox_Port2BaudRate), comboIndex(f.ComboBox_Port2DataBits),
            comboIndex(f.ComboBox_Port2Parity), comboIndex(f.ComboBox_Port2StopBits)};
}

// A raw network stream passes bytes only: what would change the line on the
// far side cannot get there, and the receiver's port must not be switched
// away from the server's.
bool refusedOnRawLink(const ReceiverLink& link, const char* why)
{
    if (!rawLinkOpen(link.port))
        return false;
    dialogs().message(QString::fromStdString(serialPortLabel(link.chosen)) + QStringLiteral(" is a raw network stream: ") +
                          QLatin1String(why),
                      QStringLiteral("Serial Port Configuration"));
    return true;
}

} // namespace

TForm_Serial::TForm_Serial(ReceiverLink& link, QWidget* parent)
    : QDialog(parent)
    , link_(link)
{
    setObjectName(QStringLiteral("Form_Serial"));
    setWindowTitle(QStringLiteral("Serial Port Configuration"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHint(this, QStringLiteral("Serial Port Configuration: Packet BC."));

    GroupBox_Receiver = new QGroupBox(QStringLiteral("Port 1"), this);
    GroupBox_Receiver->setObjectName(QStringLiteral("GroupBox_Receiver"));
    QFormLayout* port1 = makeForm(GroupBox_Receiver);
    ComboBox_BaudRate = addRow(port1, GroupBox_Receiver, Label_BaudRate, "Label_BaudRate", QStringLiteral("Baud Rate"),
                               "ComboBox_BaudRate", baudRateItems, QStringLiteral("Baud Rate"));
    ComboBox_DataBits = addRow(port1, GroupBox_Receiver, Label_DataBits, "Label_DataBits", QStringLiteral("Data Bits"),
                               "ComboBox_DataBits", dataBitsItems, QStringLiteral("Numer of data bits"));
    ComboBox_Parity = addRow(port1, GroupBox_Receiver, Label_Parity, "Label_Parity", QStringLiteral("Parity"),
                             "ComboBox_Parity", parityItems, QStringLiteral("Parity"));
    ComboBox_StopBits = addRow(port1, GroupBox_Receiver, Label_StopBits, "Label_StopBits", QStringLiteral("Stop Bits"),
                               "ComboBox_StopBits", stopBitsItems, QStringLiteral("Number of stop bits"));

    GroupBox_Port2 = new QGroupBox(QStringLiteral("Port 2"), this);
    GroupBox_Port2->setObjectName(QStringLiteral("GroupBox_Port2"));
    QFormLayout* port2 = makeForm(GroupBox_Port2);
    ComboBox_Port2Input = addRow(port2, GroupBox_Port2, Label_Port2Input, "Label_Port2Input",
                                 QStringLiteral("Input Protocol"), "ComboBox_Port2Input", inputProtocolItems);
    ComboBox_Port2Output = addRow(port2, GroupBox_Port2, Label_Port2Output, "Label_Port2Output",
                                  QStringLiteral("Output Protocol"), "ComboBox_Port2Output", outputProtocolItems);
    ComboBox_Port2BaudRate = addRow(port2, GroupBox_Port2, Label_Port2BaudRate, "Label_Port2BaudRate",
                                    QStringLiteral("Baud Rate"), "ComboBox_Port2BaudRate", baudRateItems,
                                    QStringLiteral("Baud Rate"));
    ComboBox_Port2DataBits = addRow(port2, GroupBox_Port2, Label_Port2DataBits, "Label_Port2DataBits",
                                    QStringLiteral("Data Bits"), "ComboBox_Port2DataBits", dataBitsItems,
                                    QStringLiteral("Numer of data bits"));
    ComboBox_Port2Parity = addRow(port2, GroupBox_Port2, Label_Port2Parity, "Label_Port2Parity",
                                  QStringLiteral("Parity"), "ComboBox_Port2Parity", parityItems,
                                  QStringLiteral("Parity"));
    ComboBox_Port2StopBits = addRow(port2, GroupBox_Port2, Label_Port2StopBits, "Label_Port2StopBits",
                                    QStringLiteral("Stop Bits"), "ComboBox_Port2StopBits", stopBitsItems,
                                    QStringLiteral("Number of stop bits"));

    Button_Port1 = makeButton(this, "Button_Port1", QStringLiteral("&Set Port 1"));
    Button_Close = makeButton(this, "Button_Close", QStringLiteral("&Close"));
    Button_Port2 = makeButton(this, "Button_Port2", QStringLiteral("Set &Port 2"));
    Button_Break = makeButton(this, "Button_Break", QStringLiteral("Send &Break"));
    connect(Button_Port1, &QPushButton::clicked, this, &TForm_Serial::Button_Port1Click);
    connect(Button_Close, &QPushButton::clicked, this, &TForm_Serial::Button_CloseClick);
    connect(Button_Port2, &QPushButton::clicked, this, &TForm_Serial::Button_Port2Click);
    connect(Button_Break, &QPushButton::clicked, this, &TForm_Serial::Button_BreakClick);

    // Each port over its own button; below a rule, the break and Close.
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* grid = new QGridLayout(this);
    grid->addWidget(GroupBox_Receiver, 0, 0);
    grid->addWidget(GroupBox_Port2, 0, 1);
    grid->addWidget(Button_Port1, 1, 0);
    grid->addWidget(Button_Port2, 1, 1);
    grid->addWidget(rule, 2, 0, 1, 2);
    grid->addWidget(Button_Break, 3, 0);
    grid->addWidget(Button_Close, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    adjustSize();
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm_Serial::Button_Port1Click()
{
    if (refusedOnRawLink(link_, "line settings cannot reach the receiver's port through it, so nothing was sent."))
        return;
    const PortListPositions lists = port1Lists(*this);
    // The PC's line would have no rate, byte size or parity to switch to.
    if (const char* missing = missingPort1Choice(lists)) {
        dialogs().message(QStringLiteral("Port 1 has no %1 selected, so nothing was sent.\n"
                                         "Choose all four settings of port 1 first.")
                              .arg(QString::fromLatin1(missing)),
                          QStringLiteral("Serial Port Configuration"));
        return;
    }
    changePort1(link_, port1Config(lists));
}

void TForm_Serial::Button_Port2Click()
{
    sendPortConfig(link_.port, port2Config(port2Lists(*this), comboIndex(ComboBox_Port2Input), comboIndex(ComboBox_Port2Output)));
}

void TForm_Serial::Button_BreakClick()
{
    if (refusedOnRawLink(link_, "a break cannot reach the receiver's port through it, so none was sent."))
        return;
    PortConfig line;
    line.baudRate = 7;
    line.dataBits = 3;
    line.parity = 0;
    line.stopBits = 0;
    reconfigurePcPort(link_, line);
    link_.breakState = 6;
    link_.host.startBreakTimer();
    proveBreak(link_);
    close();
}

void TForm_Serial::Button_CloseClick()
{
    close();
}
