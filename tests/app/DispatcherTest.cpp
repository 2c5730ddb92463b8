/*
 * Sends two reports, 0x99 and an 0x8F that begins with 0x20, between two snapshots of the screen;
 * the receive lamp must turn lime and the other entries must stay as they were.
 */
#include "tests/navigation/DisplayFixture.h"
#include "tests/support/Program.h"

namespace {

class Dispatcher : public DisplayTest {};

TEST_F(Dispatcher, UnknownReportLightsOnlyTheRxLamp)
{
    auto before = screen();
    dispatch(0x99, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    dispatch(0x8F, {0x20, 1, 2, 3});
    auto after = screen();
    EXPECT_EQ(control<Lamp>("Shape_RxLED")->brushColor(), clLime);
    for (auto& [name, state] : after) {
        if (!name.contains(QStringLiteral("Shape_RxLED"))) {
            EXPECT_EQ(state, before[name]) << name.toStdString();
        }
    }
}

} // namespace
