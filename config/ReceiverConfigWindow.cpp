/*
 * Builds the dialog for the receiver's modes and masks from a table of controls, queries the
 * receiver, and sends what the user enters. Queries go out from the constructor and at each
 * showing by the program; the reports that answer write into the public widgets from outside.
 * Pressing "&Set Options" gathers rows and texts, has receiverConfigFromEntries check them, and
 * then either shows the refusal or sends the record. The lists and labels come from the same
 * tables that the report and entry code use, which keeps rows and codes in step.
 */
#include "config/ReceiverConfigWindow.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "config/Commands.h"
#include "config/NumberEntry.h"
#include "config/ReceiverConfigEntry.h"
#include "config/ReceiverConfigReport.h"
#include "platform/Choices.h"
#include "platform/FormTable.h"
#include "platform/Panel.h"

// The port is kept by reference and must outlive the dialog.
TForm_GPS::TForm_GPS(SerialPort& port, QWidget* parent)
    : QDialog(parent)
    , port_(port)
{
    setObjectName(QStringLiteral("Form_GPS"));
    setWindowTitle(QStringLiteral("Receiver Configuration"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHint(this, QStringLiteral("Receiver Configuration: Packet BB."));

    using F = TForm_GPS;
    // Rows of the table name their parent by this string, so it has to match the name of the group
    // box.
    const char* const group = "GroupBox1";
    // labels[0] to labels[4] belong to grid rows 4 to 8, below the four lists. A refused text is
    // reported under the same label that stands beside its edit.
    const char* const* labels = receiverConfigEditLabels;
    // Each label beside what it names; the buttons centred under them.
    const FormControl form[] = {
        layoutNamed("Window", nullptr, FormLayout::VBox).ownSize(),
        FORM_KEPT(F::GroupBox1, nullptr, inBox(0)).hinted("Receiver Configuration: Packet BB").laidOut(FormLayout::Grid),
        FORM_KEPT(F::ComboBox_RMode, group, cell(0, 1)).listing(receiverModeItems, dontSetText),
        FORM_KEPT(F::ComboBox_DCode, group, cell(1, 1)).listing(dynamicsCodeItems, dontSetText),
        FORM_KEPT(F::ComboBox_DifMode, group, cell(2, 1)).listing(dgpsModeItems, dontSetText),
        FORM_KEPT(F::ComboBox_TMode, group, cell(3, 1)).listing(trackModeItems, dontSetText),
        FORM_KEPT(F::Label_RMode, group, cell(0, 0), "Receiver Mode").names("ComboBox_RMode"),
        FORM_KEPT(F::Label_DCode, group, cell(1, 0), "Dynamics Code").names("ComboBox_DCode"),
        FORM_KEPT(F::Label_DifMode, group, cell(2, 0), "DGPS Mode").hinted("Differential GPS Mode").names("ComboBox_DifMode"),
        FORM_KEPT(F::Label_TMode, group, cell(3, 0), "Track Mode").names("ComboBox_TMode"),
        FORM_KEPT(F::Label_EMask, group, cell(4, 0), labels[0]).hinted("Lowest satellite elevation for fixes.").names("Edit_EMask"),
        FORM_KEPT(F::Label_SMask, group, cell(5, 0), labels[1]).hinted("Minimum signal level for fixes.").names("Edit_SMask"),
        FORM_KEPT(F::Label_PMask, group, cell(6, 0), labels[2]).hinted("Maximum DOP for fixes.").names("Edit_PMask"),
        FORM_KEPT(F::Label_PSwitch, group, cell(7, 0), labels[3]).hinted("Selects 2D/3D mode.").names("Edit_PSwitch"),
        FORM_KEPT(F::Label_DGPSAge, group, cell(8, 0), labels[4]).hinted("Maximum time to use a DGPS correction.").names("Edit_DGPSAge"),
        FORM_KEPT(F::Edit_EMask, group, cell(4, 1), "-1"),
        FORM_KEPT(F::Edit_SMask, group, cell(5, 1), "-1"),
        FORM_KEPT(F::Edit_PMask, group, cell(6, 1), "-1"),
        FORM_KEPT(F::Edit_PSwitch, group, cell(7, 1), "-1"),
        FORM_KEPT(F::Edit_DGPSAge, group, cell(8, 1), "-1"),
        layoutNamed("Buttons", "Window", FormLayout::HBox, inBox(1)),
        stretch("Buttons", inBox(0, 1)),
        FORM_KEPT(F::Button_SetRcvr, "Buttons", inBox(1), "&Set Options").plain().onClick<&F::Button_SetRcvrClick>(),
        FORM_KEPT(F::Button_Cancel, "Buttons", inBox(2), "&Close").plain().onClick<&F::Button_CancelClick>(),
        stretch("Buttons", inBox(3, 1)),
    };
    // Fills in the widget members, which are null until now; everything below depends on it.
    buildForm(this, this, form);
    // The cast holds because the table lays GroupBox1 out as a grid; another layout there would
    // make it invalid.
    auto* grid = static_cast<QGridLayout*>(GroupBox1->layout());
    // Column 1 holds both the lists and the edits; it is kept at least as wide as the receiver
    // mode list would like to be.
    grid->setColumnMinimumWidth(1, ComboBox_RMode->sizeHint().width());

    // Size first, then position, as the centring uses rect(). Since move() marks the dialog as
    // placed, QDialog doesn't put it over its parent when it is shown.
    adjustSize();
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());

    FormCreate();
}

void TForm_GPS::FormCreate()
{
    // Reaches the receiver only when the port is already open, that is when
    // it was named on the command line.
    queryReceiverConfig(port_);
}

// Refreshes the dialog at each showing, as the constructor's query may have found the port closed.
void TForm_GPS::FormShow()
{
    queryReceiverConfig(port_);
}

void TForm_GPS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Skips show events from the window system, such as a restore from minimized, which would
    // otherwise overwrite half-typed entries with the receiver's answer.
    if (!event->spontaneous())
        FormShow();
}

// Sends all nine settings in one record, whether the user changed them or a report filled them in.
// After a refusal nothing is sent and the entries stay as typed for correction.
void TForm_GPS::Button_SetRcvrClick()
{
    // The entries hold only string views, so these strings must live until the conversion is done.
    // Assigning toStdString() results to the views directly would leave them pointing at destroyed
    // temporaries.
    const std::string texts[5] = {Edit_EMask->text().toStdString(), Edit_SMask->text().toStdString(),
                                  Edit_PMask->text().toStdString(), Edit_PSwitch->text().toStdString(),
                                  Edit_DGPSAge->text().toStdString()};
    ReceiverConfigEntries e;
    e.receiverModeRow = comboIndex(ComboBox_RMode);
    e.dgpsModeRow = comboIndex(ComboBox_DifMode);
    e.dynamicsCodeRow = comboIndex(ComboBox_DCode);
    e.trackModeRow = comboIndex(ComboBox_TMode);
    e.elevationMask = texts[0];
    e.signalLevelMask = texts[1];
    e.pdopMask = texts[2];
    e.pdopSwitch = texts[3];
    e.dgpsAgeLimit = texts[4];
    const auto result = receiverConfigFromEntries(e, decimalSeparator());
    if (const auto* refusal = std::get_if<EntryRefusal>(&result)) {
        showRefusal(*refusal);
        return;
    }
    // The variant can only hold the record here, as a refusal has already returned.
    sendReceiverConfig(port_, std::get<ReceiverConfig>(result));
}

// Only hides the dialog; unsent entries are not sent, and the next showing asks the receiver
// again.
void TForm_GPS::Button_CancelClick()
{
    reject();
}
