#include "net/StreamShare.h"

#include <QSocketNotifier>
#include <QTcpServer>

#include <algorithm>
#include <cstring>

#include "net/SocketSend.h"

// The bytes go out on the descriptor directly, and what the client sends is
// read there too: a QTcpSocket would close at the client's end of sending.
struct StreamShare::Client {
    qintptr descriptor = -1;
    QSocketNotifier* readable = nullptr; // off once the client ends its sending
    QSocketNotifier* writable = nullptr; // on while it is behind
    QString name;                        // "127.0.0.1:40312"
    uint64_t sent = 0;                   // of the stream, counted as published_
    bool gone = false;
};

// Hands each connection over as it comes, before any Qt socket is made of it.
class StreamShare::Listener : public QTcpServer {
public:
    explicit Listener(StreamShare& share) : QTcpServer(&share), share_(share) {}

protected:
    void incomingConnection(qintptr descriptor) override { share_.accept(descriptor); }

private:
    StreamShare& share_;
};

namespace {
// The receiver's stream is a few kilobytes a second; this holds many seconds.
constexpr int systemSendBuffer = 64 * 1024;
// Reads for one client at a time, so one that floods cannot hold up the rest.
constexpr int readsAtOnce = 16;

QString nameOf(qintptr descriptor)
{
    PeerAddress peer;
    if (!peerAddress(descriptor, peer))
        return QStringLiteral("a client");
    QHostAddress address;
    if (peer.ipv6)
        address.setAddress(peer.bytes);
    else
        address.setAddress(quint32(peer.bytes[0]) << 24 | quint32(peer.bytes[1]) << 16 | quint32(peer.bytes[2]) << 8
                           | peer.bytes[3]);
    return address.toString() + QLatin1Char(':') + QString::number(peer.port);
}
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
    listener_ = new Listener(*this);
    if (!listener_->listen(anyAddress ? QHostAddress::Any : QHostAddress::LocalHost, port)) {
        error = listener_->errorString();
        delete listener_;
        listener_ = nullptr;
        return false;
    }
    // Once for the share's life, whatever the number of clients.
    ring_ = std::make_unique_for_overwrite<uint8_t[]>(queueLimit);
    return true;
}

void StreamShare::close()
{
    delete listener_;
    listener_ = nullptr;
    const bool hadClients = clientCount() > 0;
    for (auto& c : clients_) {
        // A dropped client's connection is closed already.
        if (c->gone)
            continue;
        delete c->readable;
        delete c->writable;
        closeSocket(c->descriptor, false);
    }
    clients_.clear();
    ring_.reset();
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

void StreamShare::accept(qintptr descriptor)
{
    const QString name = nameOf(descriptor);
    if (clientCount() >= clientLimit) {
        closeSocket(descriptor, false);
        emit notice(QStringLiteral("share: %1 refused: already %2 clients").arg(name).arg(clientLimit));
        return;
    }
    // The system's own buffer stays small and fixed, so what a slow client
    // holds up is mostly the ring here, which has a limit.
    prepareToSend(descriptor, systemSendBuffer);
    auto client = std::make_unique<Client>();
    Client* c = client.get();
    c->descriptor = descriptor;
    c->name = name;
    c->sent = published_;
    c->readable = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    c->writable = new QSocketNotifier(descriptor, QSocketNotifier::Write, this);
    c->writable->setEnabled(false);
    connect(c->readable, &QSocketNotifier::activated, this, [this, c] { discardInput(*c); });
    connect(c->writable, &QSocketNotifier::activated, this, [this, c] { drain(*c); });
    clients_.push_back(std::move(client));
    emit notice(QStringLiteral("share: %1 connected").arg(c->name));
    emit clientsChanged(clientCount());
}

void StreamShare::publish(const uint8_t* bytes, int count)
{
    if (!ring_)
        return;
    // The ring holds no more than queueLimit at a time.
    while (count > queueLimit) {
        publish(bytes, queueLimit);
        bytes += queueLimit;
        count -= queueLimit;
    }
    if (count <= 0)
        return;
    const int at = int(published_ % queueLimit);
    const int first = std::min(count, queueLimit - at);
    std::memcpy(ring_.get() + at, bytes, size_t(first));
    std::memcpy(ring_.get(), bytes + first, size_t(count - first));
    const uint64_t before = published_;
    published_ += count;
    for (auto& client : clients_) {
        Client& c = *client;
        if (c.gone)
            continue;
        const uint64_t behind = published_ - c.sent;
        if (behind > uint64_t(queueLimit)) {
            // The ring no longer holds what it needs next. Behind it too is
            // what the system holds for it.
            const uint64_t all = behind + uint64_t(unsentBytes(c.descriptor));
            drop(c, QStringLiteral("it fell %1 KiB behind").arg(all / 1024));
            continue;
        }
        if (c.sent != before)
            continue; // its notifier goes on from the ring
        const int sent = sendWithoutWaiting(c.descriptor, bytes, count);
        if (sent < 0) {
            drop(c, QString());
            continue;
        }
        c.sent += uint64_t(sent);
        if (sent < count)
            c.writable->setEnabled(true);
    }
}

void StreamShare::drain(Client& c)
{
    while (c.sent < published_) {
        const int at = int(c.sent % queueLimit);
        const int piece = int(std::min<uint64_t>(published_ - c.sent, uint64_t(queueLimit - at)));
        const int sent = sendWithoutWaiting(c.descriptor, ring_.get() + at, piece);
        if (sent < 0) {
            drop(c, QString());
            return;
        }
        c.sent += uint64_t(sent);
        if (sent < piece)
            return;
    }
    c.writable->setEnabled(false);
}

void StreamShare::discardInput(Client& c)
{
    for (int i = 0; i < readsAtOnce; ++i) {
        const int n = receiveWithoutWaiting(c.descriptor, discarded_, sizeof discarded_);
        if (n > 0)
            continue;
        if (n == 0)
            return;
        if (n == peerEndedSending) {
            // It may still read: it stays until a send to it fails.
            c.readable->setEnabled(false);
            return;
        }
        drop(c, QString());
        return;
    }
}

void StreamShare::drop(Client& c, const QString& why)
{
    if (c.gone)
        return;
    c.gone = true;
    // Notifiers may be in their own signal here: they go once back in the
    // event loop, off from now on, before their descriptor closes.
    c.readable->setEnabled(false);
    c.writable->setEnabled(false);
    c.readable->deleteLater();
    c.writable->deleteLater();
    // A dropped client's bytes in the system are of no use to anyone.
    closeSocket(c.descriptor, !why.isEmpty());
    emit notice(why.isEmpty() ? QStringLiteral("share: %1 left").arg(c.name)
                              : QStringLiteral("share: %1 dropped: %2").arg(c.name, why));
    emit clientsChanged(clientCount());
    // Taken out of the list once back in the event loop: this may run inside
    // publish's loop over the clients or inside a notifier's signal.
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
