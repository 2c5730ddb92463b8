/*
 * Picks the screen that shares the largest area with the remembered rectangle, then shrinks and
 * shifts the rectangle to fit there.
 */
#include "platform/ScreenPlace.h"

#include <algorithm>

std::optional<QRect> placeOnScreens(const QRect& wanted, const QList<QRect>& screens, bool resizable)
{
    if (wanted.isEmpty())
        return std::nullopt;
    const QRect* best = nullptr;
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
        const QRect common = screen.intersected(wanted);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        // Strictly greater, so on a tie the earlier screen wins and zero overlap selects none.
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    if (!best)
        return std::nullopt;
    QRect placed = wanted;
    if (resizable)
        placed.setSize(placed.size().boundedTo(best->size()));
    // A window larger than the screen keeps its top left corner on it.
    placed.moveLeft(std::max(best->left(), std::min(placed.left(), best->right() + 1 - placed.width())));
    // bottom() is inclusive: on a screen 1080 high from 0 it is 1079, so a window 300 high starts
    // at 780 at the lowest.
    placed.moveTop(std::max(best->top(), std::min(placed.top(), best->bottom() + 1 - placed.height())));
    return placed;
}
