/*
 * Builds the dialog for the receiver's two serial ports and carries out its four buttons. The
 * table says which controls exist and which handler each button runs, and the constructor turns it
 * into widgets held in the class's members. A handler reads the lists as positions, has them
 * converted to a port configuration and passes that to the link. Setting port 1 and sending a
 * break are first refused on a raw network stream. The break is only started here: its steps run
 * on the link's timer after the window has closed.
 */
#include "link/SerialPortWindow.h"

#include <QComboBox>
#include <QFrame>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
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
#include "platform/FormTable.h"
#include "platform/Panel.h"

namespace serial_form {

using F = TForm_Serial;
// The table's rows name their group box by these strings, so they must stay the same as the names
// of the two group box members.
constexpr const char* port1 = "GroupBox_Receiver";
constexpr const char* port2 = "GroupBox_Port2";

// Each port over its own button; below a rule, the break and Close. Every
// list is read out by its label's text.
const FormControl table[] = {
    layoutNamed("Window", nullptr, FormLayout::Grid).ownSize(),
    FORM_KEPT(F::GroupBox_Receiver, nullptr, cell(0, 0), "Port 1").laidOut(FormLayout::Form),
    FORM_KEPT(F::Label_BaudRate, port1, formRow(0, 0), "Baud Rate").names("ComboBox_BaudRate"),
    FORM_KEPT(F::ComboBox_BaudRate, port1, formRow(0, 1)).listing(baudRateItems, notSetText).named("Baud Rate").hinted("Baud Rate"),
    FORM_KEPT(F::Label_DataBits, port1, formRow(1, 0), "Data Bits").names("ComboBox_DataBits"),
    FORM_KEPT(F::ComboBox_DataBits, port1, formRow(1, 1)).listing(dataBitsItems, notSetText).named("Data Bits").hinted("Numer of data bits"),
    FORM_KEPT(F::Label_Parity, port1, formRow(2, 0), "Parity").names("ComboBox_Parity"),
    FORM_KEPT(F::ComboBox_Parity, port1, formRow(2, 1)).listing(parityItems, notSetText).named("Parity").hinted("Parity"),
    FORM_KEPT(F::Label_StopBits, port1, formRow(3, 0), "Stop Bits").names("ComboBox_StopBits"),
    FORM_KEPT(F::ComboBox_StopBits, port1, formRow(3, 1)).listing(stopBitsItems, notSetText).named("Stop Bits").hinted("Number of stop bits"),

    FORM_KEPT(F::GroupBox_Port2, nullptr, cell(0, 1), "Port 2").laidOut(FormLayout::Form),
    FORM_KEPT(F::Label_Port2Input, port2, formRow(0, 0), "Input Protocol").names("ComboBox_Port2Input"),
    FORM_KEPT(F::ComboBox_Port2Input, port2, formRow(0, 1)).listing(inputProtocolItems, notSetText).named("Input Protocol"),
    FORM_KEPT(F::Label_Port2Output, port2, formRow(1, 0), "Output Protocol").names("ComboBox_Port2Output"),
    FORM_KEPT(F::ComboBox_Port2Output, port2, formRow(1, 1)).listing(outputProtocolItems, notSetText).named("Output Protocol"),
    FORM_KEPT(F::Label_Port2BaudRate, port2, formRow(2, 0), "Baud Rate").names("ComboBox_Port2BaudRate"),
    FORM_KEPT(F::ComboBox_Port2BaudRate, port2, formRow(2, 1)).listing(baudRateItems, notSetText).named("Baud Rate").hinted("Baud Rate"),
    FORM_KEPT(F::Label_Port2DataBits, port2, formRow(3, 0), "Data Bits").names("ComboBox_Port2DataBits"),
    FORM_KEPT(F::ComboBox_Port2DataBits, port2, formRow(3, 1)).listing(dataBitsItems, notSetText).named("Data Bits").hinted("Numer of data bits"),
    FORM_KEPT(F::Label_Port2Parity, port2, formRow(4, 0), "Parity").names("ComboBox_Port2Parity"),
    FORM_KEPT(F::ComboBox_Port2Parity, port2, formRow(4, 1)).listing(parityItems, notSetText).named("Parity").hinted("Parity"),
    FORM_KEPT(F::Label_Port2StopBits, port2, formRow(5, 0), "Stop Bits").names("ComboBox_Port2StopBits"),
    FORM_KEPT(F::ComboBox_Port2StopBits, port2, formRow(5, 1)).listing(stopBitsItems, notSetText).named("Stop Bits").hinted("Number of stop bits"),

    FORM_KEPT(F::Button_Port1, nullptr, cell(1, 0), "&Set Port 1").plain().onClick<&F::Button_Port1Click>(),
    FORM_KEPT(F::Button_Close, nullptr, cell(3, 1), "&Close").plain().onClick<&F::Button_CloseClick>(),
    FORM_KEPT(F::Button_Port2, nullptr, cell(1, 1), "Set &Port 2").plain().onClick<&F::Button_Port2Click>(),
    FORM_KEPT(F::Button_Break, nullptr, cell(3, 0), "Send &Break").plain().onClick<&F::Button_BreakClick>(),
    unkept<QFrame>(nullptr, nullptr, cell(2, 0, 1, 2)).framed(QFrame::HLine | QFrame::Sunken),
};

} // namespace serial_form

namespace {

// The values are positions in the lists, not rates or bit counts. They are filled in by place:
// baud rate, data bits, parity, stop bits.
PortListPositions port1Lists(const TForm_Serial& f)
{
    return {comboIndex(f.ComboBox_BaudRate), comboIndex(f.ComboBox_DataBits), comboIndex(f.ComboBox_Parity),
            comboIndex(f.ComboBox_StopBits)};
}

// Same order as port1Lists. The two protocol lists are not among these positions;
// Button_Port2Click passes them to port2Config separately.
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
    // `why` ends the sentence that the port's label begins, so callers pass a lower-case clause
    // with its full stop. It is read as Latin-1.
    dialogs().message(QString::fromStdString(serialPortLabel(link.chosen)) + QStringLiteral(" is a raw network stream: ") +
                          QLatin1String(why),
                      QStringLiteral("Serial Port Configuration"));
    // True means the user has been told, and the caller must return before it touches the line.
    return true;
}

} // namespace

// The link is kept by reference, so it must outlive the dialog.
TForm_Serial::TForm_Serial(ReceiverLink& link, QWidget* parent)
    : QDialog(parent)
    , link_(link)
{
    setObjectName(QStringLiteral("Form_Serial"));
    setWindowTitle(QStringLiteral("Serial Port Configuration"));
    // CustomizeWindowHint drops the default title bar buttons, which leaves the title and the
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHint(this, QStringLiteral("Serial Port Configuration: Packet BC."));

    // Must come before the rest of the constructor: the member pointers are null and there is no
    // layout until the form is built.
    buildForm(this, this, serial_form::table);
    for (QGroupBox* group : {GroupBox_Receiver, GroupBox_Port2}) {
        // The cast is unchecked and relies on both group boxes asking for FormLayout::Form in the
        // table.
        auto* form = static_cast<QFormLayout*>(group->layout());
        form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    }
    // As wide as the longest row, so that a reported "110  (not supported)"
    // shows whole in the closed list too.
    for (QComboBox* combo : findChildren<QComboBox*>())
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Unchecked as well: it holds as long as the table's "Window" row asks for a grid.
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // The size must be final before the move, which centres by it. With 1920 pixels available from
    // 0 and a dialog 400 wide, the left edge goes to 959 - 199 = 760.
    adjustSize();
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm_Serial::Button_Port1Click()
{
    if (refusedOnRawLink(link_, "line settings cannot reach the receiver's port through it, so nothing was sent."))
        return;
    // Read once, so the choices checked for gaps are the ones sent.
    const PortListPositions lists = port1Lists(*this);
    // The PC's line would have no rate, byte size or parity to switch to.
    if (const char* missing = missingPort1Choice(lists)) {
        dialogs().message(QStringLiteral("Port 1 has no %1 selected, so nothing was sent.\n"
                                         "Choose all four settings of port 1 first.")
                              .arg(QString::fromLatin1(missing)),
                          QStringLiteral("Serial Port Configuration"));
        // The dialog stays open with its choices, so the user can fill the gap and try again.
        return;
    }
    // Takes the whole link rather than the port alone, because the PC's own line has to follow a
    // change of port 1.
    changePort1(link_, port1Config(lists));
}

void TForm_Serial::Button_Port2Click()
{
    // Hands on the port alone, so the link's break state and recorded line settings are out of
    // reach here.
    sendPortConfig(link_.port, port2Config(port2Lists(*this), comboIndex(ComboBox_Port2Input), comboIndex(ComboBox_Port2Output)));
}

void TForm_Serial::Button_BreakClick()
{
    if (refusedOnRawLink(link_, "a break cannot reach the receiver's port through it, so none was sent."))
        return;
    // The codes of 9600-8-N-1, the same ones ReceiverLink starts with: 7 for the rate, 3 for the
    // data bits, 0 for parity and stop bits.
    PortConfig line;
    line.baudRate = 7;
    line.dataBits = 3;
    line.parity = 0;
    line.stopBits = 0;
    reconfigurePcPort(link_, line);
    // Set before the timer starts, since the sequence counts down from here; a lost device leaves
    // the step at -1.
    link_.breakState = 6;
    link_.host.startBreakTimer();
    proveBreak(link_);
    close();
}

void TForm_Serial::Button_CloseClick()
{
    // Hides the window without deleting it, as the constructor sets no WA_DeleteOnClose.
    close();
}
