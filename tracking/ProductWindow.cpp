/*
 * Builds a fixed-size dialog of two equal group boxes side by side, each with a version row and a
 * date row. The widths follow from the font, so the font is set first, then the panel is measured,
 * and the group and window widths are derived from it. The controls stand in one table of member
 * pointers, parents, places and captions, which buildForm receives.
 */
#include "tracking/ProductWindow.h"

#include <algorithm>

#include <QFont>
#include <QScreen>

#include "platform/FormTable.h"
#include "platform/Panel.h"

namespace {

// The groups' top of 4 and height of 84, with 4 left below.
constexpr int productClientHeight = 92;

} // namespace

TForm_Product::TForm_Product(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Product"));
    setWindowTitle(QStringLiteral("Product Information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Must come before fontMetrics() is read below, or the panels would be sized for another face.
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);
    setHint(this, QStringLiteral("Software versions: packets 1F, 45."));

    // Room for the widest date three bytes give, with air beside it.
    const int panelWidth = std::max(66, fontMetrics().horizontalAdvance(QStringLiteral("255/255/255")) + 8);
    // Each processor's group: a version row and a date row.
    using F = TForm_Product;
    const char* const nav = "GroupBox_Nav";
    const char* const signal = "GroupBox_Signal";
    // The panel starts at 52 and leaves 9 to its right. A panel 66 wide makes the group 127 wide
    // and puts the second group at 137.
    const int groupWidth = 52 + panelWidth + 9, signalX = 5 + groupWidth + 5;
    const FormControl form[] = {
        FORM_KEPT(F::GroupBox_Nav, nullptr, at(5, 4, groupWidth, 84), "Navigation Processor"),
        kept<&F::Label_NavVersion>(nullptr, nav, at(8, 24, 42, 20), "Version").names("Panel_NavVersion"),
        FORM_KEPT(F::Panel_NavVersion, nav, at(52, 24, panelWidth, 20)),
        kept<&F::Label_NavDate>(nullptr, nav, at(8, 52, 42, 20), "Date").names("Panel_NavDate"),
        FORM_KEPT(F::Panel_NavDate, nav, at(52, 52, panelWidth, 20)),
        FORM_KEPT(F::GroupBox_Signal, nullptr, at(signalX, 4, groupWidth, 84), "Signal Processor"),
        kept<&F::Label_SigVersion>(nullptr, signal, at(8, 24, 42, 20), "Version").names("Panel_SigVersion"),
        FORM_KEPT(F::Panel_SigVersion, signal, at(52, 24, panelWidth, 20)),
        kept<&F::Label_SigDate>(nullptr, signal, at(8, 52, 42, 20), "Date").names("Panel_SigDate"),
        FORM_KEPT(F::Panel_SigDate, signal, at(52, 52, panelWidth, 20)),
    };
    buildForm(this, this, form);
    setFixedSize(signalX + groupWidth + 5, productClientHeight);

    // Centred only once the size is fixed, since rect() supplies the offset.
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}
