#include "navigation/InitialTimeWindow.h"

TForm_InitialTime* Form_InitialTime = nullptr;

TForm_InitialTime::TForm_InitialTime(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Time From PC"));
}
