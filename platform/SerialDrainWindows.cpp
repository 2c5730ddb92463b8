/*
 * Waits with FlushFileBuffers on the port's handle; nonzero means success.
 */
#include "platform/SerialDrain.h"

#include <windows.h>

bool drainSerialOutput(QSerialPort& port)
{
    return ::FlushFileBuffers(port.handle()) != 0;
}
