// Resident memory of the program over an hour of virtual time against the
// virtual receiver with its faults on and recording on: at the start, every
// ten minutes, and at the end. The main window is shown (offscreen unless a
// display is given) so painting takes its share too.

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/MainWindow.h"
#include "tests/app/LongRun.h"
#include "tests/support/Program.h"
#include "tests/support/ThrowAwaySettings.h"

namespace {

// Resident set size in kB, from the kernel's account of this process.
long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows it starts leave the user's remembered places alone.
    const ThrowAwaySettings settings;
    QApplication application(argc, argv);
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;

    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("long-run.rnb"));
    const long atLaunch = residentKb();
    LongRun run(record, false);
    if (!run.start()) {
        std::fprintf(stderr, "the program did not start on the virtual receiver\n");
        return 1;
    }
    mainWindow()->show();
    // A first minute settles what is made once (fonts, caches, the first paint).
    run.run(60);
    const long first = residentKb();
    std::printf("resident memory at launch (Qt up, no windows): %ld kB\n", atLaunch);
    std::printf("virtual minute  resident kB  longest tick ms\n");
    std::printf("%14d  %11ld  %15.2f\n", 1, first, run.maxTickSeconds * 1000);
    long last = first;
    for (int m = 1; m < minutes; m += 10) {
        const int step = std::min(10, minutes - m);
        run.run(60.0 * step);
        last = residentKb();
        std::printf("%14d  %11ld  %15.2f\n", m + step, last, run.maxTickSeconds * 1000);
        std::fflush(stdout);
    }
    std::ifstream file(record.toStdString(), std::ios::binary | std::ios::ate);
    std::printf("ticks %lld, record file %lld bytes\n", static_cast<long long>(run.ticks + 300),
                static_cast<long long>(file.tellg()));
    std::printf("resident memory: %ld kB after the first minute, %ld kB at the end (%+ld kB)\n", first, last,
                last - first);
    return 0;
}
