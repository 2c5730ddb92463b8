#include "config/InitialPositionWindow.h"

TForm_InitialPos* Form_InitialPos = nullptr;

TForm_InitialPos::TForm_InitialPos(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Initial Position"));
}
