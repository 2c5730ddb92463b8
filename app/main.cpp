#include <QApplication>

#include <cstdio>
#include <string_view>

#include "app/DeviceMaker.h"
#include "app/Startup.h"

namespace {

const char usage[] =
    "Usage: skyvane32 [PORT]\n"
    "Monitor and set up an RNBX receiver on a serial line.\n"
    "\n"
    "PORT is COM1 to COM99 (elsewhere than Windows, COMn is /dev/ttyS(n-1)),\n"
    "a device path such as /dev/ttyUSB0, or SIM for the built-in virtual\n"
    "receiver. Without PORT a dialog asks for it.\n"
    "\n"
    "Qt's own options (-platform offscreen, -style fusion ...) may come first.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

} // namespace

int main(int argc, char** argv)
{
    // Answered before Qt starts, so they need no display.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(usage, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::puts("Skyvane32 1.04");
            return 0;
        }
    }
    QApplication application(argc, argv);
    // Qt takes its own options (-platform offscreen, -style ...) out; the
    // port is the first of what it leaves.
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    useSystemDevices();
    return runSkyvane(arguments);
}
