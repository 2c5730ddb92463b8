#include "tracking/ProductWindow.h"

TForm_Product* Form_Product = nullptr;

TForm_Product::TForm_Product(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Product Information"));
}
