#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "almanac/AlmanacDownload.h"
#include "almanac/AlmanacTransferJob.h"
#include "almanac/AlmanacUpload.h"
#include "almanac/AlmanacWindow.h"
#include "app/MainWindow.h"
#include "link/PortDriver.h"
#include "protocol/Framing.h"
#include "tests/almanac/FinishTransfer.h"
#include "tests/support/AppFixture.h"

using Bytes = std::vector<uint8_t>;

// The packet inside one written frame: id and payload, DLEs undoubled.
inline Bytes unframe(const Bytes& frame)
{
    Bytes packet;
    for (size_t i = 1; i + 2 < frame.size(); ++i) {
        packet.push_back(frame[i]);
        if (frame[i] == DLE)
            ++i;
    }
    return packet;
}

// A test device whose receiver answers each packet written to it at once,
// as a script says; the answer may hold several frames, or none.
class AnsweringDevice : public TestSerialDevice {
public:
    std::function<Bytes(const Bytes& packet)> answer;

    bool write(const uint8_t* data, int length) override
    {
        const bool ok = TestSerialDevice::write(data, length);
        if (ok && answer)
            queueRead(answer(unframe(Bytes(data, data + length))));
        return ok;
    }
};

// The program on an answering device, started from the command line, with a
// directory for its files. The transfer's clock is the test's: 10 ms pass
// with each look.
class AlmanacProgramTest : public AppFixture {
protected:
    AnsweringDevice* receiver = nullptr;
    QTemporaryDir dir;
    std::chrono::milliseconds now{0};

    AlmanacTransferJob& job() { return programMainWindow()->almanacTransfer(); }

    // A transfer `start` begins, run to its end; its result, 0 when none began.
    int transfer(const std::function<void()>& start)
    {
        return runTransfer(start, [this] { now += std::chrono::milliseconds(10); });
    }
    // The two commands, each run to its end.
    int downloadAlmanac(const ReceiverAlmanacState& state = {})
    {
        return transfer([&] { ::downloadAlmanac(job(), state); });
    }
    int uploadAlmanac()
    {
        return transfer([&] { ::uploadAlmanac(job()); });
    }

    void SetUp() override
    {
        AppFixture::SetUp();
        devices.makeDevice = [this](const std::string&) -> std::unique_ptr<SerialDevice> {
            auto d = std::make_unique<AnsweringDevice>();
            receiver = d.get();
            device = d.get();
            return d;
        };
        ASSERT_TRUE(dir.isValid());
        start();
        job().setClock([this] { return now; });
        device->clearEvents();
    }

    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    static Bytes readFile(const QString& name)
    {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray all = file.readAll();
        return Bytes(all.begin(), all.end());
    }

    static void writeFile(const QString& name, const Bytes& bytes)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    }

    // Every packet written since the last clearEvents, id first.
    std::vector<Bytes> packetsSent() const
    {
        std::vector<Bytes> packets;
        for (const Bytes& f : device->writes())
            packets.push_back(unframe(f));
        return packets;
    }

    static QStringList log() { return almanacWindow().logLines(); }
};
