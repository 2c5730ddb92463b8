// The transfers against the virtual receiver in virtual time: a whole
// download, the file loaded back into a receiver that lost its almanac, and a
// receiver that never answers.

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "almanac/AlmanacDownload.h"
#include "almanac/AlmanacTransferJob.h"
#include "almanac/AlmanacUpload.h"
#include "almanac/AlmanacWindow.h"
#include "app/MainWindow.h"
#include "config/Commands.h"
#include "platform/Lamp.h"
#include "tests/almanac/FinishTransfer.h"
#include "tests/support/SimulatedStart.h"
#include "tests/support/Program.h"

namespace {

class AlmanacLive : public SimulatedStart {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        SimulatedStart::SetUp();
        ASSERT_TRUE(dir.isValid());
        options.place = defaultPlace();
        start();
        // The transfer's bound is measured in the receiver's virtual time.
        programMainWindow()->almanacTransfer().setClock([c = clock] {
            return std::chrono::milliseconds(static_cast<int64_t>(c->now() * 1000.0));
        });
        run(3.0); // the break sequence is through, the tick runs
    }

    // A transfer `start` begins, run to its end, 10 ms of virtual time
    // passing with each look; its result, 0 when none began.
    int transfer(const std::function<void()>& start)
    {
        return runTransfer(start, [this] { clock->advance(0.01); });
    }
    int downloadAlmanac()
    {
        return transfer([] { ::downloadAlmanac(programMainWindow()->almanacTransfer()); });
    }

    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    static void saveArtifact(QWidget& widget, const QString& fileName)
    {
        const QString artifacts = QStringLiteral(SKYVANE_ARTIFACTS_DIR);
        ASSERT_TRUE(QDir().mkpath(artifacts));
        EXPECT_TRUE(widget.grab().save(artifacts + QLatin1Char('/') + fileName));
    }
};

int blockLength(const AlmanacStore& store, uint8_t type, uint8_t prn)
{
    return store.find(type, prn)->length;
}

TEST_F(AlmanacLive, DownloadThenUploadIntoAReceiverThatLostItsAlmanac)
{
    const AlmanacStore held = receiver().almanac();
    ASSERT_TRUE(held.complete());
    boxes.queueFileName(path("alm.dat"));
    EXPECT_EQ(downloadAlmanac(), 1);

    const int h = blockLength(held, 3, 0), a = blockLength(held, 2, 1), i = blockLength(held, 4, 0),
              u = blockLength(held, 5, 0);
    EXPECT_EQ(QFile(path("alm.dat")).size(), 2 + (h + 4) + 32 * (a + 5) + (i + 4) + (u + 4));
    EXPECT_EQ(control<QProgressBar>("ProgressBar_Alm")->value(), 35);
    EXPECT_EQ(almanacWindow().logLines()[70], "Almanac download complete.");
    saveArtifact(almanacWindow(), QStringLiteral("almanac-download.png"));

    // A cold reset loses the almanac; the receiver is silent for a while after it.
    sendColdReset(programSession().port());
    run(3.0);
    ASSERT_FALSE(receiver().almanac().complete());
    run(1.0);
    EXPECT_EQ(control<Lamp>("Shape_Err4")->brushColor(), clYellow);

    almanacWindow().close();
    boxes.queueFileName(path("alm.dat"));
    transfer([] { trigger("InitializeUpload"); });

    for (uint8_t type = 2; type <= 5; ++type) {
        for (uint8_t prn = type == 2 ? 1 : 0; prn <= (type == 2 ? 32 : 0); ++prn) {
            SCOPED_TRACE(testing::Message() << "type " << int(type) << " PRN " << int(prn));
            const AlmanacBlock* before = held.find(type, prn);
            const AlmanacBlock* after = receiver().almanac().find(type, prn);
            ASSERT_TRUE(after->present);
            ASSERT_EQ(after->length, before->length);
            EXPECT_TRUE(std::equal(before->data, before->data + before->length, after->data));
        }
    }
    const QStringList log = almanacWindow().logLines();
    EXPECT_EQ(log.count(QStringLiteral("   Data block acknowledged")), 35);
    EXPECT_EQ(log[log.size() - 2], "System data load complete.");
    EXPECT_EQ(control<QProgressBar>("ProgressBar_Alm")->value(), 35);
    saveArtifact(almanacWindow(), QStringLiteral("almanac-upload.png"));

    // The health query went out after the upload; the polling tick shows its answer.
    run(0.4);
    EXPECT_EQ(control<Lamp>("Shape_Err4")->brushColor(), clLime);
}

TEST_F(AlmanacLive, SilentReceiverEndsTheDownloadAfterTheBound)
{
    receiver().faults().ignoreAlmanac = true;
    boxes.queueFileName(path("alm.dat"));
    const double before = clock->now();

    EXPECT_EQ(downloadAlmanac(), 0);

    const double waited = clock->now() - before;
    const double bound = programMainWindow()->almanacTransfer().replyBound().count() / 1000.0;
    EXPECT_GE(waited, bound);
    EXPECT_LT(waited, bound + 1.5);
    EXPECT_EQ(almanacWindow().logLines(),
              QStringList({"Almanac health page, t_oa, wn_oa requested...", "No answer from the receiver!",
                           "Almanac download failed: nothing saved.", ""}));
    EXPECT_EQ(control<QProgressBar>("ProgressBar_Alm")->value(), 0);
    EXPECT_FALSE(QFile::exists(path("alm.dat")));
    EXPECT_TRUE(pollingTimer()->isActive());
}

TEST_F(AlmanacLive, DownloadStopsWhereTheReceiverStopsAnswering)
{
    // Every 12th answer is lost, so some request goes unanswered.
    receiver().faults().dropEveryNthReply = 12;
    boxes.queueFileName(path("alm.dat"));
    EXPECT_EQ(downloadAlmanac(), 0);
    const int saved = control<QProgressBar>("ProgressBar_Alm")->value();
    EXPECT_LT(saved, 35);
    const QStringList log = almanacWindow().logLines();
    EXPECT_EQ(log[log.size() - 3], "No answer from the receiver!");
    EXPECT_EQ(log[log.size() - 2], QStringLiteral("Almanac download incomplete: %1 of 35 blocks saved.").arg(saved));
    EXPECT_GT(QFile(path("alm.dat")).size(), 2);
    saveArtifact(almanacWindow(), QStringLiteral("almanac-download-stopped.png"));
}

// The menu command returns at once and the program's own event loop runs the
// transfer, so other timers keep firing and the windows stay live.
TEST_F(AlmanacLive, WindowsStayLiveWhileADownloadRuns)
{
    boxes.queueFileName(path("alm.dat"));
    action("InitializeDownload")->trigger();

    const QString done = QStringLiteral("Almanac download complete.");
    EXPECT_FALSE(almanacWindow().logLines().contains(done)) << "the command waited for the whole transfer";
    EXPECT_LT(control<QProgressBar>("ProgressBar_Alm")->value(), 35);
    EXPECT_FALSE(pollingTimer()->isActive());

    int firedWhileRunning = 0;
    QTimer elsewhere;
    QObject::connect(&elsewhere, &QTimer::timeout, [&] {
        if (almanacWindow().logLines().contains(done))
            return;
        ++firedWhileRunning;
    });
    elsewhere.start(0);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (almanacWindow().logLines().contains(done))
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_TRUE(almanacWindow().logLines().contains(done));
    EXPECT_GT(firedWhileRunning, 0);
    EXPECT_EQ(control<QProgressBar>("ProgressBar_Alm")->value(), 35);
    EXPECT_TRUE(pollingTimer()->isActive());
    const AlmanacStore& held = receiver().almanac();
    const int h = blockLength(held, 3, 0), a = blockLength(held, 2, 1), i = blockLength(held, 4, 0),
              u = blockLength(held, 5, 0);
    EXPECT_EQ(QFile(path("alm.dat")).size(), 2 + (h + 4) + 32 * (a + 5) + (i + 4) + (u + 4));
}

} // namespace
