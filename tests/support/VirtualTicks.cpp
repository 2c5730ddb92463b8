#include "tests/support/VirtualTicks.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "session/ReceiverSession.h"
#include "tests/support/Program.h"

void VirtualTicks::reset()
{
    step_ = 0;
    rnbxStartedAt_ = -1;
}

void VirtualTicks::step()
{
    ++step_;
    QTimer* polling = session_ ? session_->pollingTimer() : pollingTimer();
    QTimer* breaking = session_ ? session_->breakTimer() : breakTimer();
    // What the timer's timeout runs, whether or not it is running.
    auto fire = [](QTimer* timer) { EXPECT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection)); };
    if (breaking->isActive() && step_ % 2 == 0) {
        fire(breaking);
        if (polling->isActive() && rnbxStartedAt_ < 0)
            rnbxStartedAt_ = step_;
    }
    // A raw line starts polling with no break sequence before it.
    if (polling->isActive() && rnbxStartedAt_ < 0 && !breaking->isActive())
        rnbxStartedAt_ = step_;
    if (polling->isActive() && rnbxStartedAt_ >= 0 && step_ > rnbxStartedAt_)
        fire(polling);
}
