#pragma once

#include <QList>
#include <QRect>

#include <optional>

// Where a window remembered at `wanted` goes on the screens there are now,
// given each screen's available area: on the screen it overlaps most, moved
// (and, when `resizable`, shrunk) to lie wholly inside it. None when it
// overlaps no screen, or is empty: then it is not restored at all.
std::optional<QRect> placeOnScreens(const QRect& wanted, const QList<QRect>& screens, bool resizable);
