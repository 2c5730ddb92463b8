/*
 * Runs the dialog that sends a starting position to the receiver. Picking a mode shows one of two
 * overlapping groups of edits, and Set Position hands the texts of that group to
 * positionFromEntries, then either shows the refusal and stays open or sends the command for the
 * mode and closes. The current-position button fills both groups from the fix that the
 * currentPosition callback returns. A timer that runs only while the dialog is visible keeps that
 * button in step with the callback, which the owner sets after construction.
 */
#include "config/InitialPositionWindow.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include "config/Commands.h"
#include "config/InitialPosition.h"
#include "config/NumberEntry.h"
#include "platform/Choices.h"
#include "platform/Colors.h"
#include "platform/FormTable.h"
#include "platform/Panel.h"

namespace {

// Sets all three colour groups because the title is also coloured while its group is disabled. A
// palette passes down to child widgets, hence the reset that follows.
void setTitleColor(QGroupBox* group, TColor color)
{
    QPalette p = group->palette();
    p.setColor(QPalette::Active, QPalette::WindowText, toQColor(color));
    p.setColor(QPalette::Inactive, QPalette::WindowText, toQColor(color));
    p.setColor(QPalette::Disabled, QPalette::WindowText, toQColor(color));
    group->setPalette(p);
    // The edits and their labels keep the normal colours.
    for (QWidget* child : group->findChildren<QWidget*>())
        child->setPalette(group->parentWidget()->palette());
}

} // namespace

TForm_InitialPos::TForm_InitialPos(SerialPort& port, QWidget* parent)
    : QDialog(parent)
    , port_(port)
{
    setObjectName(QStringLiteral("Form_InitialPos"));
    setWindowTitle(QStringLiteral("Initial Position"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHint(this, QStringLiteral("Set Initial Position: packets 23, 2B, 31, 33."));

    // The modes at the left, "Use Current Position" under them in the row
    // of the other buttons: it fills either form. Both groups lie in one
    // place, sized for the larger.
    using F = TForm_InitialPos;
    // Object names of the two groups, by which the rows below name their parent.
    const char* const lla = "GroupBox_LLA";
    const char* const ecef = "GroupBox_ECEF";
    const FormControl form[] = {
        layoutNamed("Window", nullptr, FormLayout::HBox).ownSize(),
        layoutNamed("Left", "Window", FormLayout::VBox, inBox(0)),
        layoutNamed("Right", "Window", FormLayout::VBox, inBox(1)),
        FORM_KEPT(F::RadioGroup_PosMode, "Left", inBox(0), "Position Options").listing(positionModeItems, nullptr),
        stretch("Left", inBox(1, 1)),
        unkept<QWidget>("PositionPlace", "Right", inBox(0)),
        FORM_KEPT(F::GroupBox_LLA, "PositionPlace", at(0, 0, 0, 0), "Initial LLA ").laidOut(FormLayout::Grid),
        FORM_KEPT(F::Label_Lat, lla, cell(0, 0), llaEditLabels[0]).names("Edit_Lat"),
        FORM_KEPT(F::Edit_Lat, lla, cell(0, 1)),
        FORM_KEPT(F::Label_LatUnit, lla, cell(0, 2), "degrees"),
        FORM_KEPT(F::Label_Lon, lla, cell(1, 0), llaEditLabels[1]).names("Edit_Lon"),
        FORM_KEPT(F::Edit_Lon, lla, cell(1, 1)),
        FORM_KEPT(F::Label_LonUnit, lla, cell(1, 2), "degrees"),
        FORM_KEPT(F::Label_Alt, lla, cell(2, 0), llaEditLabels[2]).names("Edit_Alt"),
        FORM_KEPT(F::Edit_Alt, lla, cell(2, 1)),
        FORM_KEPT(F::Label_AltUnit, lla, cell(2, 2), "meters"),
        FORM_KEPT(F::GroupBox_ECEF, "PositionPlace", at(0, 0, 0, 0), "Initial ECEF Position").laidOut(FormLayout::Grid),
        FORM_KEPT(F::Label_X, ecef, cell(0, 0), ecefEditLabels[0]).names("Edit_X"),
        FORM_KEPT(F::Edit_X, ecef, cell(0, 1)),
        FORM_KEPT(F::Label_XUnit, ecef, cell(0, 2), "meters"),
        FORM_KEPT(F::Label_Y, ecef, cell(1, 0), ecefEditLabels[1]).names("Edit_Y"),
        FORM_KEPT(F::Edit_Y, ecef, cell(1, 1)),
        FORM_KEPT(F::Label_YUnit, ecef, cell(1, 2), "meters"),
        FORM_KEPT(F::Label_Z, ecef, cell(2, 0), ecefEditLabels[2]).names("Edit_Z"),
        FORM_KEPT(F::Edit_Z, ecef, cell(2, 1)),
        FORM_KEPT(F::Label_ZUnit, ecef, cell(2, 2), "meters"),
        FORM_KEPT(F::Button_UseCurrentPos, "Left", inBox(2), "&Use Current Position").plain().onClick<&F::Button_UseCurrentPosClick>(),
        stretch("Right", inBox(1, 1)),
        layoutNamed("Buttons", "Right", FormLayout::HBox, inBox(2)),
        stretch("Buttons", inBox(0, 1)),
        FORM_KEPT(F::Button_SetPos, "Buttons", inBox(1), "&Set Position").plain().onClick<&F::Button_SetPosClick>(),
        FORM_KEPT(F::Button_Cancel, "Buttons", inBox(2), "&Cancel").plain().onClick<&F::Button_CancelClick>(),
    };
    // Creates the widgets and fills the member pointers, so whatever touches a control has to come
    // after it.
    buildForm(this, this, form);
    connect(RadioGroup_PosMode, &RadioGroup::clicked, this, &TForm_InitialPos::RadioGroup_PosModeClick);

    // The groups are placed by hand on top of each other, so their parent needs a fixed size: the
    // larger width and the larger height. Hints of 200x90 and 180x100 would give 200x100.
    const QSize both = GroupBox_LLA->sizeHint().expandedTo(GroupBox_ECEF->sizeHint());
    GroupBox_LLA->parentWidget()->setFixedSize(both);
    GroupBox_LLA->setGeometry(QRect(QPoint(0, 0), both));
    GroupBox_ECEF->setGeometry(QRect(QPoint(0, 0), both));
    // No edit takes input before a mode is picked.
    GroupBox_LLA->setEnabled(false);
    // The title is coloured as inactive until an LLA mode is picked; the ECEF group needs no such
    // colour, as it starts hidden.
    setTitleColor(GroupBox_LLA, clInactiveCaption);
    GroupBox_ECEF->setEnabled(false);
    GroupBox_ECEF->hide();

    // currentPosition cannot be set yet, so this only gives the button a first state; showEvent
    // asks again.
    showCurrentPositionState();
    // Owned by the dialog and left stopped here; showEvent starts it.
    Timer_CurrentPos = new QTimer(this);
    Timer_CurrentPos->setObjectName(QStringLiteral("Timer_CurrentPos"));
    Timer_CurrentPos->setInterval(1000);
    connect(Timer_CurrentPos, &QTimer::timeout, this, &TForm_InitialPos::showCurrentPositionState);

    adjustSize();
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm_InitialPos::RadioGroup_PosModeClick()
{
    const int mode = RadioGroup_PosMode->itemIndex();
    // No mode is picked, so the groups stay as they are.
    if (mode < 0)
        return;
    // The old group is hidden before the new one is shown, since both occupy the same rectangle.
    if (isLlaMode(PositionMode(mode))) {
        GroupBox_ECEF->setEnabled(false);
        GroupBox_ECEF->hide();
        GroupBox_LLA->setEnabled(true);
        GroupBox_LLA->show();
        setTitleColor(GroupBox_LLA, clWindowText);
    } else {
        GroupBox_LLA->setEnabled(false);
        GroupBox_LLA->hide();
        GroupBox_ECEF->setEnabled(true);
        GroupBox_ECEF->show();
    }
}

void TForm_InitialPos::Button_SetPosClick()
{
    const int index = RadioGroup_PosMode->itemIndex();
    // With no mode picked, the dialog closes without sending anything.
    if (index >= 0) {
        const auto mode = PositionMode(index);
        const bool lla = isLlaMode(mode);
        // Only the shown group is read; the hidden one keeps its texts.
        const std::string typed[3] = {(lla ? Edit_Lat : Edit_X)->text().toStdString(),
                                      (lla ? Edit_Lon : Edit_Y)->text().toStdString(),
                                      (lla ? Edit_Alt : Edit_Z)->text().toStdString()};
        // These views point into the strings of typed, which must therefore outlive the call
        // below.
        const std::string_view texts[3] = {typed[0], typed[1], typed[2]};
        const auto result = positionFromEntries(mode, texts, decimalSeparator());
        if (const auto* refusal = std::get_if<EntryRefusal>(&result)) {
            showRefusal(*refusal);
            return; // the dialog stays open with its texts
        }
        // Points into result, so it is valid only within this block. In the LLA modes the first
        // two values are already radians.
        const float* v = std::get<PositionValues>(result).values;
        switch (mode) {
        case PositionMode::ApproxLla: sendApproxPositionLla(port_, v[0], v[1], v[2]); break;
        case PositionMode::ApproxEcef: sendApproxPositionXyz(port_, v[0], v[1], v[2]); break;
        case PositionMode::ExactLla: sendExactPositionLla(port_, v[0], v[1], v[2]); break;
        case PositionMode::ExactEcef: sendExactPositionXyz(port_, v[0], v[1], v[2]); break;
        }
    }
    accept();
}

void TForm_InitialPos::Button_CancelClick()
{
    reject();
}

PositionFix TForm_InitialPos::lastPosition() const
{
    // Calling an empty std::function throws, so a callback that was never set yields a default
    // fix.
    return currentPosition ? currentPosition() : PositionFix{};
}

void TForm_InitialPos::showCurrentPositionState()
{
    const bool known = !std::holds_alternative<std::monostate>(lastPosition());
    const QString hint = known ? QStringLiteral("Fill in the last position the receiver reported")
                               : QStringLiteral("No position from the receiver yet");
    Button_UseCurrentPos->setEnabled(known);
    // The timer comes here every second; the status tip serves as the record of the last hint, so
    // an unchanged one is not written again. The enabled state is set before this return.
    if (Button_UseCurrentPos->statusTip() == hint)
        return;
    setHint(Button_UseCurrentPos, hint);
    // Read out with the button, so that it changes with it.
    Button_UseCurrentPos->setAccessibleDescription(hint);
}

void TForm_InitialPos::Button_UseCurrentPosClick()
{
    const auto texts = positionTextsFromFix(lastPosition(), decimalSeparator());
    // Brings the button up to date at once, without waiting for the next tick, in case the
    // position is gone.
    showCurrentPositionState();
    if (!texts)
        return;
    // Both groups are filled, so switching between LLA and ECEF afterwards shows the same position
    // in the other form.
    QLineEdit* const lla[3] = {Edit_Lat, Edit_Lon, Edit_Alt};
    QLineEdit* const ecef[3] = {Edit_X, Edit_Y, Edit_Z};
    for (int i = 0; i < 3; ++i) {
        lla[i]->setText(QString::fromStdString(texts->lla[i]));
        ecef[i]->setText(QString::fromStdString(texts->ecef[i]));
    }
    // A mode the user picked stays; with none, the form the report came in.
    if (RadioGroup_PosMode->itemIndex() < 0) {
        // The handler is then called directly to show and enable the matching group, as a person's
        // click would.
        RadioGroup_PosMode->setItemIndex(int(texts->mode));
        RadioGroup_PosModeClick();
    }
}

void TForm_InitialPos::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Refreshed here because the first timeout comes only a full second after the start.
    showCurrentPositionState();
    Timer_CurrentPos->start();
}

void TForm_InitialPos::hideEvent(QHideEvent* event)
{
    // A hidden dialog does not poll; the next showEvent starts the timer again.
    Timer_CurrentPos->stop();
    QDialog::hideEvent(event);
}
