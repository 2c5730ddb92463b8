#include "app/QuitSignals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iterator>


namespace {

constexpr int caught[] = {SIGTERM, SIGINT};

// The one thing the handler may reach: set before it is installed, and
// taken away only after the former handling is back.
volatile sig_atomic_t wakeEnd = -1;

void onQuitSignal(int)
{
    // Only what is safe in a handler: one byte, errno as it was.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up: nothing is lost when this fails.
    if (wakeEnd >= 0 && ::write(wakeEnd, &byte, 1) < 0) {
    }
    errno = saved;
}

void closeOnExec(int fd)
{
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace

struct QuitSignals::Catching {
    int ends[2] = {-1, -1};
    struct sigaction former[std::size(caught)] = {};
    QSocketNotifier* notifier = nullptr;
};

QuitSignals::QuitSignals(QWidget& mainWindow) : mainWindow_(&mainWindow)
{
    auto c = std::make_unique<Catching>();
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, c->ends) != 0) {
        std::perror("skyvane32: SIGTERM and SIGINT not caught");
        return;
    }
    closeOnExec(c->ends[0]);
    closeOnExec(c->ends[1]);
    wakeEnd = c->ends[1];
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(caught); ++i)
        ::sigaction(caught[i], &action, &c->former[i]);
    c->notifier = new QSocketNotifier(qintptr(c->ends[0]), QSocketNotifier::Read, this);
    connect(c->notifier, &QSocketNotifier::activated, this, &QuitSignals::take);
    catching_ = std::move(c);
}

QuitSignals::~QuitSignals()
{
    if (!catching_)
        return;
    for (std::size_t i = 0; i < std::size(caught); ++i)
        ::sigaction(caught[i], &catching_->former[i], nullptr);
    wakeEnd = -1;
    delete catching_->notifier;
    ::close(catching_->ends[0]);
    ::close(catching_->ends[1]);
}

void QuitSignals::take()
{
    char bytes[16];
    while (::read(catching_->ends[0], bytes, sizeof bytes) > 0) {
    }
    requested_ = true;
    // A box waiting for an answer would hold the program: it is closed first.
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    if (mainWindow_)
        mainWindow_->close();
}
