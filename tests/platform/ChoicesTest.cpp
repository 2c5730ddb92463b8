/*
 * Checks two controls for choosing one item from a list, a combo box and a group of radio buttons,
 * where index -1 means that nothing is chosen. Both run through the same table of indices, so they
 * must treat values out of range alike. The remaining tests cover the radio group's signals, the
 * replacing of its items, and the names it gives to assistive technology.
 */
#include <QAccessible>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "platform/Choices.h"

namespace {

// Indices a decoder may hand over, with the index that must result.
struct IndexRow {
    const char* name;
    int start;  // chosen before
    int set;
    int expected;
};

// Written for three items, so 0 to 2 are valid. Each start differs from the expected index, so a
// setter that did nothing would fail in every row.
const IndexRow indexRows[] = {
    {"in range", -1, 2, 2},
    {"first", 1, 0, 0},
    {"minus one clears", 1, -1, -1},
    {"past the end clears", 1, 3, -1},
    {"far past the end clears", 1, 255, -1},
    {"below minus one clears", 1, -7, -1},
};

TEST(ChoiceCombo, StartsUnsetWithPlaceholderAndOutOfRangeChoosesNothing)
{
    // Made without a parent, so the unique_ptr is the sole owner.
    std::unique_ptr<QComboBox> combo(makeChoiceCombo(nullptr, {"a", "b", "c"}, "not set"));
    EXPECT_EQ(comboIndex(combo.get()), -1);
    EXPECT_EQ(combo->placeholderText(), "not set");
    EXPECT_EQ(combo->count(), 3);

    for (const IndexRow& row : indexRows) {
        SCOPED_TRACE(row.name);
        // The control is shared by all rows; setting the start first keeps a row from depending on
        // the one before.
        setComboIndex(combo.get(), row.start);
        setComboIndex(combo.get(), row.set);
        EXPECT_EQ(comboIndex(combo.get()), row.expected);
        // With nothing chosen the box shows its placeholder, not a stale item.
        if (row.expected == -1) {
            EXPECT_TRUE(combo->currentText().isEmpty());
        }
    }
}

TEST(RadioGroup, OutOfRangeOrMinusOneTurnsEveryButtonOff)
{
    RadioGroup group("Format");
    group.setItems({"XYZ", "LLA", "Both"});
    EXPECT_EQ(group.itemIndex(), -1);

    const auto buttons = group.findChildren<QRadioButton*>();
    // Fatal on failure, since buttons[2] is read below.
    ASSERT_EQ(buttons.size(), 3);
    for (const IndexRow& row : indexRows) {
        SCOPED_TRACE(row.name);
        group.setItemIndex(row.start);
        group.setItemIndex(row.set);
        EXPECT_EQ(group.itemIndex(), row.expected);
        // Counts the buttons themselves, as the index alone would not reveal one left on.
        int on = 0;
        for (QRadioButton* b : buttons)
            on += b->isChecked() ? 1 : 0;
        EXPECT_EQ(on, row.expected == -1 ? 0 : 1);
    }

    // Cleared, the group is still exclusive when used again.
    group.setItemIndex(-1);
    group.setItemIndex(0);
    // Exclusive buttons normally refuse to have the last one turned off. If clearing had left that
    // rule suspended, button 0 would stay on here beside button 2.
    group.setItemIndex(2);
    EXPECT_FALSE(buttons[0]->isChecked());
    EXPECT_TRUE(buttons[2]->isChecked());
}

TEST(RadioGroup, ClickedOnlyForAPersonsChoiceChangedForEveryChange)
{
    RadioGroup group("Mode");
    group.setItems({"one", "two", "three"});
    QSignalSpy clicked(&group, &RadioGroup::clicked);
    QSignalSpy changed(&group, &RadioGroup::changed);

    group.setItemIndex(1);
    group.setItemIndex(1);
    group.setItemIndex(-1);
    EXPECT_EQ(clicked.count(), 0);
    // Three calls but two signals: setting 1 again changes nothing.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toInt(), 1);
    EXPECT_EQ(changed[1][0].toInt(), -1);

    // click() takes the same path as a mouse click, so both signals must come.
    group.findChildren<QRadioButton*>()[2]->click();
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 2);
    EXPECT_EQ(changed.last()[0].toInt(), 2);
    EXPECT_EQ(group.itemIndex(), 2);

    // New items: nothing chosen, and the old buttons are gone.
    group.setItems({"A", "B"});
    EXPECT_EQ(group.itemIndex(), -1);
    // Index 2 was chosen, so replacing the items is itself a change and is reported as -1.
    EXPECT_EQ(changed.last()[0].toInt(), -1);
    // Counted with no event loop run in between, so the three old buttons must have left the group
    // by the time setItems returns.
    EXPECT_EQ(group.findChildren<QRadioButton*>().size(), 2);
}

TEST(RadioGroup, TitleAndItemsReachAssistiveTechnology)
{
    RadioGroup group("Datum");
    group.setItems({"WGS-84", "Local"});
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&group);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name), "Datum");
    QAccessibleInterface* first =
        QAccessible::queryAccessibleInterface(group.findChildren<QRadioButton*>()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(QAccessible::Name), "WGS-84");
}

} // namespace
