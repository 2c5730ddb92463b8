/*
 * Builds a dialog of two-way choices and a datum list, asks the receiver for its present settings,
 * and sends the user's choices back. The constructor makes the widgets and queries once; showEvent
 * queries again each time the program shows the dialog. Answers are not waited for here: they come
 * later as reports that fill the same public widgets. Pressing "&Set Options" reads the rows and
 * sends two commands, the options first and then the datum. The dialog stays open after sending,
 * and closing it sends nothing.
 */
#include "config/IoOptionsWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "config/Commands.h"
#include "config/DatumReport.h"
#include "config/IoOptionsReport.h"
#include "platform/Choices.h"
#include "platform/Dialogs.h"
#include "platform/Panel.h"

namespace {

// The order of `first` and `second` matters: they become rows 0 and 1, and Button_SetOptionsClick
// passes on the row index, not the text. The parent owns the group that is returned.
RadioGroup* makeRadioGroup(QWidget* parent, const char* name, const char* title, const char* first,
                           const char* second, const char* hint)
{
    auto* group = new RadioGroup(QLatin1String(title), parent);
    group->setObjectName(QLatin1String(name));
    group->setItems({QLatin1String(first), QLatin1String(second)});
    setHint(group, QLatin1String(hint));
    return group;
}

} // namespace

// Qt deletes the child widgets with the dialog. The port is held by reference only, so it must
// outlive the dialog.
TForm_IOOptions::TForm_IOOptions(SerialPort& port, QWidget* parent)
    : QDialog(parent)
    , port_(port)
{
    setObjectName(QStringLiteral("Form_IOOptions"));
    setWindowTitle(QStringLiteral("I/O Options"));
    // CustomizeWindowHint turns off the default title bar buttons, so only the title and the close
    // button named here are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHint(this, QStringLiteral("Input/Output Options: Packets 35, 8E-15, 55, 8F-15."));

    GroupBox_Position = new QGroupBox(QStringLiteral("Position"), this);
    GroupBox_Position->setObjectName(QStringLiteral("GroupBox_Position"));
    QWidget* g = GroupBox_Position;
    RadioGroup_Format = makeRadioGroup(g, "RadioGroup_Format", "Output Format", "XYZ ECEF", "LLA",
                                       "Position output: packets 35, 55.");
    RadioGroup_AltOut = makeRadioGroup(g, "RadioGroup_AltOut", "LLA Altitude output", "HAE (datum)", "MSL geoid",
                                       "LLA altitude output: packets 35, 55.");
    RadioGroup_Precision = makeRadioGroup(g, "RadioGroup_Precision", "Precision of Output", "single", "double",
                                          "Precision of output: packets 35, 55.");
    RadioGroup_AltIn = makeRadioGroup(g, "RadioGroup_AltIn", "Altitude Input", "HAE (datum)", "MSL geoid",
                                      "LLA  altitude input: packets 35, 55.");

    // Rows keep the order of datumNames because the row index is what goes out as the datum;
    // sorting the list for display would select other datums.
    QStringList datums;
    for (const char* name : datumNames)
        datums << QLatin1String(name);
    ComboBox_Datum = makeChoiceCombo(g, datums, QString());
    ComboBox_Datum->setObjectName(QStringLiteral("ComboBox_Datum"));
    ComboBox_Datum->setMaxVisibleItems(20);
    setHint(ComboBox_Datum, QStringLiteral("Set datum: packets 8E-15, 8F-15."));
    Label1 = new QLabel(QStringLiteral("Datum:"), g);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(ComboBox_Datum);
    setHint(Label1, QStringLiteral("Set datum: packets 8E-15, 8F-15."));

    auto* position = new QGridLayout(g);
    position->addWidget(RadioGroup_Format, 0, 0);
    position->addWidget(RadioGroup_AltOut, 0, 1);
    position->addWidget(RadioGroup_Precision, 1, 0);
    position->addWidget(RadioGroup_AltIn, 1, 1);
    // The label and list share a row of their own that spans both grid columns, so the long names
    // get the full width of the box.
    auto* datumRow = new QHBoxLayout;
    datumRow->addWidget(Label1);
    datumRow->addWidget(ComboBox_Datum, 1);
    position->addLayout(datumRow, 2, 0, 1, 2);

    RadioGroup_Velocity = makeRadioGroup(this, "RadioGroup_Velocity", "Velocity", "XYZ ECEF output", "ENU output",
                                         "Velocity output: packets 35, 55.");
    RadioGroup_Timing = makeRadioGroup(this, "RadioGroup_Timing", "Timing", "GPS time", "UTC time",
                                       "Timing output: packets 35, 55.");

    Button_SetOptions = new QPushButton(QStringLiteral("&Set Options"), this);
    Button_SetOptions->setObjectName(QStringLiteral("Button_SetOptions"));
    connect(Button_SetOptions, &QPushButton::clicked, this, &TForm_IOOptions::Button_SetOptionsClick);
    Button_Close = new QPushButton(QStringLiteral("&Close"), this);
    Button_Close->setObjectName(QStringLiteral("Button_Close"));
    connect(Button_Close, &QPushButton::clicked, this, &TForm_IOOptions::Button_CloseClick);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them and could send the options unasked.
    Button_SetOptions->setAutoDefault(false);
    Button_Close->setAutoDefault(false);

    auto* right = new QVBoxLayout;
    right->addWidget(RadioGroup_Velocity);
    right->addWidget(RadioGroup_Timing);
    right->addStretch(1);
    right->addWidget(Button_SetOptions);
    right->addWidget(Button_Close);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(GroupBox_Position, 1);
    layout->addLayout(right);
    // Laid out as it first shows (or as a remembered place is put back):
    // made at start-up and seldom opened, it would measure its 180 datum
    // names before the main window could show.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Comes last, when every widget that a report fills exists.
    FormCreate();
}

// The move must come before the base call, so that the window appears in its place. move() itself
// sets WA_Moved, so centring happens once and later showings keep the place the user left.
void TForm_IOOptions::setVisible(bool visible)
{
    // Centred on the screen, unless a remembered place put it elsewhere.
    if (visible && !testAttribute(Qt::WA_Moved)) {
        // Without this rect() would still have the size from before the layout ran. On a free area
        // of 1920 by 1040 a 600 by 400 dialog then goes to 959 - 299 = 660 across and 519 - 199 =
        // 320 down.
        adjustSize();
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
    QDialog::setVisible(visible);
}

void TForm_IOOptions::FormCreate()
{
    // Reaches the receiver only when the port is already open, that is when
    // it was named on the command line.
    queryIoOptions(port_);
}

// Asks again at each showing, since the port may have been opened after the constructor's query.
void TForm_IOOptions::FormShow()
{
    queryIoOptions(port_);
}

void TForm_IOOptions::showEvent(QShowEvent* event)
{
    // A spontaneous show event comes from the window system, as when a minimized window is
    // restored; only a showing by the program queries the receiver.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Nothing goes out until the radio choices make a full set of options; when they don't, the box is
// shown and the datum is held back too.
void TForm_IOOptions::Button_SetOptionsClick()
{
    IoOptionsChoices c;
    c.format = RadioGroup_Format->itemIndex();
    c.altOut = RadioGroup_AltOut->itemIndex();
    c.altIn = RadioGroup_AltIn->itemIndex();
    c.precision = RadioGroup_Precision->itemIndex();
    c.velocity = RadioGroup_Velocity->itemIndex();
    c.timing = RadioGroup_Timing->itemIndex();
    const std::optional<IoOptions> options = ioOptionsFromChoices(c);
    if (!options) {
        dialogs().message(QLatin1String(ioOptionsIncompleteText), QLatin1String(ioOptionsIncompleteCaption));
        return;
    }
    sendIoOptions(port_, *options);
    // The cast narrows the row index to the 16 bits of the command; the list is far shorter than
    // that range.
    sendDatum(port_, int16_t(comboIndex(ComboBox_Datum)));
}

// Hides the dialog without deleting it, so reports can go on filling it. Options already sent stay
// in force.
void TForm_IOOptions::Button_CloseClick()
{
    reject();
}
