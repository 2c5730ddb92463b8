// The program as started from a shell: the port is read from the arguments
// Qt leaves, so Qt's own options may come first.
#include <gtest/gtest.h>

#include <QProcess>

namespace {

// Starts the program and gives what it says on standard error about the
// port it tries, then stops it (a port that cannot be opened leaves the
// program waiting in its error box).
QString portComplaint(const QStringList& arguments)
{
    QProcess program;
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

TEST(ProgramArguments, HelpAndVersionNeedNoDisplay)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SKYVANE_PROGRAM), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(5000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "Skyvane32 1.04\n");
}

} // namespace
