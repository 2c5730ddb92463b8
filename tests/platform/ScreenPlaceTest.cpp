/*
 * Checks placeOnScreens against a table of window rectangles on a fixed pair of screens. A row
 * gives the wanted rectangle, whether it may shrink, and the rectangle expected back, or nullopt
 * when the wanted one is not to be used. Result and expectation both pass through shown(), so a
 * mismatch prints as readable text beside the row's name.
 */
#include <gtest/gtest.h>

#include <QDebug>
#include <QList>
#include <QRect>

#include <optional>
#include <string>

#include "platform/ScreenPlace.h"

namespace {

// Two screens side by side, the right one smaller and lower, each with a
// panel along one edge taken from its available area.
const QList<QRect> screens{QRect(0, 0, 1920, 1050), QRect(1920, 200, 1280, 1024)};

struct PlaceCase {
    const char* name;
    QRect wanted;
    bool resizable;
    std::optional<QRect> placed;
};

std::string shown(const std::optional<QRect>& r)
{
    if (!r)
        return "none";
    QString text;
    // The temporary QDebug writes into text and is destroyed at the end of this statement, so text
    // is complete before it is converted.
    QDebug(&text) << *r;
    return text.toStdString();
}

TEST(ScreenPlace, AWindowIsPutWhollyOnTheScreenItOverlapsMostOrNowhere)
{
    // The screens meet at x = 1920. At x = 1700 a window 400 wide has 220 columns on the first and
    // 180 on the second, so it stays left and moves to 1920 - 400 = 1520; at x = 1800 the split is
    // 120 to 280, so it moves to 1920. The last screen ends at 1920 + 1280 = 3200, which puts the
    // window from 3100 at 2800.
    const PlaceCase cases[] = {
        {"inside the first screen: kept", QRect(100, 100, 400, 300), false, QRect(100, 100, 400, 300)},
        {"inside the second screen: kept", QRect(2000, 300, 400, 300), true, QRect(2000, 300, 400, 300)},
        {"over the right edge of the last screen: pulled in", QRect(3100, 500, 400, 300), false,
         QRect(2800, 500, 400, 300)},
        {"above the lower screen: pulled down", QRect(2500, 0, 400, 300), false, QRect(2500, 200, 400, 300)},
        {"mostly on the second screen: goes there", QRect(1800, 400, 400, 300), false, QRect(1920, 400, 400, 300)},
        {"mostly on the first screen: stays there", QRect(1700, 400, 400, 300), false, QRect(1520, 400, 400, 300)},
        {"off the left and top: pulled to the corner", QRect(-300, -100, 400, 300), false, QRect(0, 0, 400, 300)},
        {"larger than its screen, fixed: corner on the screen", QRect(2000, 300, 1500, 1100), false,
         QRect(1920, 200, 1500, 1100)},
        {"larger than its screen, resizable: shrunk to it", QRect(2000, 300, 1500, 1100), true,
         QRect(1920, 200, 1280, 1024)},
        {"off every screen: not used", QRect(5000, 5000, 400, 300), false, std::nullopt},
        {"in the gap below the higher screen: not used", QRect(100, 1100, 400, 100), false, std::nullopt},
        {"touching a screen's edge only: not used", QRect(-400, 0, 400, 300), false, std::nullopt},
        {"far out of range: not used", QRect(-2000000000, -2000000000, 400, 300), false, std::nullopt},
        {"empty: not used", QRect(100, 100, 0, 300), true, std::nullopt},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(shown(placeOnScreens(c.wanted, screens, c.resizable)), shown(c.placed)) << c.name;
    EXPECT_EQ(placeOnScreens(QRect(0, 0, 10, 10), {}, false), std::nullopt) << "no screen at all";
}

} // namespace
