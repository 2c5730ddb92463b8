#include "tests/support/VirtualTicks.h"

#include <QTimer>

#include "tests/support/Program.h"

void VirtualTicks::reset()
{
    step_ = 0;
    rnbxStartedAt_ = -1;
}

void VirtualTicks::step()
{
    ++step_;
    QTimer* polling = pollingTimer();
    QTimer* breaking = breakTimer();
    if (breaking->isActive() && step_ % 2 == 0) {
        breakStep();
        if (polling->isActive() && rnbxStartedAt_ < 0)
            rnbxStartedAt_ = step_;
    }
    // A raw line starts polling with no break sequence before it.
    if (polling->isActive() && rnbxStartedAt_ < 0 && !breaking->isActive())
        rnbxStartedAt_ = step_;
    if (polling->isActive() && rnbxStartedAt_ >= 0 && step_ > rnbxStartedAt_)
        tick();
}
