// What publish costs with 32 clients, one of them never reading: run under
// callgrind with --toggle-collect='StreamShare::publish*'
// (docs/developer-guide.md, "Measure it"). Not a test.
//
//   bench_stream_share [CALLS] [BYTES]   (default 2000 calls of 128 bytes)
#include <QCoreApplication>
#include <QTcpSocket>
#include <QTest>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "net/StreamShare.h"

// Share and clients live on one thread, so sockets connect, accept and read only while the event
// loop is turned. Once the full set has connected, each round fills a buffer, publishes it and
// turns the loop once. The exit status depends on the total the reading sockets received, not on
// the stalled one.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int calls = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int bytes = argc > 2 ? std::atoi(argv[2]) : 128;
    StreamShare share;
    QString error;
    if (!share.listen(0, false, error)) {
        std::fprintf(stderr, "bench_stream_share: %s\n", qPrintable(error));
        return 1;
    }
    std::vector<std::unique_ptr<QTcpSocket>> readers;
    qint64 received = 0;
    for (int i = 0; i < 31; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        QTcpSocket* raw = s.get();
        QObject::connect(raw, &QTcpSocket::readyRead, [raw, &received] { received += raw->readAll().size(); });
        raw->connectToHost(QHostAddress::LocalHost, share.port());
        readers.push_back(std::move(s));
    }
    const int stalled = ::socket(AF_INET, SOCK_STREAM, 0);
    // Set before connecting, so the small buffer already bounds the window TCP offers.
    int small = 4096;
    ::setsockopt(stalled, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(share.port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(stalled, reinterpret_cast<sockaddr*>(&to), sizeof to);
    // The blocking connect above returns once the system has queued the connection; the share
    // counts it only when events run here.
    if (!QTest::qWaitFor([&] { return share.clientCount() == 32; }, 5000)) {
        std::fprintf(stderr, "bench_stream_share: the clients did not all connect\n");
        return 1;
    }

    std::vector<uint8_t> piece(static_cast<size_t>(bytes));
    for (int i = 0; i < calls; ++i) {
        // Filling happens outside publish, so the callgrind toggle leaves it uncounted.
        for (int k = 0; k < bytes; ++k)
            piece[size_t(k)] = uint8_t(i + k);
        share.publish(piece.data(), bytes);
        QCoreApplication::processEvents();
    }
    // Defaults give 31 * 2000 * 128 = 7,936,000 bytes; 31LL keeps larger runs from overflowing
    // int.
    const bool allArrived = QTest::qWaitFor([&] { return received >= 31LL * calls * bytes; }, 5000);
    std::printf("%d calls of %d bytes to 32 clients (one never reading); %d still connected; readers got %lld of %lld bytes\n",
                calls, bytes, share.clientCount(), received, 31LL * calls * bytes);
    ::close(stalled);
    return allArrived ? 0 : 1;
}
