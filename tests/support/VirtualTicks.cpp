#include "tests/support/VirtualTicks.h"

#include <QTimer>

#include "app/MainWindow.h"

void VirtualTicks::reset()
{
    step_ = 0;
    rnbxStartedAt_ = -1;
}

void VirtualTicks::step()
{
    ++step_;
    if (Form_Main->TimerBreak->isActive() && step_ % 2 == 0) {
        Form_Main->TimerBreakTimer();
        if (Form_Main->Timer_RNBX->isActive() && rnbxStartedAt_ < 0)
            rnbxStartedAt_ = step_;
    }
    // A raw line starts polling with no break sequence before it.
    if (Form_Main->Timer_RNBX->isActive() && rnbxStartedAt_ < 0 && !Form_Main->TimerBreak->isActive())
        rnbxStartedAt_ = step_;
    if (Form_Main->Timer_RNBX->isActive() && rnbxStartedAt_ >= 0 && step_ > rnbxStartedAt_)
        Form_Main->RNBXTimer();
}
