#include "tracking/TrackWindow.h"

TForm_Track* Form_Track = nullptr;

TForm_Track::TForm_Track(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tracking Status"));
}
