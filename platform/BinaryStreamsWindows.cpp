/*
 * Stops the C runtime translating line ends on its three standard streams.
 */
#include "platform/BinaryStreams.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

void useBinaryStandardStreams()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
