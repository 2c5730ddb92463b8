// The stream share with real loopback clients in the test's own event loop.
#include <gtest/gtest.h>

#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <memory>
#include <random>
#include <vector>

#include "net/StreamShare.h"

namespace {

// A client that reads everything the share sends.
struct Reader {
    QTcpSocket socket;
    QByteArray got;
    uint16_t localPort = 0; // kept once connected, for a connection that is closed

    Reader(uint16_t port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { got += socket.readAll(); });
        QObject::connect(&socket, &QTcpSocket::connected, [this] { localPort = socket.localPort(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
};

// A client that connects and never reads, with a small receive buffer so
// the system holds little for it.
struct StalledClient {
    static constexpr int receiveBuffer = 4096;
    int fd = -1;
    uint16_t localPort = 0;

    explicit StalledClient(uint16_t port, int buffer = receiveBuffer)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (buffer > 0)
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
            sockaddr_in me{};
            socklen_t size = sizeof me;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&me), &size);
            localPort = ntohs(me.sin_port);
        }
    }
    ~StalledClient() { ::close(fd); }
};

// A client that sends `first`, then ends its sending as `socat ... </dev/null`
// does, and reads on.
struct HalfClosedClient : StalledClient {
    QByteArray got;

    HalfClosedClient(uint16_t port, const QByteArray& first) : StalledClient(port, 0)
    {
        if (!first.isEmpty()) {
            EXPECT_EQ(::send(fd, first.constData(), size_t(first.size()), 0), first.size());
        }
        ::shutdown(fd, SHUT_WR);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }

    void read()
    {
        char buffer[65536];
        ssize_t n;
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            got.append(buffer, n);
    }
};

// Bytes the heap holds for the program just now, where the C library tells.
long long heapInUse()
{
#ifdef __GLIBC__
    const struct mallinfo2 m = mallinfo2();
    return (long long)(m.uordblks + m.hblkhd);
#else
    return -1;
#endif
}

QByteArray randomStream(int size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(random());
    return bytes;
}

class Share : public testing::Test {
protected:
    QStringList notices;
    std::vector<int> counts;
    StreamShare share;

    void SetUp() override
    {
        QObject::connect(&share, &StreamShare::notice, [this](const QString& line) { notices << line; });
        QObject::connect(&share, &StreamShare::clientsChanged, [this](int n) { counts.push_back(n); });
        QString error;
        ASSERT_TRUE(share.listen(0, false, error)) << error.toStdString();
    }

    // The stream in pieces of 1 to `most` bytes, letting the event loop run
    // between them as the program's polling tick does.
    void publishInPieces(const QByteArray& stream, int most, const std::function<void(qsizetype)>& after = {})
    {
        std::mt19937 random(7);
        for (qsizetype at = 0; at < stream.size();) {
            const int n = int(std::min<qsizetype>(std::uniform_int_distribution<int>(1, most)(random),
                                                  stream.size() - at));
            share.publish(reinterpret_cast<const uint8_t*>(stream.constData() + at), n);
            at += n;
            QCoreApplication::processEvents();
            if (after)
                after(at);
        }
    }
};

TEST_F(Share, EveryClientGetsTheStreamUnchangedAndInOrder)
{
    std::vector<std::unique_ptr<Reader>> readers;
    for (int i = 0; i < 3; ++i)
        readers.push_back(std::make_unique<Reader>(share.port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.clientCount() == 3; }, 5000));
    const QByteArray stream = randomStream(1 << 20, 1);
    publishInPieces(stream, 8192);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(readers.begin(), readers.end(), [&](auto& r) { return r->got.size() >= stream.size(); });
        },
        10000));
    for (auto& r : readers)
        EXPECT_TRUE(r->got == stream);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}

// One client never reads: once what waits for it would pass 256 KiB it is
// dropped, named in the log, while 31 others get every byte. Everything runs
// on this one thread, so a publish that waited for the stalled client would
// never return.
TEST_F(Share, AStalledClientIsDroppedAtItsLimitWhileTheOthersGetEverything)
{
    std::vector<std::unique_ptr<Reader>> readers;
    for (int i = 0; i < 31; ++i)
        readers.push_back(std::make_unique<Reader>(share.port()));
    StalledClient stalled(share.port());
    ASSERT_NE(stalled.localPort, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.clientCount() == 32; }, 5000));

    const QByteArray stream = randomStream(2 << 20, 2);
    qsizetype publishedAtDrop = -1;
    publishInPieces(stream, 8192, [&](qsizetype at) {
        if (publishedAtDrop < 0 && share.clientCount() < 32)
            publishedAtDrop = at;
    });
    ASSERT_GT(publishedAtDrop, 0) << "the stalled client was never dropped";
    // Not before its queue is full, and not long after: the system's own
    // buffers for it hold little.
    EXPECT_GT(publishedAtDrop, StreamShare::queueLimit);
    EXPECT_LT(publishedAtDrop, StreamShare::queueLimit + 1024 * 1024);
    // The line says how far it really fell behind: everything published to
    // it but what its own small receive buffer took.
    const QString stalledName = QStringLiteral("127.0.0.1:%1").arg(stalled.localPort);
    const QStringList dropped = notices.filter(QStringLiteral("dropped"));
    ASSERT_EQ(dropped.size(), 1) << dropped.join(QLatin1Char('\n')).toStdString();
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("^share: (\\S+) dropped: it fell (\\d+) KiB behind$")).match(dropped[0]);
    ASSERT_TRUE(said.hasMatch()) << dropped[0].toStdString();
    EXPECT_EQ(said.captured(1), stalledName);
    const qsizetype kib = said.captured(2).toLongLong();
    EXPECT_LE(kib, publishedAtDrop / 1024);
    EXPECT_GE(kib, (publishedAtDrop - 4 * StalledClient::receiveBuffer) / 1024);

    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(readers.begin(), readers.end(), [&](auto& r) { return r->got.size() >= stream.size(); });
        },
        20000));
    for (auto& r : readers)
        EXPECT_TRUE(r->got == stream);
    EXPECT_EQ(share.clientCount(), 31);
    EXPECT_EQ(counts.back(), 31);
}

// Read-only: what a client sends goes nowhere, and the client stays.
TEST_F(Share, BytesFromClientsAreReadAndThrownAway)
{
    Reader talker(share.port());
    Reader listener(share.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.clientCount() == 2; }, 5000));
    const QByteArray chatter = randomStream(1 << 20, 3);
    const QByteArray stream = randomStream(256 << 10, 4);
    talker.socket.write(chatter);
    publishInPieces(stream, 4096);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return talker.socket.bytesToWrite() == 0 && talker.got.size() >= stream.size()
                && listener.got.size() >= stream.size();
        },
        10000));
    QTest::qWait(100);
    EXPECT_TRUE(talker.got == stream);
    EXPECT_TRUE(listener.got == stream);
    EXPECT_EQ(share.clientCount(), 2);
}

// A client that has gone looks like one that only ended its sending until
// the stream next goes to it.
TEST_F(Share, ALeavingClientIsNoticed)
{
    auto reader = std::make_unique<Reader>(share.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.clientCount() == 1; }, 5000));
    const QString name = QStringLiteral("127.0.0.1:%1").arg(reader->socket.localPort());
    reader.reset();
    const uint8_t byte = 1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            share.publish(&byte, 1);
            return share.clientCount() == 0;
        },
        5000));
    share.publish(&byte, 1);
    EXPECT_EQ(notices, (QStringList{QStringLiteral("share: %1 connected").arg(name),
                                    QStringLiteral("share: %1 left").arg(name)}));
    EXPECT_EQ(counts, (std::vector<int>{1, 0}));
}

// A client's end of sending is not its leaving: one that shuts down its
// side at once, or after talking, reads the whole stream like any other.
TEST_F(Share, AClientThatEndsItsSendingStillGetsTheStream)
{
    HalfClosedClient silent(share.port(), {});
    HalfClosedClient talker(share.port(), randomStream(32 << 10, 5));
    Reader reader(share.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.clientCount() == 3; }, 5000));
    // Time for the share to read their ends of sending.
    QTest::qWait(100);
    const QByteArray stream = randomStream(1 << 20, 6);
    publishInPieces(stream, 8192, [&](qsizetype) {
        silent.read();
        talker.read();
    });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            silent.read();
            talker.read();
            return silent.got.size() >= stream.size() && talker.got.size() >= stream.size()
                && reader.got.size() >= stream.size();
        },
        10000));
    EXPECT_TRUE(silent.got == stream);
    EXPECT_TRUE(talker.got == stream);
    EXPECT_TRUE(reader.got == stream);
    EXPECT_EQ(share.clientCount(), 3);
    EXPECT_TRUE(notices.filter(QStringLiteral("left")).isEmpty()) << notices.join(QLatin1Char('\n')).toStdString();
}

// Beyond clientLimit a client is refused as it comes, named in the log; a
// place that comes free is taken again.
TEST_F(Share, NoMoreClientsThanTheLimitAreServed)
{
    std::vector<std::unique_ptr<Reader>> readers;
    for (int i = 0; i < StreamShare::clientLimit; ++i)
        readers.push_back(std::make_unique<Reader>(share.port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.clientCount() == StreamShare::clientLimit; }, 5000));
    Reader refused1(share.port());
    Reader refused2(share.port());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return refused1.socket.state() == QAbstractSocket::UnconnectedState
                && refused2.socket.state() == QAbstractSocket::UnconnectedState;
        },
        5000));
    EXPECT_EQ(share.clientCount(), StreamShare::clientLimit);
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), StreamShare::clientLimit);
    const QString refusal = QStringLiteral("share: 127.0.0.1:%1 refused: already 64 clients");
    EXPECT_EQ(notices.filter(QStringLiteral("refused")).join(QLatin1Char('\n')).toStdString(),
              (QStringList{refusal.arg(refused1.localPort), refusal.arg(refused2.localPort)}).join(QLatin1Char('\n')).toStdString());

    readers.pop_back();
    const uint8_t byte = 1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            share.publish(&byte, 1);
            return share.clientCount() == StreamShare::clientLimit - 1;
        },
        5000));
    Reader late(share.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.clientCount() == StreamShare::clientLimit; }, 5000));
    const QByteArray stream = randomStream(64 << 10, 7);
    publishInPieces(stream, 4096);
    ASSERT_TRUE(QTest::qWaitFor([&] { return late.got.size() >= stream.size(); }, 5000));
    EXPECT_TRUE(late.got == stream);
}

// What waits for clients that do not read is held once for all of them, not
// once for each: with every place taken by a client that never reads, the
// heap grows by little more than one queue until they are dropped, and
// gives that back once they are.
TEST_F(Share, StalledClientsHoldTheStreamOnceBetweenThem)
{
    if (heapInUse() < 0)
        GTEST_SKIP() << "the C library does not tell what its heap holds";
    const QByteArray stream = randomStream(2 << 20, 8);
    const long long before = heapInUse();
    std::vector<std::unique_ptr<StalledClient>> stalled;
    for (int i = 0; i < StreamShare::clientLimit; ++i) {
        stalled.push_back(std::make_unique<StalledClient>(share.port()));
        // Taken as they come, so the system's queue of connections never fills.
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.clientCount() == StreamShare::clientLimit; }, 5000));
    long long most = heapInUse();
    publishInPieces(stream, 8192, [&](qsizetype) { most = std::max(most, heapInUse()); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.clientCount() == 0; }, 5000));
    EXPECT_EQ(notices.filter(QStringLiteral("dropped")).size(), StreamShare::clientLimit);
    EXPECT_LT(most - before, 2LL * StreamShare::queueLimit) << "at most " << most - before << " bytes more";
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LT(heapInUse() - before, StreamShare::queueLimit / 4) << "after the drops";
}

// By default only this machine can read the stream: the share listens on
// 127.0.0.1, and a connection to one of the machine's other addresses is
// refused; with any address it is taken.
TEST(ShareAddress, LoopbackUnlessAnyAddressIsAsked)
{
    QHostAddress outside;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            outside = a;
    for (const bool any : {false, true}) {
        SCOPED_TRACE(any ? "any address" : "loopback");
        StreamShare share;
        QString error;
        ASSERT_TRUE(share.listen(0, any, error)) << error.toStdString();
        EXPECT_EQ(share.address(), any ? QHostAddress(QHostAddress::Any) : QHostAddress(QHostAddress::LocalHost));
        if (outside.isNull())
            continue;
        QTcpSocket client;
        client.connectToHost(outside, share.port());
        const bool connected = client.waitForConnected(3000);
        EXPECT_EQ(connected, any) << outside.toString().toStdString();
        if (connected) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return share.clientCount() == 1; }, 3000));
        }
    }
    if (outside.isNull())
        GTEST_SKIP() << "this machine has no address but loopback: only the bound address was checked";
}

TEST(ShareAddress, APortInUseIsRefusedWithTheSystemsReason)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    StreamShare share;
    QString error;
    EXPECT_FALSE(share.listen(holder.serverPort(), false, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(share.isListening());
}

} // namespace
