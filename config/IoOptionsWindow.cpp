#include "config/IoOptionsWindow.h"

TForm_IOOptions* Form_IOOptions = nullptr;

TForm_IOOptions::TForm_IOOptions(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("I/O Options"));
}
