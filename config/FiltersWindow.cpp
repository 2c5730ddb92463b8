/*
 * Builds the filter dialog from a table of controls and sends its three boxes as one command. The
 * static box follows the position-velocity box through a signal, so the signal is connected only
 * after buildForm has filled the widget pointers. Close hides the dialog and leaves the boxes as
 * they stand.
 */
#include "config/FiltersWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QScreen>

#include "config/Commands.h"
#include "platform/FormTable.h"
#include "platform/Panel.h"

namespace filters_form {

using F = TForm_Filters;

const FormControl table[] = {
    layoutNamed("Window", nullptr, FormLayout::VBox).ownSize(),
    FORM_KEPT(F::Bevel1, nullptr, inBox(0)).framed(QFrame::Box | QFrame::Sunken).laidOut(FormLayout::VBox),
    FORM_KEPT(F::CheckBox_Dynamic, "Bevel1", inBox(0), "Position-Velocity Filter"),
    FORM_KEPT(F::CheckBox_Static, "Bevel1", inBox(1), "Static Filter").hinted("Static filter will not work unless PV filter is on."),
    FORM_KEPT(F::CheckBox_Altitude, "Bevel1", inBox(2), "Altitude Filter"),
    layoutNamed("Buttons", "Window", FormLayout::HBox, inBox(1)),
    FORM_KEPT(F::Button_Set, "Buttons", inBox(0), "&Set Filters").plain().onClick<&F::Button_SetClick>(),
    FORM_KEPT(F::Button_Close, "Buttons", inBox(1), "&Close").plain().onClick<&F::Button_CloseClick>(),
};

} // namespace filters_form

TForm_Filters::TForm_Filters(SerialPort& port, QWidget* parent)
    : QDialog(parent)
    , port_(port)
{
    setObjectName(QStringLiteral("Form_Filters"));
    setWindowTitle(QStringLiteral("Configure Filters"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHint(this, QStringLiteral("Filter Configuration: packet 70."));
    // Open beside the main window, it must not keep the program running once
    // the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    buildForm(this, this, filters_form::table);
    // toggled fires only on a change of state, so a report that repeats the PV state does not run
    // the handler.
    connect(CheckBox_Dynamic, &QCheckBox::toggled, this, &TForm_Filters::CheckBox_DynamicClick);
    adjustSize();
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm_Filters::CheckBox_DynamicClick()
{
    if (CheckBox_Dynamic->isChecked()) {
        CheckBox_Static->setEnabled(true);
    } else {
        // Unchecked as well as greyed, because Button_SetClick reads the box without asking
        // whether it is enabled. Turning PV on again leaves static off until it is ticked.
        CheckBox_Static->setChecked(false);
        CheckBox_Static->setEnabled(false);
    }
}

void TForm_Filters::Button_SetClick()
{
    // The three states go out together, so changing one filter also resends the other two as
    // shown.
    sendFilters(port_, CheckBox_Dynamic->isChecked(), CheckBox_Static->isChecked(), CheckBox_Altitude->isChecked());
}

void TForm_Filters::Button_CloseClick()
{
    hide();
}
