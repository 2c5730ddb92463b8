// Bad input that no other test covers; docs/bad-input.md lists every kind
// with the test that shows what it gets.
#include <QAction>
#include <QProcess>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>

#include "app/MainWindow.h"
#include "protocol/Framing.h"
#include "platform/Panel.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"
#include "tests/support/SimulatedStart.h"

namespace {

class BadInput : public AppFixture {
protected:
    QTemporaryDir dir;

    // Keeps the message boxes in the order they appeared and leaves out the file dialogs, which
    // the same list records; the recording test opens one of those as well.
    std::vector<QString> messages() const
    {
        std::vector<QString> texts;
        for (const auto& box : boxes.boxes)
            if (box.kind == ScriptedDialogs::Box::Message)
                texts.push_back(box.text);
        return texts;
    }
};

TEST_F(BadInput, PortRefusedForPermissionNamesTheGroupToJoin)
{
    // The device's reason comes from the system; the advice from the device
    // file's group.
    const QString path = dir.filePath(QStringLiteral("ttyUSB0"));
    {
        // The file must exist for its group to be looked up. An empty regular file will do, since
        // the opening itself is made to fail below.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct stat info;
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &info), 0);
    // The expected group is read from the file itself, so the test holds for whichever group the
    // user running it has. getgrgid returns storage that a later call may overwrite, so the name
    // is copied before the program starts.
    const group* owner = ::getgrgid(info.st_gid);
    ASSERT_NE(owner, nullptr);
    const std::string name = owner->gr_name;

    failOpen = true;
    openError = "Permission denied";
    // Capturing begins before start() because the message is written while the program starts.
    testing::internal::CaptureStderr();
    start({path});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "skyvane32: cannot open " + path.toStdString() + ": Permission denied (its group is " + name
                        + ": join it with 'sudo usermod -aG " + name + " $USER' and log in again)\n");
    EXPECT_TRUE(linkStartFailed());
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Could not initialize COM port.")});
}

TEST_F(BadInput, RecordFileThatCannotBeCreatedLeavesRecordingOff)
{
    start();
    // The folder is missing from a fresh temporary directory, so creating the file fails even for
    // a user whom permissions would not stop.
    boxes.queueFileName(dir.filePath(QStringLiteral("no-such-folder/r.rnb")));
    action("RecordDataOn")->trigger();
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Unable to open data record file.")});
    // The flag and both menu marks are checked, since a failed start of recording must leave all
    // three agreeing that it is off.
    EXPECT_EQ(programSession().linkFlags().recordingOn, 0);
    EXPECT_FALSE(action("RecordDataOn")->isChecked());
    EXPECT_TRUE(action("RecordDataOff")->isChecked());
}

class SilentReceiver : public SimulatedStart {};

TEST_F(SilentReceiver, RepliesThatNeverComeLeaveEveryDisplayAsItStarted)
{
    options.model = ReceiverModel::Silent;
    start();
    // These are seconds of virtual time, so the test does not wait for them.
    run(12.0); // start-up queries and two rounds of the rotation, none answered
    const Panel* question[] = {control<Panel>("Panel_Time"), control<Panel>("Panel_Date"), control<Panel>("Panel_Week"),
                               control<Panel>("Panel_TOW"), control<Panel>("Panel_LatDeg"), control<Panel>("Panel_Alt_Z"),
                               control<Panel>("Panel_Vel1"), control<Panel>("Panel_RecMode"), control<Panel>("Panel_Health"),
                               control<Panel>("Panel_DGPS"), child<Panel>(mainWindow(), "Panel_PDOP")};
    for (const Panel* panel : question)
        EXPECT_EQ(panel->caption().toStdString(), "?") << panel->objectName().toStdString();
    // The satellite and version panels start out blank instead of with a "?", so they are compared
    // with an empty caption.
    EXPECT_EQ(control<Panel>("Panel_SV1")->caption().toStdString(), "");
    EXPECT_EQ(control<Panel>("Panel_Version")->caption().toStdString(), "");
    // Silence is no reason for a message box: the displays alone show that nothing came.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST(BadCommandLine, EndsWithStatus2AndSaysWhy)
{
    // said is the whole error text from the program's name onwards, line end included, so a second
    // message after it would fail the row.
    struct Row {
        QStringList arguments;
        std::string said;
    };
    const Row rows[] = {
        {{QStringLiteral("--replay")}, "skyvane32: --replay needs the record file to play\n"},
        {{QStringLiteral("--replay"), QStringLiteral("r.rnb"), QStringLiteral("--speed"), QStringLiteral("fast")},
         "skyvane32: --speed needs a number of 0 or more, not 'fast'\n"},
        {{QStringLiteral("--speed=2")}, "skyvane32: --speed goes with --replay FILE\n"},
        {{QStringLiteral("COM1"), QStringLiteral("--replay=r.rnb")}, "skyvane32: a replay takes no port: 'COM1'\n"},
        {{QStringLiteral("--share"), QStringLiteral("70000"), QStringLiteral("SIM")},
         "skyvane32: --share needs a port from 1 to 65535, not '70000'\n"},
        {{QStringLiteral("--share-any"), QStringLiteral("SIM")}, "skyvane32: --share-any goes with --share PORT\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.said);
        QProcess program;
        // Each row runs the real program as a process of its own, because the exit status is part
        // of what is tested. The offscreen platform lets it run where there is no display.
        program.start(QStringLiteral(SKYVANE_PROGRAM), QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")} + row.arguments);
        // A program that wrongly accepted its arguments would keep running, and the ten-second
        // limit turns that into a failure. QProcess kills a child still running when it is
        // destroyed.
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitCode(), 2);
        std::string said = program.readAllStandardError().toStdString();
        // Qt may have a word of its own about the environment first.
        const size_t ours = said.find("skyvane32: ");
        // Without the program's name in the output, all of it is compared, so the failure shows
        // what was printed instead.
        EXPECT_EQ(ours == std::string::npos ? said : said.substr(ours), row.said);
    }
}

} // namespace
