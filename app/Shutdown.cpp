#include "app/MainWindow.h"
#include "link/PortDriver.h"
#include "protocol/Framing.h"
#include "record/Recording.h"

void TForm_Main::FormDestroy()
{
    closeRecordFile();
    closePort(serialPort);
}
