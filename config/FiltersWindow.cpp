#include "config/FiltersWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "config/Commands.h"
#include "platform/Panel.h"

namespace {

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QLatin1String(caption), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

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

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    CheckBox_Dynamic = makeCheckBox(Bevel1, "CheckBox_Dynamic", "Position-Velocity Filter");
    CheckBox_Static = makeCheckBox(Bevel1, "CheckBox_Static", "Static Filter");
    setHint(CheckBox_Static, QStringLiteral("Static filter will not work unless PV filter is on."));
    CheckBox_Altitude = makeCheckBox(Bevel1, "CheckBox_Altitude", "Altitude Filter");
    connect(CheckBox_Dynamic, &QCheckBox::toggled, this, &TForm_Filters::CheckBox_DynamicClick);
    auto* boxes = new QVBoxLayout(Bevel1);
    boxes->addWidget(CheckBox_Dynamic);
    boxes->addWidget(CheckBox_Static);
    boxes->addWidget(CheckBox_Altitude);

    Button_Set = new QPushButton(QStringLiteral("&Set Filters"), this);
    Button_Set->setObjectName(QStringLiteral("Button_Set"));
    connect(Button_Set, &QPushButton::clicked, this, &TForm_Filters::Button_SetClick);
    Button_Close = new QPushButton(QStringLiteral("&Close"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    connect(Button_Close, &QPushButton::clicked, this, &TForm_Filters::Button_CloseClick);
    Button_Set->setAutoDefault(false);
    Button_Close->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button_Set);
    buttons->addWidget(Button_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Bevel1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm_Filters::CheckBox_DynamicClick()
{
    if (CheckBox_Dynamic->isChecked()) {
        CheckBox_Static->setEnabled(true);
    } else {
        CheckBox_Static->setChecked(false);
        CheckBox_Static->setEnabled(false);
    }
}

void TForm_Filters::Button_SetClick()
{
    sendFilters(port_, CheckBox_Dynamic->isChecked(), CheckBox_Static->isChecked(), CheckBox_Altitude->isChecked());
}

void TForm_Filters::Button_CloseClick()
{
    hide();
}
