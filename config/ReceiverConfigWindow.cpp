#include "config/ReceiverConfigWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "config/Commands.h"
#include "config/NumberEntry.h"
#include "config/ReceiverConfigEntry.h"
#include "config/ReceiverConfigReport.h"
#include "platform/Choices.h"
#include "platform/Panel.h"

namespace {

template <int N>
QStringList itemList(const char* const (&items)[N])
{
    QStringList list;
    for (const char* item : items)
        list << QLatin1String(item);
    return list;
}

QLabel* makeLabel(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr)
{
    auto* label = new QLabel(QLatin1String(caption), parent);
    label->setObjectName(QLatin1String(name));
    if (hint)
        setHint(label, QLatin1String(hint));
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(QStringLiteral("-1"), parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

TForm_GPS::TForm_GPS(SerialPort& port, QWidget* parent)
    : QDialog(parent)
    , port_(port)
{
    setObjectName(QStringLiteral("Form_GPS"));
    setWindowTitle(QStringLiteral("Receiver Configuration"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHint(this, QStringLiteral("Receiver Configuration: Packet BB."));

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    setHint(GroupBox1, QStringLiteral("Receiver Configuration: Packet BB"));
    QWidget* g = GroupBox1;

    const QString dontSet = QLatin1String(dontSetText);
    ComboBox_RMode = makeChoiceCombo(g, itemList(receiverModeItems), dontSet);
    ComboBox_DCode = makeChoiceCombo(g, itemList(dynamicsCodeItems), dontSet);
    ComboBox_DifMode = makeChoiceCombo(g, itemList(dgpsModeItems), dontSet);
    ComboBox_TMode = makeChoiceCombo(g, itemList(trackModeItems), dontSet);
    ComboBox_RMode->setObjectName(QStringLiteral("ComboBox_RMode"));
    ComboBox_DCode->setObjectName(QStringLiteral("ComboBox_DCode"));
    ComboBox_DifMode->setObjectName(QStringLiteral("ComboBox_DifMode"));
    ComboBox_TMode->setObjectName(QStringLiteral("ComboBox_TMode"));

    Label_RMode = makeLabel(g, "Label_RMode", "Receiver Mode");
    Label_DCode = makeLabel(g, "Label_DCode", "Dynamics Code");
    Label_DifMode = makeLabel(g, "Label_DifMode", "DGPS Mode", "Differential GPS Mode");
    Label_TMode = makeLabel(g, "Label_TMode", "Track Mode");
    const char* const* labels = receiverConfigEditLabels;
    Label_EMask = makeLabel(g, "Label_EMask", labels[0], "Lowest satellite elevation for fixes.");
    Label_SMask = makeLabel(g, "Label_SMask", labels[1], "Minimum signal level for fixes.");
    Label_PMask = makeLabel(g, "Label_PMask", labels[2], "Maximum DOP for fixes.");
    Label_PSwitch = makeLabel(g, "Label_PSwitch", labels[3], "Selects 2D/3D mode.");
    Label_DGPSAge = makeLabel(g, "Label_DGPSAge", labels[4], "Maximum time to use a DGPS correction.");

    Edit_EMask = makeEdit(g, "Edit_EMask");
    Edit_SMask = makeEdit(g, "Edit_SMask");
    Edit_PMask = makeEdit(g, "Edit_PMask");
    Edit_PSwitch = makeEdit(g, "Edit_PSwitch");
    Edit_DGPSAge = makeEdit(g, "Edit_DGPSAge");

    const std::pair<QLabel*, QWidget*> rows[] = {
        {Label_RMode, ComboBox_RMode}, {Label_DCode, ComboBox_DCode}, {Label_DifMode, ComboBox_DifMode},
        {Label_TMode, ComboBox_TMode}, {Label_EMask, Edit_EMask},     {Label_SMask, Edit_SMask},
        {Label_PMask, Edit_PMask},     {Label_PSwitch, Edit_PSwitch}, {Label_DGPSAge, Edit_DGPSAge},
    };
    auto* grid = new QGridLayout(g);
    int r = 0;
    for (const auto& [label, input] : rows) {
        label->setBuddy(input);
        grid->addWidget(label, r, 0);
        grid->addWidget(input, r, 1);
        ++r;
    }
    grid->setColumnMinimumWidth(1, ComboBox_RMode->sizeHint().width());

    Button_SetRcvr = new QPushButton(QStringLiteral("&Set Options"), this);
    Button_SetRcvr->setObjectName(QStringLiteral("Button_SetRcvr"));
    connect(Button_SetRcvr, &QPushButton::clicked, this, &TForm_GPS::Button_SetRcvrClick);
    Button_Cancel = new QPushButton(QStringLiteral("&Close"), this);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    connect(Button_Cancel, &QPushButton::clicked, this, &TForm_GPS::Button_CancelClick);
    Button_SetRcvr->setAutoDefault(false);
    Button_Cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button_SetRcvr);
    buttons->addWidget(Button_Cancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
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

void TForm_GPS::FormShow()
{
    queryReceiverConfig(port_);
}

void TForm_GPS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm_GPS::Button_SetRcvrClick()
{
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
    sendReceiverConfig(port_, std::get<ReceiverConfig>(result));
}

void TForm_GPS::Button_CancelClick()
{
    reject();
}
