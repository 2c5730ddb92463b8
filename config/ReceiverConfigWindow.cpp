#include "config/ReceiverConfigWindow.h"

TForm_GPS* Form_GPS = nullptr;

TForm_GPS::TForm_GPS(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Receiver Configuration"));
}
