// The stream share with real loopback clients in the test's own event loop.
#include <gtest/gtest.h>

#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <vector>

#include "net/StreamShare.h"

namespace {

// A client that reads everything the share sends.
struct Reader {
    QTcpSocket socket;
    QByteArray got;

    Reader(uint16_t port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { got += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
};

// A client that connects and never reads, with a small receive buffer so
// the system holds little for it.
struct StalledClient {
    int fd = -1;
    uint16_t localPort = 0;

    explicit StalledClient(uint16_t port)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int small = 4096;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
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
    const QString stalledName = QStringLiteral("127.0.0.1:%1").arg(stalled.localPort);
    EXPECT_EQ(notices.filter(QStringLiteral("dropped")),
              QStringList{QStringLiteral("share: %1 dropped: it fell 256 KiB behind").arg(stalledName)});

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

TEST_F(Share, ALeavingClientIsNoticed)
{
    auto reader = std::make_unique<Reader>(share.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.clientCount() == 1; }, 5000));
    const QString name = QStringLiteral("127.0.0.1:%1").arg(reader->socket.localPort());
    reader.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.clientCount() == 0; }, 5000));
    const uint8_t byte = 1;
    share.publish(&byte, 1);
    EXPECT_EQ(notices, (QStringList{QStringLiteral("share: %1 connected").arg(name),
                                    QStringLiteral("share: %1 left").arg(name)}));
    EXPECT_EQ(counts, (std::vector<int>{1, 0}));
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
