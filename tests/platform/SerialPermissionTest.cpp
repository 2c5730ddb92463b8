#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/PseudoTerminal.h"

// A device the user may not open (not in its group, dialout on Debian): the
// reason the system gives is what the program passes on.
namespace {

TEST(SerialPermission, ADeviceTheUserMayNotOpenIsRefusedAsPermissionDenied)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    const QByteArray slave = pty.slavePath().toLocal8Bit();
    QProcess other;
    if (::geteuid() == 0) {
        // Root opens anything: the second process becomes nobody first.
        ASSERT_EQ(::chmod(slave.constData(), 0600), 0);
        other.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
        });
    } else {
        ASSERT_EQ(::chmod(slave.constData(), 0), 0);
    }
    other.start(QStringLiteral(SKYVANE_OPEN_SERIAL_DEVICE), {pty.slavePath()});
    ASSERT_TRUE(other.waitForFinished(10000));
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    EXPECT_EQ(other.readAllStandardOutput().toStdString(), std::string("refused: ") + std::strerror(EACCES) + "\n");
}

} // namespace
