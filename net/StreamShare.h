#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QTcpServer;

// Serves every byte the program receives, unchanged and in order, to at most
// clientLimit TCP clients. Read-only: what a client sends is read and thrown
// away, and a client that ends its sending still gets the stream until its
// connection fails. publish() never waits: it hands the bytes to each
// client's socket, and keeps the stream's last queueLimit bytes once, for
// every client the system could not take them for at once; a client that
// falls further behind than that is dropped.
class StreamShare : public QObject {
    Q_OBJECT
public:
    static constexpr int queueLimit = 256 * 1024;
    static constexpr int clientLimit = 64;

    explicit StreamShare(QObject* parent = nullptr);
    ~StreamShare() override;

    // Listens on `port` (0: one the system picks) of the loopback address,
    // or of every address when `anyAddress`. False, with the system's reason
    // in `error`, when the port cannot be had.
    bool listen(uint16_t port, bool anyAddress, QString& error);
    // Stops listening and closes every client's connection.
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
    // One line for the log: a client came, went, was dropped or refused.
    void notice(const QString& line);

private:
    struct Client;
    class Listener;

    void accept(qintptr descriptor);
    void drain(Client& client);
    void discardInput(Client& client);
    void drop(Client& client, const QString& why);
    void sweep();

    QTcpServer* listener_ = nullptr;
    std::vector<std::unique_ptr<Client>> clients_; // dropped ones until swept
    // The stream's last queueLimit bytes: byte n of the stream at n % queueLimit.
    std::unique_ptr<uint8_t[]> ring_;
    uint64_t published_ = 0; // bytes of the stream so far
    // Bytes from clients are read into this and forgotten.
    uint8_t discarded_[4096];
};
