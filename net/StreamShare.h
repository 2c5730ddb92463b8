#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

// Serves every byte the program receives, unchanged and in order, to any
// number of TCP clients. Read-only: what a client sends is read and thrown
// away. publish() never waits: it hands the bytes to each client's socket,
// and what the system cannot take at once goes into that client's queue;
// once the queue would pass queueLimit the client is dropped.
class StreamShare : public QObject {
    Q_OBJECT
public:
    static constexpr int queueLimit = 256 * 1024;

    explicit StreamShare(QObject* parent = nullptr);
    ~StreamShare() override;

    // Listens on `port` (0: one the system picks) of the loopback address,
    // or of every address when `anyAddress`. False, with the system's reason
    // in `error`, when the port cannot be had.
    bool listen(uint16_t port, bool anyAddress, QString& error);
    // Stops listening and drops every client.
    void close();
    bool isListening() const;
    uint16_t port() const;
    QHostAddress address() const;
    int clientCount() const;

    // Bytes just received, for every client. Allocates nothing while no
    // client is dropped.
    void publish(const uint8_t* bytes, int count);

signals:
    void clientsChanged(int count);
    // One line for the log: a client came, went or was dropped.
    void notice(const QString& line);

private:
    struct Client;

    void accept(QTcpSocket* socket);
    void drain(Client& client);
    void discardInput(Client& client);
    void drop(Client& client, const QString& why);
    void sweep();

    QTcpServer* listener_ = nullptr;
    std::vector<std::unique_ptr<Client>> clients_; // dropped ones until swept
};
