#include "app/MainWindow.h"
#include "link/PortDriver.h"
#include "protocol/Framing.h"

void TForm_Main::FormDestroy()
{
    closePort(serialPort);
}
