#include <QApplication>

#include <cstdio>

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
    "  --help     show this text\n"
    "  --version  show the version\n";

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (argument == QLatin1String("--version")) {
            std::puts("Skyvane32 1.04");
            return 0;
        }
        arguments << argument;
    }
    QApplication application(argc, argv);
    useSystemDevices();
    return runSkyvane(arguments);
}
