/*
 * Waits with tcdrain on the port's descriptor; zero means success.
 */
#include "platform/SerialDrain.h"

#include <termios.h>

bool drainSerialOutput(QSerialPort& port)
{
    return ::tcdrain(port.handle()) == 0;
}
