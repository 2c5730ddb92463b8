#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/PseudoTerminal.h"

// A device the user may not open (not in its group, dialout on Debian): the
// reason the system gives is what the program passes on.
namespace {

constexpr uid_t nobody = 65534;
// The helper's exit status when the user it became cannot run the helper.
constexpr int cannotRunHelper = 4;

TEST(SerialPermission, ADeviceTheUserMayNotOpenIsRefusedAsPermissionDenied)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    const QByteArray slave = pty.slavePath().toLocal8Bit();
    QString helper = QStringLiteral(SKYVANE_OPEN_SERIAL_DEVICE);
    // Root opens anything: the second process becomes nobody first. The build
    // tree may lie where nobody cannot enter (under /root, a mktemp folder),
    // so nobody runs a copy in a folder of its own, gone with the test.
    std::optional<QTemporaryDir> reachable;
    QProcess other;
    if (::geteuid() == 0) {
        reachable.emplace(QDir::tempPath() + QStringLiteral("/skyvane-open-serial-XXXXXX"));
        ASSERT_TRUE(reachable->isValid()) << reachable->errorString().toStdString();
        ASSERT_TRUE(QFile::setPermissions(reachable->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                                | QFileDevice::ExeOther));
        const QString copy = reachable->filePath(QStringLiteral("open-serial-device"));
        ASSERT_TRUE(QFile::copy(helper, copy));
        ASSERT_TRUE(QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                    | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                    | QFileDevice::ExeOther));
        helper = copy;
        ASSERT_EQ(::chmod(slave.constData(), 0600), 0);
        other.setWorkingDirectory(reachable->path());
        other.setChildProcessModifier([program = copy.toLocal8Bit()] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(3);
            if (::access(program.constData(), X_OK) != 0)
                ::_exit(cannotRunHelper);
        });
    } else {
        ASSERT_EQ(::chmod(slave.constData(), 0), 0);
    }
    other.start(helper, {pty.slavePath()});
    ASSERT_TRUE(other.waitForFinished(10000)) << other.errorString().toStdString();
    ASSERT_NE(other.exitCode(), cannotRunHelper)
        << "nobody cannot reach " << helper.toStdString() << ": point TMPDIR at a folder every user can enter";
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    EXPECT_EQ(other.readAllStandardOutput().toStdString(), std::string("refused: ") + std::strerror(EACCES) + "\n");
}

} // namespace
