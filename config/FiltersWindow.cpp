#include "config/FiltersWindow.h"

TForm_Filters* Form_Filters = nullptr;

TForm_Filters::TForm_Filters(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configure Filters"));
}
