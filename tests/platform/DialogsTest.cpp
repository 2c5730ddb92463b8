#include <gtest/gtest.h>

#include "platform/QtDialogs.h"
#include "platform/ScriptedDialogs.h"

namespace {

TEST(ScriptedDialogs, AnswersInQueueOrderThenNoAndRecordsEveryBox)
{
    {
        ScriptedDialogs scripted;
        EXPECT_EQ(&dialogs(), &scripted);
        scripted.queueYesNo(true);
        scripted.queueYesNo(false);
        scripted.queueFileName("/tmp/a.dat");

        EXPECT_TRUE(dialogs().askYesNo("Cold reset?", "Skyvane32"));
        dialogs().message("Could not initialize COM port.", "Skyvane32");
        EXPECT_FALSE(dialogs().askYesNo("Warm reset?", "Skyvane32"));
        // Nothing queued: No, an empty name, and nothing blocks.
        EXPECT_FALSE(dialogs().askYesNo("Again?", "Skyvane32"));
        EXPECT_EQ(dialogs().openFileName("Data Files (*.dat)|*.dat", true), "/tmp/a.dat");
        EXPECT_EQ(dialogs().openFileName("Data Files (*.dat)|*.dat", true), QString());

        using Box = ScriptedDialogs::Box;
        const std::vector<Box> expected = {
            {Box::YesNo, "Cold reset?", "Skyvane32"},
            {Box::Message, "Could not initialize COM port.", "Skyvane32"},
            {Box::YesNo, "Warm reset?", "Skyvane32"},
            {Box::YesNo, "Again?", "Skyvane32"},
            {Box::FileName, "Data Files (*.dat)|*.dat", ""},
            {Box::FileName, "Data Files (*.dat)|*.dat", ""},
        };
        EXPECT_EQ(scripted.boxes, expected);
    }
    // Gone, it no longer answers: the real boxes are back.
    EXPECT_NE(dynamic_cast<QtDialogs*>(&dialogs()), nullptr);
}

TEST(QtFileFilter, PipeFormBecomesQtForm)
{
    struct Row { const char* name; const char* in; const char* out; };
    const Row rows[] = {
        {"two pairs", "Data Files (*.dat)|*.dat|All Files (*.*)|*.*", "Data Files (*.dat);;All Files (*.*)"},
        {"description without list", "Record files|*.rnb", "Record files (*.rnb)"},
        {"several patterns", "Almanac (*.dat;*.alm)|*.dat;*.alm", "Almanac (*.dat *.alm)"},
        {"pattern after the bar wins", "Data Files (*.txt)|*.dat", "Data Files (*.dat)"},
        {"empty", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(toQtFileFilter(row.in).toStdString(), row.out);
    }
}

} // namespace
