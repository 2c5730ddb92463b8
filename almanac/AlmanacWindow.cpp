#include "almanac/AlmanacWindow.h"

TForm_Alm* Form_Alm = nullptr;

TForm_Alm::TForm_Alm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Almanac"));
}
