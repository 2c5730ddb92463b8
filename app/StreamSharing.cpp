/*
 * Connects the session's stream share to the user: failures go to a box, notices to standard error
 * and the client count to the main window. The share itself belongs to the session, so
 * showClients() fetches it anew each time.
 */
#include "app/StreamSharing.h"

#include <QHostAddress>

#include <cstdio>

#include "app/MainWindow.h"
#include "app/RememberedSettings.h"
#include "net/StreamShare.h"
#include "platform/Dialogs.h"
#include "platform/Panel.h"
#include "session/ReceiverSession.h"

namespace {

// Without a share, `clients` is ignored and the count text is empty.
void showClients(TForm_Main& form, int clients)
{
    const StreamShare* share = form.session().streamShare();
    form.showShareClients(share ? sharedClientsText(clients) : QString(),
                          share ? QStringLiteral("Stream shared at %1").arg(shareWhereText(*share))
                                : QStringLiteral("Stream not shared"));
}

} // namespace

bool startSharing(TForm_Main& form, uint16_t port, bool anyAddress)
{
    ReceiverSession& session = form.session();
    QString error;
    if (!session.startSharing(port, anyAddress, error)) {
        // Shows what the session holds after the failed attempt, be it a share or none.
        showClients(form, 0);
        dialogs().message(QStringLiteral("Could not share the stream on port %1.").arg(port),
                          QStringLiteral("Share Stream"), error);
        return false;
    }
    StreamShare* share = session.streamShare();
    // The log is standard error, as for the program's other notices.
    QObject::connect(share, &StreamShare::notice,
                     [](const QString& line) { std::fprintf(stderr, "skyvane32: %s\n", qPrintable(line)); });
    // With `form` as context, the connection ends when either the share or the window is
    // destroyed, so the captured reference stays valid.
    QObject::connect(share, &StreamShare::clientsChanged, &form, [&form](int clients) { showClients(form, clients); });
    // Port 0 is not stored, since ShareWindow reads 0 as no port remembered.
    if (port != 0)
        rememberSharePort(port);
    showClients(form, 0);
    return true;
}

void stopSharing(TForm_Main& form)
{
    // Stop first: showClients() asks the session whether a share is left.
    form.session().stopSharing();
    showClients(form, 0);
}

QString sharedClientsText(int clients)
{
    // Zero takes the plural: "Shared: 0 clients".
    return clients == 1 ? QStringLiteral("Shared: 1 client") : QStringLiteral("Shared: %1 clients").arg(clients);
}

QString shareWhereText(const StreamShare& s)
{
    if (s.address() == QHostAddress(QHostAddress::LocalHost))
        return QStringLiteral("127.0.0.1:%1").arg(s.port());
    return QStringLiteral("port %1 of every address of this computer").arg(s.port());
}
