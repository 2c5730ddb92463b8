#include "net/StreamShare.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <cstring>

#include "net/SocketSend.h"

// The socket reads (and throws away) and tells when the client leaves; the
// bytes go out on its descriptor directly.
struct StreamShare::Client {
    QTcpSocket* socket = nullptr;
    qintptr descriptor = -1;
    QSocketNotifier* writable = nullptr; // on while the ring holds bytes
    QString name;                        // "127.0.0.1:40312"
    // What the system could not take yet, oldest first, in a ring of
    // queueLimit bytes taken once when the client comes.
    std::unique_ptr<uint8_t[]> ring;
    int head = 0;
    int held = 0;
    bool gone = false;

    void append(const uint8_t* bytes, int count)
    {
        const int tail = (head + held) % queueLimit;
        const int first = std::min(count, queueLimit - tail);
        std::memcpy(ring.get() + tail, bytes, size_t(first));
        std::memcpy(ring.get(), bytes + first, size_t(count - first));
        held += count;
    }
};

namespace {
// The receiver's stream is a few kilobytes a second; this holds many seconds.
constexpr int systemSendBuffer = 64 * 1024;
// Bytes from clients are read into this and forgotten.
uint8_t discarded[4096];
} // namespace

StreamShare::StreamShare(QObject* parent) : QObject(parent) {}

StreamShare::~StreamShare()
{
    // Those told of the clients may be gone already.
    blockSignals(true);
    close();
}

bool StreamShare::listen(uint16_t port, bool anyAddress, QString& error)
{
    close();
    listener_ = new QTcpServer(this);
    connect(listener_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = listener_->nextPendingConnection())
            accept(socket);
    });
    if (!listener_->listen(anyAddress ? QHostAddress::Any : QHostAddress::LocalHost, port)) {
        error = listener_->errorString();
        delete listener_;
        listener_ = nullptr;
        return false;
    }
    return true;
}

void StreamShare::close()
{
    delete listener_;
    listener_ = nullptr;
    const bool hadClients = clientCount() > 0;
    for (auto& c : clients_) {
        // A dropped client's socket is already on its way out.
        if (c->gone)
            continue;
        c->writable->setEnabled(false);
        c->socket->disconnect(this);
        c->socket->abort();
        c->socket->deleteLater();
    }
    clients_.clear();
    if (hadClients)
        emit clientsChanged(0);
}

bool StreamShare::isListening() const
{
    return listener_ && listener_->isListening();
}

uint16_t StreamShare::port() const
{
    return listener_ ? listener_->serverPort() : 0;
}

QHostAddress StreamShare::address() const
{
    return listener_ ? listener_->serverAddress() : QHostAddress();
}

void StreamShare::accept(QTcpSocket* socket)
{
    // Owned here, so it lives exactly as long as its client, whatever
    // becomes of the listener.
    socket->setParent(this);
    const qintptr descriptor = socket->socketDescriptor();
    prepareToSend(descriptor);
    // The system's own buffer stays small and fixed, so what a slow client
    // holds up is mostly its queue here, which has a limit.
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, systemSendBuffer);
    auto client = std::make_unique<Client>();
    client->socket = socket;
    client->descriptor = descriptor;
    client->writable = new QSocketNotifier(descriptor, QSocketNotifier::Write, socket);
    client->writable->setEnabled(false);
    client->name = socket->peerAddress().toString() + QLatin1Char(':') + QString::number(socket->peerPort());
    client->ring = std::make_unique_for_overwrite<uint8_t[]>(queueLimit);
    Client* c = client.get();
    connect(socket, &QTcpSocket::readyRead, this, [this, c] { discardInput(*c); });
    connect(c->writable, &QSocketNotifier::activated, this, [this, c] { drain(*c); });
    connect(socket, &QTcpSocket::disconnected, this, [this, c] { drop(*c, QString()); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, c](QAbstractSocket::SocketError e) {
        drop(*c, e == QAbstractSocket::RemoteHostClosedError ? QString() : c->socket->errorString());
    });
    clients_.push_back(std::move(client));
    emit notice(QStringLiteral("share: %1 connected").arg(c->name));
    emit clientsChanged(clientCount());
}

void StreamShare::publish(const uint8_t* bytes, int count)
{
    if (count <= 0)
        return;
    for (auto& client : clients_) {
        Client& c = *client;
        if (c.gone)
            continue;
        const uint8_t* rest = bytes;
        int left = count;
        if (c.held == 0) {
            const int sent = sendWithoutWaiting(c.descriptor, bytes, count);
            if (sent < 0) {
                drop(c, QString());
                continue;
            }
            if (sent == count)
                continue;
            rest += sent;
            left -= sent;
            c.writable->setEnabled(true);
        }
        if (c.held + left > queueLimit) {
            drop(c, QStringLiteral("it fell %1 KiB behind").arg(queueLimit / 1024));
            continue;
        }
        c.append(rest, left);
    }
}

void StreamShare::drain(Client& c)
{
    while (c.held > 0) {
        const int piece = std::min(c.held, queueLimit - c.head);
        const int sent = sendWithoutWaiting(c.descriptor, c.ring.get() + c.head, piece);
        if (sent < 0) {
            drop(c, QString());
            return;
        }
        c.head = (c.head + sent) % queueLimit;
        c.held -= sent;
        if (sent < piece)
            return;
    }
    c.head = 0;
    c.writable->setEnabled(false);
}

void StreamShare::discardInput(Client& c)
{
    while (!c.gone && c.socket->read(reinterpret_cast<char*>(discarded), sizeof discarded) > 0) {
    }
}

void StreamShare::drop(Client& c, const QString& why)
{
    if (c.gone)
        return;
    c.gone = true;
    c.writable->setEnabled(false);
    c.socket->disconnect(this);
    c.socket->abort();
    c.socket->deleteLater();
    emit notice(why.isEmpty() ? QStringLiteral("share: %1 left").arg(c.name)
                              : QStringLiteral("share: %1 dropped: %2").arg(c.name, why));
    emit clientsChanged(clientCount());
    // Taken out of the list once back in the event loop: this may run inside
    // publish's loop over the clients or inside the socket's own signal.
    QMetaObject::invokeMethod(this, &StreamShare::sweep, Qt::QueuedConnection);
}

void StreamShare::sweep()
{
    std::erase_if(clients_, [](const std::unique_ptr<Client>& c) { return c->gone; });
}

int StreamShare::clientCount() const
{
    return int(std::count_if(clients_.begin(), clients_.end(), [](const auto& c) { return !c->gone; }));
}
