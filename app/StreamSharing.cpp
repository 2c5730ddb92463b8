#include "app/StreamSharing.h"

#include <QHostAddress>

#include <cstdio>
#include <memory>

#include "app/MainWindow.h"
#include "app/RememberedSettings.h"
#include "net/StreamShare.h"
#include "platform/Dialogs.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"

namespace {

std::unique_ptr<StreamShare> share;

void publishReceived(const uint8_t* bytes, int count)
{
    share->publish(bytes, count);
}

void showClients(int clients)
{
    if (!Form_Main)
        return;
    Form_Main->Panel_Share->setCaption(share ? sharedClientsText(clients) : QString());
    Form_Main->Panel_Share->setHint(share ? QStringLiteral("Stream shared at %1").arg(shareWhereText(*share))
                                          : QStringLiteral("Stream not shared"),
                                    false);
}

} // namespace

bool startSharing(uint16_t port, bool anyAddress)
{
    stopSharing();
    auto s = std::make_unique<StreamShare>();
    QString error;
    if (!s->listen(port, anyAddress, error)) {
        dialogs().message(QStringLiteral("Could not share the stream on port %1.").arg(port),
                          QStringLiteral("Share Stream"), error);
        return false;
    }
    // The log is standard error, as for the program's other notices.
    QObject::connect(s.get(), &StreamShare::notice,
                     [](const QString& line) { std::fprintf(stderr, "skyvane32: %s\n", qPrintable(line)); });
    QObject::connect(s.get(), &StreamShare::clientsChanged, showClients);
    share = std::move(s);
    if (Form_Main)
        Form_Main->port().receiveTap = publishReceived;
    if (port != 0)
        rememberSharePort(port);
    showClients(0);
    return true;
}

void stopSharing()
{
    // Only the share sets the tap.
    if (Form_Main)
        Form_Main->port().receiveTap = nullptr;
    share.reset();
    showClients(0);
}

StreamShare* streamShare()
{
    return share.get();
}

QString sharedClientsText(int clients)
{
    return clients == 1 ? QStringLiteral("Shared: 1 client") : QStringLiteral("Shared: %1 clients").arg(clients);
}

QString shareWhereText(const StreamShare& s)
{
    if (s.address() == QHostAddress(QHostAddress::LocalHost))
        return QStringLiteral("127.0.0.1:%1").arg(s.port());
    return QStringLiteral("port %1 of every address of this computer").arg(s.port());
}
