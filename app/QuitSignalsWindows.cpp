#include "app/QuitSignals.h"

// A window program here gets no SIGTERM, and closing its console window is
// no signal either: nothing to catch.
struct QuitSignals::Catching {};

QuitSignals::QuitSignals(QWidget& mainWindow) : mainWindow_(&mainWindow) {}

QuitSignals::~QuitSignals() = default;

void QuitSignals::take()
{
}
