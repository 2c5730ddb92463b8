/*
 * Checks what a LastShown keeps when it takes several batches of output one after another. The
 * test fills one ReportOutput, hands it to take, clears it and fills it again, while a plain map
 * is updated by hand with the same changes. The contents are then read out through forEach into a
 * second map, and the two maps are compared.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "reports/LastShown.h"

namespace {

using Shown = std::map<std::tuple<Window, Effect, std::string>, std::pair<int32_t, std::string>>;

Shown all(const LastShown& last)
{
    Shown shown;
    last.forEach([&](Window w, Effect e, std::string_view control, int32_t value, std::string_view text) {
        // emplace leaves an existing key alone and returns false, so a key that forEach visits
        // twice fails here instead of vanishing into one map entry.
        EXPECT_TRUE(shown.emplace(std::tuple{w, e, std::string(control)}, std::pair{value, std::string(text)}).second)
            << control << " twice";
    });
    return shown;
}

// The last of each window, effect and control, whatever came between: the
// same name in two windows, two effects on one control, names that differ
// in their last letter, and more controls than the table first holds.
TEST(LastShown, KeepsTheLastOfEachWindowEffectAndControl)
{
    static ReportOutput out;
    LastShown last;
    Shown expected;
    out.clear();
    out.text(Window::Main, "Panel_PDOP", "1.0");
    out.text(Window::Track, "Panel_PDOP", "2.0");
    out.color(Window::Main, "Panel_PDOP", clLime);
    out.text("Panel_SV1", "07");
    out.text("Panel_SV2", "09");
    last.take(out);
    out.clear();
    out.text(Window::Main, "Panel_PDOP", "1.5");
    out.text("Panel_SV1", "");
    out.visible("Panel_SV2", false);
    last.take(out);
    expected[{Window::Main, Effect::Text, "Panel_PDOP"}] = {0, "1.5"};
    expected[{Window::Track, Effect::Text, "Panel_PDOP"}] = {0, "2.0"};
    expected[{Window::Main, Effect::Color, "Panel_PDOP"}] = {int32_t(clLime), ""};
    expected[{Window::Main, Effect::Text, "Panel_SV1"}] = {0, ""};
    // Panel_SV2 ends with two entries: hiding it in the second batch leaves its text from the
    // first in place.
    expected[{Window::Main, Effect::Text, "Panel_SV2"}] = {0, "09"};
    expected[{Window::Main, Effect::Visible, "Panel_SV2"}] = {0, ""};
    EXPECT_EQ(all(last), expected);

    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 1500; i += 100) {
            out.clear();
            for (int j = i; j < i + 100; ++j) {
                const std::string name = "Control_" + std::to_string(j);
                const std::string text = std::string(size_t(j % 40), 'x') + std::to_string(round);
                out.text(Window::Alm, QuotedName(name), text);
                expected[{Window::Alm, Effect::Text, name}] = {0, text};
            }
            last.take(out);
        }
    }
    EXPECT_EQ(all(last), expected);
    // Six entries from the first part and 1500 controls, taken twice under the same keys, make
    // 1506.
    EXPECT_EQ(last.size(), expected.size());
}

} // namespace
