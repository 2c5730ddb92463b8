// A second process that tries to open a serial device, for the test of the
// exclusive open: prints "opened", or "refused: " and the reason.
#include <cstdio>
#include <string>

#include "platform/QtSerialDevice.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: open-serial-device PATH\n");
        return 2;
    }
    QtSerialDevice device(QString::fromLocal8Bit(argv[1]));
    std::string error;
    if (device.open(error))
        std::printf("opened\n");
    else
        std::printf("refused: %s\n", error.c_str());
    return 0;
}
