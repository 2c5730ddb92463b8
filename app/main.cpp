/*
 * Turns the command line into a running program. Help and version are answered first, from the raw
 * arguments; then Qt takes its own options, and the settings, replay and share options are handled
 * in turn on one shared argument list. What remains goes to the start-up code together with the
 * link devices and the share request. Each step can end the program early with its own exit
 * status, so the order decides which problem is reported first.
 */
#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <string_view>

#include "app/DeviceMaker.h"
#include "app/ReplayArguments.h"
#include "app/ReplaySession.h"
#include "app/ShareArguments.h"
#include "app/Startup.h"
#include "platform/FontsEarly.h"
#include "platform/SettingsPlace.h"

namespace {

const char usage[] =
    "Usage: skyvane32 [--reset-settings] [--share PORT [--share-any]] [PORT]\n"
    "  or:  skyvane32 [--reset-settings] --replay FILE [--speed X]\n"
    "  or:  skyvane32 [--reset-settings] FILE [--speed X]\n"
    "Monitor and set up an RNBX receiver on a serial line.\n"
    "\n"
    "PORT is COM1 to COM99 (elsewhere than Windows, COMn is /dev/ttyS(n-1)),\n"
    "a device path such as /dev/ttyUSB0, SIM for the built-in virtual\n"
    "receiver, or a serial server on the network: tcp://HOST:PORT passes the\n"
    "bytes raw, rfc2217://HOST:PORT also sets the server's serial port and\n"
    "sends the break (Telnet COM port control). Without PORT a dialog asks for\n"
    "it. A path to a regular file in place of PORT, as a file manager passes a\n"
    "record file, replays it.\n"
    "\n"
    "Qt's own options (-platform offscreen, -style fusion ...) may come first.\n"
    "\n"
    "  --replay FILE     play a record file into the windows as if a receiver\n"
    "                    sent it; commands go nowhere; Ctrl+P pauses\n"
    "  --speed X         X seconds of the receiver's time per second (default 1;\n"
    "                    0: as fast as the windows take it)\n"
    "  --share PORT      serve every byte received from the receiver, unchanged,\n"
    "                    to TCP clients on PORT of 127.0.0.1 (read-only)\n"
    "  --share-any       serve it on every address of this computer: anyone\n"
    "                    on the network can then read the receiver's stream\n"
    "  --reset-settings  forget the remembered port, window places, open views\n"
    "                    and dialog folders before starting\n"
    "  --help            show this text\n"
    "  --version         show the version\n";

} // namespace

int main(int argc, char** argv)
{
    // Answered before Qt starts, so they need no display.
    for (int i = 1; i < argc; ++i) {
        // Every argument is looked at, so --help or --version counts wherever it stands, even
        // after an option that would be refused later. The first of the two found wins.
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::puts("Skyvane32 " SKYVANE_VERSION);
            return 0;
        }
    }
    // Before the application, so that it outlives it.
    FontsEarly fonts;
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(SKYVANE_APP_ID));
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/skyvane32-%1.png").arg(size));
    // The one icon holds all six sizes, each from its own resource: 16 gives skyvane32-16.png.
    QApplication::setWindowIcon(icon);
    // Qt takes its own options (-platform offscreen, -style ...) out; the
    // port is the first of what it leaves.
    QStringList arguments = QCoreApplication::arguments();
    // The program's own name goes, so that it is not taken for a port or a file.
    arguments.removeFirst();
    // Removes every repeat of the flag, yet the settings are forgotten once, before the other
    // options are looked at.
    if (arguments.removeAll(QStringLiteral("--reset-settings")) > 0)
        forgetSettings();
    ReplayRequest replay;
    QString problem;
    // A bad command line ends with 2, here and for the share options; a replay that cannot start
    // ends with 255.
    if (!takeReplayArguments(arguments, replay, problem)) {
        std::fprintf(stderr, "skyvane32: %s\n", qPrintable(problem));
        return 2;
    }
    ShareRequest share;
    if (!takeShareArguments(arguments, share, problem)) {
        std::fprintf(stderr, "skyvane32: %s\n", qPrintable(problem));
        return 2;
    }
    // The system's devices are the starting point; useReplay is handed them only when a replay was
    // requested.
    LinkDevices devices = useSystemDevices();
    // A file that cannot be replayed ends the program as a port that cannot
    // be opened does, but with a box of its own.
    if (replay.requested && !useReplay(devices, replay.file, replay.speed))
        return 255;
    // The main window's layout measures text first thing.
    fonts.wait();
    return runSkyvane(arguments, devices, share);
}
