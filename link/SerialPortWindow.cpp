#include "link/SerialPortWindow.h"

TForm_Serial* Form_Serial = nullptr;

TForm_Serial::TForm_Serial(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Serial Port Configuration"));
}
