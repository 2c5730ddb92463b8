// The transfers against the virtual receiver in virtual time: a whole
// download, the file loaded back into a receiver that lost its almanac, and a
// receiver that never answers.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include "almanac/AlmanacDownload.h"
#include "almanac/AlmanacTransfer.h"
#include "almanac/AlmanacUpload.h"
#include "almanac/AlmanacWindow.h"
#include "app/MainWindow.h"
#include "config/Commands.h"
#include "platform/Lamp.h"
#include "tests/support/SimulatedStart.h"

namespace {

VirtualSimClock* virtualClock = nullptr;

std::chrono::milliseconds virtualNow()
{
    return std::chrono::milliseconds(static_cast<int64_t>(virtualClock->now() * 1000.0));
}

class AlmanacLive : public SimulatedStart {
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        SimulatedStart::SetUp();
        ASSERT_TRUE(dir.isValid());
        options.place = defaultPlace();
        virtualClock = clock.get();
        machineClock_ = almanacClock;
        almanacClock = virtualNow;
        start();
        run(3.0); // the break sequence is through, the tick runs
    }

    void TearDown() override
    {
        almanacClock = machineClock_;
        virtualClock = nullptr;
        SimulatedStart::TearDown();
    }

    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    static void saveArtifact(QWidget& widget, const QString& fileName)
    {
        const QString artifacts = QStringLiteral(SKYVANE_ARTIFACTS_DIR);
        ASSERT_TRUE(QDir().mkpath(artifacts));
        EXPECT_TRUE(widget.grab().save(artifacts + QLatin1Char('/') + fileName));
    }

private:
    AlmanacClock machineClock_ = nullptr;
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
    EXPECT_EQ(Form_Alm->ProgressBar_Alm->value(), 35);
    EXPECT_EQ(Form_Alm->logLines()[70], "Almanac download complete.");
    saveArtifact(*Form_Alm, QStringLiteral("almanac-download.png"));

    // A cold reset loses the almanac; the receiver is silent for a while after it.
    sendColdReset(programSession().port());
    run(3.0);
    ASSERT_FALSE(receiver().almanac().complete());
    run(1.0);
    EXPECT_EQ(Form_Main->Shape_Err4->brushColor(), clYellow);

    Form_Alm->close();
    boxes.queueFileName(path("alm.dat"));
    Form_Main->InitializeUploadClick();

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
    const QStringList log = Form_Alm->logLines();
    EXPECT_EQ(log.count(QStringLiteral("   Data block acknowledged")), 35);
    EXPECT_EQ(log[log.size() - 2], "System data load complete.");
    EXPECT_EQ(Form_Alm->ProgressBar_Alm->value(), 35);
    saveArtifact(*Form_Alm, QStringLiteral("almanac-upload.png"));

    // The health query went out after the upload; the polling tick shows its answer.
    run(0.4);
    EXPECT_EQ(Form_Main->Shape_Err4->brushColor(), clLime);
}

TEST_F(AlmanacLive, SilentReceiverEndsTheDownloadAfterTheBound)
{
    receiver().faults().ignoreAlmanac = true;
    boxes.queueFileName(path("alm.dat"));
    const double before = clock->now();

    EXPECT_EQ(downloadAlmanac(), 0);

    const double waited = clock->now() - before;
    EXPECT_GE(waited, almanacReplyBound.count() / 1000.0);
    EXPECT_LT(waited, almanacReplyBound.count() / 1000.0 + 1.5);
    EXPECT_EQ(Form_Alm->logLines(),
              QStringList({"Almanac health page, t_oa, wn_oa requested...", "No answer from the receiver!",
                           "Almanac download failed: nothing saved.", ""}));
    EXPECT_EQ(Form_Alm->ProgressBar_Alm->value(), 0);
    EXPECT_FALSE(QFile::exists(path("alm.dat")));
    EXPECT_TRUE(Form_Main->Timer_RNBX->isActive());
}

TEST_F(AlmanacLive, DownloadStopsWhereTheReceiverStopsAnswering)
{
    // Every 12th answer is lost, so some request goes unanswered.
    receiver().faults().dropEveryNthReply = 12;
    boxes.queueFileName(path("alm.dat"));
    EXPECT_EQ(downloadAlmanac(), 0);
    const int saved = Form_Alm->ProgressBar_Alm->value();
    EXPECT_LT(saved, 35);
    const QStringList log = Form_Alm->logLines();
    EXPECT_EQ(log[log.size() - 3], "No answer from the receiver!");
    EXPECT_EQ(log[log.size() - 2], QStringLiteral("Almanac download incomplete: %1 of 35 blocks saved.").arg(saved));
    EXPECT_GT(QFile(path("alm.dat")).size(), 2);
    saveArtifact(*Form_Alm, QStringLiteral("almanac-download-stopped.png"));
}

} // namespace
