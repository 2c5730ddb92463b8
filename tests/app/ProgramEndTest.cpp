// The program ended by a signal, as a service manager or a terminal ends
// it: as closing its main window does.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <signal.h>

#include "tests/support/TemporaryFolder.h"

namespace {

// The signals the process catches, as its status in /proc tells them.
unsigned long long caughtSignals(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    return 0;
}

TEST(ProgramEnd, TermAndInterruptEndItAsClosingTheMainWindowDoes)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TemporaryFolder config;
        const QString folder = QString::fromStdString(config.path().string());
        const QString settingsFile = folder + QStringLiteral("/Skyvane32/Skyvane32.conf");
        ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("Skyvane32")));
        {
            // The sky plot was open at the last end: it opens again.
            QSettings before(settingsFile, QSettings::IniFormat);
            before.setValue(QStringLiteral("windows/Form_SkyPlot/open"), true);
        }

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(SKYVANE_PROGRAM), {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("SIM")});
        ASSERT_TRUE(program.waitForStarted(5000));
        // Sent once the program catches it, not before.
        const unsigned long long mask = 1ULL << (signal - 1);
        for (int i = 0; i < 200 && (caughtSignals(program.processId()) & mask) == 0; ++i)
            QThread::msleep(25);
        ASSERT_NE(caughtSignals(program.processId()) & mask, 0u) << "the program does not catch the signal";
        QThread::msleep(300); // a few ticks of the receiver
        ::kill(pid_t(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

        const QSettings after(settingsFile, QSettings::IniFormat);
        EXPECT_EQ(after.value(QStringLiteral("port/last")).toString(), QStringLiteral("SIM"));
        EXPECT_TRUE(after.contains(QStringLiteral("windows/Form_Main/x"))) << "the main window's place is kept";
        EXPECT_EQ(after.value(QStringLiteral("windows/Form_SkyPlot/open")).toString(), QStringLiteral("true"));
        EXPECT_EQ(after.value(QStringLiteral("windows/Form_SignalLevels/open")).toString(), QStringLiteral("false"));
    }
}

} // namespace
