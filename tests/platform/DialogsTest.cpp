#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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

TEST(ScriptedDialogs, SaveDialogAsksBeforeAnExistingFileIsTaken)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("old.rnb"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString fresh = dir.filePath(QStringLiteral("new.rnb"));

    ScriptedDialogs scripted;
    using Box = ScriptedDialogs::Box;
    const QString filter = QStringLiteral("RNBX Files (*.rnb)|*.rnb");
    // A new name is taken without a question.
    scripted.queueFileName(fresh);
    EXPECT_EQ(dialogs().saveFileName(filter), fresh);
    // An existing one: Yes takes it; No goes back to choosing, here to cancelling.
    scripted.queueFileName(existing);
    scripted.queueYesNo(true);
    EXPECT_EQ(dialogs().saveFileName(filter), existing);
    scripted.queueFileName(existing);
    EXPECT_EQ(dialogs().saveFileName(filter), QString());
    scripted.queueFileName(existing);
    scripted.queueFileName(fresh);
    EXPECT_EQ(dialogs().saveFileName(filter), fresh);

    const Box question{Box::YesNo, ScriptedDialogs::replaceQuestion(existing), ScriptedDialogs::replaceCaption()};
    const Box dialog{Box::SaveFileName, filter, ""};
    EXPECT_EQ(scripted.boxes, (std::vector<Box>{dialog, dialog, question, dialog, question, dialog, question}));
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
