#include "config/InitialPositionWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "config/Commands.h"
#include "config/InitialPosition.h"
#include "config/NumberEntry.h"
#include "platform/Choices.h"
#include "platform/Colors.h"
#include "platform/Panel.h"

namespace {

struct Row {
    QLabel** label;
    const char* labelName;
    const char* caption;
    QLineEdit** edit;
    const char* editName;
    QLabel** unit;
    const char* unitName;
    const char* unitCaption;
};

QGroupBox* makeEntryGroup(QWidget* parent, const char* name, const char* title, const Row (&rows)[3])
{
    auto* group = new QGroupBox(QLatin1String(title), parent);
    group->setObjectName(QLatin1String(name));
    auto* grid = new QGridLayout(group);
    for (int r = 0; r < 3; ++r) {
        const Row& row = rows[r];
        *row.label = new QLabel(QLatin1String(row.caption), group);
        (*row.label)->setObjectName(QLatin1String(row.labelName));
        *row.edit = new QLineEdit(group);
        (*row.edit)->setObjectName(QLatin1String(row.editName));
        *row.unit = new QLabel(QLatin1String(row.unitCaption), group);
        (*row.unit)->setObjectName(QLatin1String(row.unitName));
        (*row.label)->setBuddy(*row.edit);
        grid->addWidget(*row.label, r, 0);
        grid->addWidget(*row.edit, r, 1);
        grid->addWidget(*row.unit, r, 2);
    }
    return group;
}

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

    RadioGroup_PosMode = new RadioGroup(QStringLiteral("Position Options"), this);
    RadioGroup_PosMode->setObjectName(QStringLiteral("RadioGroup_PosMode"));
    QStringList modes;
    for (const char* item : positionModeItems)
        modes << QLatin1String(item);
    RadioGroup_PosMode->setItems(modes);
    connect(RadioGroup_PosMode, &RadioGroup::clicked, this, &TForm_InitialPos::RadioGroup_PosModeClick);

    // Both groups in one place, sized for the larger.
    auto* place = new QWidget(this);
    place->setObjectName(QStringLiteral("PositionPlace"));
    const Row llaRows[3] = {
        {&Label_Lat, "Label_Lat", llaEditLabels[0], &Edit_Lat, "Edit_Lat", &Label_LatUnit, "Label_LatUnit", "degrees"},
        {&Label_Lon, "Label_Lon", llaEditLabels[1], &Edit_Lon, "Edit_Lon", &Label_LonUnit, "Label_LonUnit", "degrees"},
        {&Label_Alt, "Label_Alt", llaEditLabels[2], &Edit_Alt, "Edit_Alt", &Label_AltUnit, "Label_AltUnit", "meters"},
    };
    const Row ecefRows[3] = {
        {&Label_X, "Label_X", ecefEditLabels[0], &Edit_X, "Edit_X", &Label_XUnit, "Label_XUnit", "meters"},
        {&Label_Y, "Label_Y", ecefEditLabels[1], &Edit_Y, "Edit_Y", &Label_YUnit, "Label_YUnit", "meters"},
        {&Label_Z, "Label_Z", ecefEditLabels[2], &Edit_Z, "Edit_Z", &Label_ZUnit, "Label_ZUnit", "meters"},
    };
    GroupBox_LLA = makeEntryGroup(place, "GroupBox_LLA", "Initial LLA ", llaRows);
    GroupBox_ECEF = makeEntryGroup(place, "GroupBox_ECEF", "Initial ECEF Position", ecefRows);
    const QSize lla = GroupBox_LLA->sizeHint(), ecef = GroupBox_ECEF->sizeHint();
    const QSize both(std::max(lla.width(), ecef.width()), std::max(lla.height(), ecef.height()));
    place->setFixedSize(both);
    GroupBox_LLA->setGeometry(QRect(QPoint(0, 0), both));
    GroupBox_ECEF->setGeometry(QRect(QPoint(0, 0), both));

    // No edit takes input before a mode is picked.
    GroupBox_LLA->setEnabled(false);
    setTitleColor(GroupBox_LLA, clInactiveCaption);
    GroupBox_ECEF->setEnabled(false);
    GroupBox_ECEF->hide();

    Button_UseCurrentPos = new QPushButton(QStringLiteral("&Use Current Position"), this);
    Button_UseCurrentPos->setObjectName(QStringLiteral("Button_UseCurrentPos"));
    connect(Button_UseCurrentPos, &QPushButton::clicked, this, &TForm_InitialPos::Button_UseCurrentPosClick);
    Button_UseCurrentPos->setAutoDefault(false);
    showCurrentPositionState();
    Timer_CurrentPos = new QTimer(this);
    Timer_CurrentPos->setObjectName(QStringLiteral("Timer_CurrentPos"));
    Timer_CurrentPos->setInterval(1000);
    connect(Timer_CurrentPos, &QTimer::timeout, this, &TForm_InitialPos::showCurrentPositionState);

    Button_SetPos = new QPushButton(QStringLiteral("&Set Position"), this);
    Button_SetPos->setObjectName(QStringLiteral("Button_SetPos"));
    connect(Button_SetPos, &QPushButton::clicked, this, &TForm_InitialPos::Button_SetPosClick);
    Button_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    Button_Cancel->setObjectName(QStringLiteral("Button_Cancel"));
    connect(Button_Cancel, &QPushButton::clicked, this, &TForm_InitialPos::Button_CancelClick);
    Button_SetPos->setAutoDefault(false);
    Button_Cancel->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(RadioGroup_PosMode);
    left->addStretch(1);
    // Under the modes, in the row of the other buttons: it fills either form.
    left->addWidget(Button_UseCurrentPos);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button_SetPos);
    buttons->addWidget(Button_Cancel);
    auto* right = new QVBoxLayout;
    right->addWidget(place);
    right->addStretch(1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm_InitialPos::RadioGroup_PosModeClick()
{
    const int mode = RadioGroup_PosMode->itemIndex();
    if (mode < 0)
        return;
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
    if (index >= 0) {
        const auto mode = PositionMode(index);
        const bool lla = isLlaMode(mode);
        // Only the shown group is read; the hidden one keeps its texts.
        const std::string typed[3] = {(lla ? Edit_Lat : Edit_X)->text().toStdString(),
                                      (lla ? Edit_Lon : Edit_Y)->text().toStdString(),
                                      (lla ? Edit_Alt : Edit_Z)->text().toStdString()};
        const std::string_view texts[3] = {typed[0], typed[1], typed[2]};
        const auto result = positionFromEntries(mode, texts, decimalSeparator());
        if (const auto* refusal = std::get_if<EntryRefusal>(&result)) {
            showRefusal(*refusal);
            return; // the dialog stays open with its texts
        }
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
    return currentPosition ? currentPosition() : PositionFix{};
}

void TForm_InitialPos::showCurrentPositionState()
{
    const bool known = !std::holds_alternative<std::monostate>(lastPosition());
    const QString hint = known ? QStringLiteral("Fill in the last position the receiver reported")
                               : QStringLiteral("No position from the receiver yet");
    Button_UseCurrentPos->setEnabled(known);
    if (Button_UseCurrentPos->statusTip() == hint)
        return;
    setHint(Button_UseCurrentPos, hint);
    // Read out with the button, so that it changes with it.
    Button_UseCurrentPos->setAccessibleDescription(hint);
}

void TForm_InitialPos::Button_UseCurrentPosClick()
{
    const auto texts = positionTextsFromFix(lastPosition(), decimalSeparator());
    showCurrentPositionState();
    if (!texts)
        return;
    QLineEdit* const lla[3] = {Edit_Lat, Edit_Lon, Edit_Alt};
    QLineEdit* const ecef[3] = {Edit_X, Edit_Y, Edit_Z};
    for (int i = 0; i < 3; ++i) {
        lla[i]->setText(QString::fromStdString(texts->lla[i]));
        ecef[i]->setText(QString::fromStdString(texts->ecef[i]));
    }
    // A mode the user picked stays; with none, the form the report came in.
    if (RadioGroup_PosMode->itemIndex() < 0) {
        RadioGroup_PosMode->setItemIndex(int(texts->mode));
        RadioGroup_PosModeClick();
    }
}

void TForm_InitialPos::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showCurrentPositionState();
    Timer_CurrentPos->start();
}

void TForm_InitialPos::hideEvent(QHideEvent* event)
{
    Timer_CurrentPos->stop();
    QDialog::hideEvent(event);
}
