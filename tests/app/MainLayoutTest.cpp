// The main window's layout, worked out before the window can show: every
// question it puts to the font is start-up time.

#include <gtest/gtest.h>

#include <QString>

#include <map>

#include "app/MainLayout.h"

namespace {

TEST(MainLayout, AsksTheFontOnceForEachCharacterAndShapesFewTexts)
{
    std::map<char16_t, int> asked;
    int shaped = 0;
    const TextWidths widths{[&](QChar c) {
                                ++asked[c.unicode()];
                                return 7;
                            },
                            [&](const QString& text) {
                                ++shaped;
                                return 7 * int(text.size());
                            }};
    mainLayout(widths);
    EXPECT_FALSE(asked.empty());
    for (const auto& [c, times] : asked)
        EXPECT_EQ(times, 1) << "character " << int(c);
    EXPECT_LE(shaped, 64);
}

} // namespace
