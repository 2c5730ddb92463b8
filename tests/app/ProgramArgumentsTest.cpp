// The program as started from a shell: the port is read from the arguments
// Qt leaves, so Qt's own options may come first.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "tests/support/TemporaryFolder.h"

namespace {

// Starts the program and gives what it says on standard error about the
// port it tries, then stops it (a port that cannot be opened leaves the
// program waiting in its error box).
QString portComplaint(const QStringList& arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProgram(QStringLiteral(SKYVANE_PROGRAM));
    program.setArguments(arguments);
    program.start();
    if (!program.waitForStarted(5000))
        return QStringLiteral("did not start");
    QString said;
    QString complaint;
    for (int i = 0; i < 50 && complaint.isEmpty(); ++i) {
        program.waitForReadyRead(100);
        said += QString::fromLocal8Bit(program.readAllStandardError());
        for (const QString& line : said.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("skyvane32: ")) && said.contains(line + QLatin1Char('\n')))
                complaint = line;
        if (program.state() == QProcess::NotRunning)
            break;
    }
    program.kill();
    program.waitForFinished(5000);
    return complaint;
}

TEST(ProgramArguments, QtOptionsBeforeThePortAreNotTakenForIt)
{
    const QString port = QStringLiteral("/dev/skyvane-test-no-such-port");
    const QString complaint = portComplaint({QStringLiteral("-platform"), QStringLiteral("offscreen"), port});
    EXPECT_TRUE(complaint.startsWith(QStringLiteral("skyvane32: cannot open ") + port + QLatin1Char(':')))
        << complaint.toStdString();
}

// The version is set once, in the build; each executable gives it, with no
// display to start on.
TEST(ProgramArguments, EveryExecutableGivesTheConfiguredVersion)
{
    struct Row {
        const char* executable;
        std::string said;
    };
    const Row rows[] = {
        {SKYVANE_PROGRAM, "Skyvane32 " SKYVANE_VERSION "\n"},
        {SKYVANE_DECODE_TOOL, "skyvane32-decode " SKYVANE_VERSION "\n"},
#ifdef SKYVANE_SIM_TOOL
        {SKYVANE_SIM_TOOL, "skyvane32-sim " SKYVANE_VERSION "\n"},
#endif
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.executable);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QString::fromUtf8(row.executable), {QStringLiteral("--version")});
        ASSERT_TRUE(program.waitForFinished(5000));
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(program.readAllStandardOutput().toStdString(), row.said);
    }
}

TEST(ProgramArguments, HelpNeedsNoDisplay)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SKYVANE_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(5000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardOutput().contains("--reset-settings"));
}

// The settings file in a configuration folder of the test's own: the
// program is started on a port that cannot be opened, and what it said
// about that shows it has read its settings and gone on.
TEST(ProgramArguments, ResetSettingsForgetsAndADamagedFileIsPassedOver)
{
    const QByteArray remembered = "[port]\nlast=COM2\n\n[windows]\nForm_Main\\x=10\nForm_Main\\y=20\n";
    const char noText[] = "\xff\x00[windows\nForm_Main\\x=@Rect(\n\x01";
    const QByteArray damaged(noText, sizeof noText - 1);
    const struct {
        const char* name;
        QByteArray content;
        bool reset;
        bool kept;
    } cases[] = {
        {"remembered, kept", remembered, false, true},
        {"remembered, forgotten", remembered, true, false},
        {"damaged", damaged, false, true},
        {"damaged, forgotten", damaged, true, false},
    };
    const QString port = QStringLiteral("/dev/skyvane-test-no-such-port");
    for (const auto& c : cases) {
        TemporaryFolder config;
        const QString folder = QString::fromStdString(config.path().string());
        ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("Skyvane32")));
        QFile file(folder + QStringLiteral("/Skyvane32/Skyvane32.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
        QStringList arguments{QStringLiteral("-platform"), QStringLiteral("offscreen")};
        if (c.reset)
            arguments << QStringLiteral("--reset-settings");
        arguments << port;
        EXPECT_TRUE(portComplaint(arguments, environment).startsWith(QStringLiteral("skyvane32: cannot open ") + port))
            << c.name;

        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray after = file.readAll();
        EXPECT_EQ(after == c.content, c.kept) << c.name << ": " << after.toStdString();
        if (!c.kept) {
            EXPECT_FALSE(after.contains("Form_Main") || after.contains("last=")) << c.name;
        }
    }
}

} // namespace
