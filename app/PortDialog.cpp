#include "app/PortDialog.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/RememberedSettings.h"
#include "app/ReplaySession.h"
#include "app/Startup.h"
#include "link/PortChoice.h"
#include "net/NetworkAddress.h"
#include "platform/Choices.h"
#include "platform/Dialogs.h"
#include "platform/PortDiscovery.h"
#include "platform/SettingsPlace.h"

TForm_Comm* Form_Comm = nullptr;

namespace {
const int comRows = 4;
}

TForm_Comm::TForm_Comm(const QStringList& arguments, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Comm"));
    setWindowTitle(QStringLiteral("Skyvane32"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    RadioGroup_Comm = new RadioGroup(QStringLiteral("Select Serial Port"), this);
    QStringList items{QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4")};
    for (const QString& location : availablePortLocations()) {
        // On Windows the system's COM1 to COM4 are the rows above already.
        const QString shown = QString::fromStdString(portDisplayName(location.toStdString()));
        if (items.contains(shown))
            continue;
        items << shown;
        extraDevices_.push_back(location);
    }
    items << QStringLiteral("Simulated receiver");
    extraDevices_.push_back(QStringLiteral("SIM"));
    networkRow_ = static_cast<int>(items.size());
    items << QStringLiteral("Serial server on the network:");
    replayRow_ = static_cast<int>(items.size());
    items << QStringLiteral("Replay a record file...");
    RadioGroup_Comm->setItems(items);

    Edit_Network = new QLineEdit(RadioGroup_Comm);
    Edit_Network->setObjectName(QStringLiteral("Edit_Network"));
    const QString placeholder = QStringLiteral("tcp://HOST:PORT or rfc2217://HOST:PORT");
    Edit_Network->setPlaceholderText(placeholder);
    Edit_Network->setMinimumWidth(Edit_Network->fontMetrics().horizontalAdvance(placeholder) + 24);
    // Right under its row, as part of the choice.
    if (auto* rows = qobject_cast<QVBoxLayout*>(RadioGroup_Comm->layout()))
        rows->insertWidget(networkRow_ + 1, Edit_Network);
    Edit_Network->setAccessibleName(QStringLiteral("Serial server address"));
    Edit_Network->setToolTip(QStringLiteral("tcp:// passes the receiver's bytes raw; rfc2217:// also sets the "
                                            "server's serial port and sends the break"));
    connect(Edit_Network, &QLineEdit::textEdited, this, [this] { RadioGroup_Comm->setItemIndex(networkRow_); });

    // The port last started is offered first.
    const QString remembered = rememberedPort();
    RadioGroup_Comm->setItemIndex(rowOf(remembered));
    if (isNetworkName(remembered.toStdString()))
        Edit_Network->setText(remembered);

    Button_Continue = new QPushButton(QStringLiteral("Continue"), this);
    connect(Button_Continue, &QPushButton::clicked, this, &TForm_Comm::Button_ContinueClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup_Comm);
    layout->addWidget(Button_Continue, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    FormCreate(arguments);
}

void TForm_Comm::FormCreate(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return;
    choosePortFromArgument(arguments.first().toStdString());
    startLink();
}

int TForm_Comm::rowOf(const QString& port) const
{
    if (port.isEmpty())
        return -1;
    if (port == QLatin1String(settingsKey::replayPort))
        return replayRow_;
    if (isNetworkName(port.toStdString()))
        return networkRow_;
    const QStringList items = RadioGroup_Comm->items();
    for (int row = 0; row < comRows; ++row)
        if (items[row] == port)
            return row;
    for (size_t i = 0; i < extraDevices_.size(); ++i) {
        const QString& location = extraDevices_[i];
        if (location == port || QString::fromStdString(portDisplayName(location.toStdString())) == port)
            return comRows + static_cast<int>(i);
    }
    return -1;
}

void TForm_Comm::Button_ContinueClick()
{
    const int index = RadioGroup_Comm->itemIndex();
    if (index < 0)
        return;
    if (index == replayRow_) {
        const QString file = dialogs().openFileName(QLatin1String(dialogName::replay),
                                                     QStringLiteral("RNBX Files (*.rnb)|*.rnb|All Files (*.*)|*.*"), true);
        if (file.isEmpty())
            return;
        // A file that cannot be replayed has said why; another may be chosen.
        if (!useReplay(file, 1.0))
            return;
        chooseDevice(QFileInfo(file).absoluteFilePath().toStdString());
    } else if (index == networkRow_) {
        const std::string address = Edit_Network->text().trimmed().toStdString();
        NetworkAddress parsed;
        std::string error;
        if (!parseNetworkAddress(address, parsed, error)) {
            dialogs().message(QStringLiteral("Type the serial server's address as tcp://HOST:PORT or "
                                             "rfc2217://HOST:PORT."),
                              QStringLiteral("Serial server on the network"), QString::fromStdString(error));
            Edit_Network->setFocus();
            return;
        }
        chooseDevice(address);
    } else if (index < comRows) {
        chooseComPort(index);
    } else {
        chooseDevice(extraDevices_[static_cast<size_t>(index - comRows)].toStdString());
    }
    startLink();
    accept();
}
