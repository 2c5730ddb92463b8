/*
 * Builds the dialog that chooses a receiver port and starts the link on it. The constructor lists
 * the rows first, noting the index of each special row as it is added, then puts the text fields
 * under their rows and picks the remembered port. Continue turns the chosen row into the link's
 * ChosenPort and calls startLink; the dialog is accepted when that succeeds and otherwise stays
 * open for another choice. Quit and Escape share one handler, which records that the user wants to
 * leave.
 */
#include "app/PortDialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/RememberedSettings.h"
#include "app/ReplaySession.h"
#include "app/Application.h"
#include "app/Startup.h"
#include "link/PortChoice.h"
#include "link/ReceiverLink.h"
#include "net/NetworkAddress.h"
#include "platform/Choices.h"
#include "platform/Dialogs.h"
#include "platform/PortDiscovery.h"
#include "platform/SettingsPlace.h"
#include "session/ReceiverSession.h"

namespace {
// Rows below this index are chosen by number through chooseComPort, the later device rows by their
// device name; the list from portRows has to begin with this many COM rows.
const int comRows = 4;
}

TForm_Comm::TForm_Comm(Application& app, QWidget* parent)
    : QDialog(parent)
    , app_(app)
{
    setObjectName(QStringLiteral("Form_Comm"));
    setWindowTitle(QStringLiteral("Skyvane32"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    RadioGroup_Comm = new RadioGroup(QStringLiteral("Select Serial Port"), this);
    RadioGroup_Comm->setObjectName(QStringLiteral("RadioGroup_Comm"));
    std::vector<std::string> reported;
    for (const QString& location : availablePortLocations())
        reported.push_back(location.toStdString());
    deviceRows_ = portRows(reported);
    QStringList items;
    for (const PortRow& row : deviceRows_)
        items << QString::fromStdString(row.name);
    // The index is taken before the row is appended. With six device rows, 0 to 5, the other
    // device becomes 6, the simulator 7, the network 8 and the replay 9.
    deviceRow_ = static_cast<int>(items.size());
    items << QStringLiteral("Other device:");
    simulatorRow_ = static_cast<int>(items.size());
    items << QStringLiteral("Simulated receiver");
    networkRow_ = static_cast<int>(items.size());
    items << QStringLiteral("Serial server on the network:");
    replayRow_ = static_cast<int>(items.size());
    items << QStringLiteral("Replay a record file...");
    RadioGroup_Comm->setItems(items);
    for (size_t i = 0; i < deviceRows_.size(); ++i)
        RadioGroup_Comm->setNote(static_cast<int>(i), QString::fromStdString(portRowNote(deviceRows_[i])));

    Edit_Device = makeField("Edit_Device", QString::fromStdString(devicePathExamples()), QStringLiteral("Device path"),
                            deviceRow_);
    Edit_Device->setToolTip(QStringLiteral("A serial device the list does not show"));
    Edit_Network = makeField("Edit_Network", QStringLiteral("tcp://HOST:PORT or rfc2217://HOST:PORT"),
                             QStringLiteral("Serial server address"), networkRow_);
    Edit_Network->setToolTip(QStringLiteral("tcp:// passes the receiver's bytes raw; rfc2217:// also sets the "
                                            "server's serial port and sends the break"));
    // Both fields as wide as the wider placeholder needs.
    const int fieldWidth = std::max(Edit_Device->minimumWidth(), Edit_Network->minimumWidth());
    Edit_Device->setMinimumWidth(fieldWidth);
    Edit_Network->setMinimumWidth(fieldWidth);

    // The port last started is offered first.
    offer(rememberedPort());

    Button_Continue = new QPushButton(QStringLiteral("Continue"), this);
    Button_Continue->setObjectName(QStringLiteral("Button_Continue"));
    Button_Continue->setDefault(true);
    connect(Button_Continue, &QPushButton::clicked, this, &TForm_Comm::Button_ContinueClick);
    Button_Quit = new QPushButton(QStringLiteral("&Quit"), this);
    Button_Quit->setObjectName(QStringLiteral("Button_Quit"));
    // Without this, Enter with the focus on Quit would press Quit instead of the default Continue.
    Button_Quit->setAutoDefault(false);
    connect(Button_Quit, &QPushButton::clicked, this, &TForm_Comm::Button_QuitClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button_Continue);
    buttons->addWidget(Button_Quit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup_Comm);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    // Holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLineEdit* TForm_Comm::makeField(const char* name, const QString& placeholder, const QString& spoken, int row)
{
    auto* field = new QLineEdit(RadioGroup_Comm);
    field->setObjectName(QLatin1String(name));
    field->setPlaceholderText(placeholder);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(placeholder) + 24);
    field->setAccessibleName(spoken);
    // Right under its row, as part of the choice.
    RadioGroup_Comm->putUnder(row, field);
    // textEdited comes from the user's editing, not from setText, so offer can fill a field
    // without moving the choice.
    connect(field, &QLineEdit::textEdited, this, [this, row] { RadioGroup_Comm->setItemIndex(row); });
    return field;
}

// Names are tried from the most special to the least: the replay marker, a network address, the
// simulator, a listed device, and last the field for another device. An empty name leaves no row
// chosen, and Continue then does nothing until one is.
void TForm_Comm::offer(const QString& port)
{
    const std::string name = port.toStdString();
    int row = -1;
    if (port.isEmpty())
        row = -1;
    else if (port == QLatin1String(settingsKey::replayPort))
        row = replayRow_;
    else if (isNetworkName(name))
        row = networkRow_;
    else if (isSimulatorName(name))
        row = simulatorRow_;
    else if ((row = portRowOf(deviceRows_, name)) < 0)
        row = deviceRow_; // a pseudo-terminal, a port not there now: typed in for it
    RadioGroup_Comm->setItemIndex(row);
    if (row == networkRow_)
        Edit_Network->setText(port);
    else if (row == deviceRow_)
        Edit_Device->setText(port);
}

// Branches that take input check it before they write to `chosen`, so a cancelled file dialog or a
// mistyped address leaves the earlier choice as it was. Returning without accept() keeps the
// dialog open.
void TForm_Comm::Button_ContinueClick()
{
    const int index = RadioGroup_Comm->itemIndex();
    if (index < 0)
        return;
    ReceiverLink& link = app_.session().link();
    ChosenPort& chosen = link.chosen;
    if (index == replayRow_) {
        const QString file = dialogs().openFileName(QLatin1String(dialogName::replay),
                                                     QStringLiteral("RNBX Files (*.rnb)|*.rnb|All Files (*.*)|*.*"), true);
        if (file.isEmpty())
            return;
        // A file that cannot be replayed has said why; another may be chosen.
        if (!useReplay(link.devices, file, 1.0))
            return;
        // Stored as an absolute path, so it still names the same file if the current directory
        // changes.
        chooseDevice(chosen, QFileInfo(file).absoluteFilePath().toStdString());
    } else if (index == networkRow_) {
        const std::string address = Edit_Network->text().trimmed().toStdString();
        // The parse serves as a check; the trimmed text itself is what gets chosen.
        NetworkAddress parsed;
        std::string error;
        if (!parseNetworkAddress(address, parsed, error)) {
            dialogs().message(QStringLiteral("Type the serial server's address as tcp://HOST:PORT or "
                                             "rfc2217://HOST:PORT."),
                              QStringLiteral("Serial server on the network"), QString::fromStdString(error));
            Edit_Network->setFocus();
            return;
        }
        chooseDevice(chosen, address);
    } else if (index == deviceRow_) {
        const std::string path = Edit_Device->text().trimmed().toStdString();
        if (path.empty()) {
            dialogs().message(QStringLiteral("Type the serial device's path, as %1.")
                                  .arg(QString::fromStdString(devicePathExamples())),
                              QStringLiteral("Other device"));
            Edit_Device->setFocus();
            return;
        }
        chooseDevice(chosen, path);
    } else if (index == simulatorRow_) {
        chooseDevice(chosen, "SIM");
    } else if (index < comRows) {
        chooseComPort(chosen, index);
    } else {
        // A device row past the COM ports. Its row number is also its index in deviceRows_,
        // because those rows were added first and in the same order.
        chooseDevice(chosen, deviceRows_[static_cast<size_t>(index)].device);
    }
    // A port that does not open has said why in its box; another may be
    // chosen, and the program never runs on a port that failed.
    if (!startLink(app_))
        return;
    accept();
}

void TForm_Comm::Button_QuitClick()
{
    // Set before reject(), so quitChosen() is already true when the dialog's event loop returns.
    quitChosen_ = true;
    reject();
}

void TForm_Comm::keyPressEvent(QKeyEvent* event)
{
    // QDialog would merely reject on Escape and leave quitChosen_ false, so the key is taken here
    // first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Button_QuitClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
