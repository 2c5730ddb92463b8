#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QRect>
#include <QSettings>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/DialogFolders.h"
#include "platform/QtDialogs.h"
#include "platform/SaveExtension.h"
#include "platform/ScriptedDialogs.h"
#include "platform/SettingsPlace.h"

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
        dialogs().message("Could not initialize COM port.", "Skyvane32", "/dev/ttyUSB7: No such file or directory");
        EXPECT_FALSE(dialogs().askYesNo("Warm reset?", "Skyvane32"));
        // Nothing queued: No, an empty name, and nothing blocks.
        EXPECT_FALSE(dialogs().askYesNo("Again?", "Skyvane32"));
        EXPECT_EQ(dialogs().openFileName("weeks", "Data Files (*.dat)|*.dat", true), "/tmp/a.dat");
        EXPECT_EQ(dialogs().openFileName("days", "Data Files (*.dat)|*.dat", true), QString());

        using Box = ScriptedDialogs::Box;
        const std::vector<Box> expected = {
            {Box::YesNo, "Cold reset?", "Skyvane32"},
            {Box::Message, "Could not initialize COM port.", "Skyvane32"},
            {Box::Message, "Could not initialize COM port.", "Skyvane32", "/dev/ttyUSB7: No such file or directory"},
            {Box::YesNo, "Warm reset?", "Skyvane32"},
            {Box::YesNo, "Again?", "Skyvane32"},
            {Box::FileName, "Data Files (*.dat)|*.dat", "", "", "weeks"},
            {Box::FileName, "Data Files (*.dat)|*.dat", "", "", "days"},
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
    EXPECT_EQ(dialogs().saveFileName("record", filter), fresh);
    // An existing one: Yes takes it; No goes back to choosing, here to cancelling.
    scripted.queueFileName(existing);
    scripted.queueYesNo(true);
    EXPECT_EQ(dialogs().saveFileName("record", filter), existing);
    scripted.queueFileName(existing);
    EXPECT_EQ(dialogs().saveFileName("record", filter), QString());
    scripted.queueFileName(existing);
    scripted.queueFileName(fresh);
    EXPECT_EQ(dialogs().saveFileName("record", filter), fresh);

    const Box question{Box::YesNo, ScriptedDialogs::replaceQuestion(existing), ScriptedDialogs::replaceCaption()};
    const Box dialog{Box::SaveFileName, filter, "", "", "record"};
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

TEST(SaveExtension, NameWithoutOneGetsTheFiltersExtension)
{
    const QString almanac = QStringLiteral("Data Files (*.dat)|*.dat|All Files (*.*)|*.*");
    const QString record = QStringLiteral("RNBX Files (*.rnb)|*.rnb|All Files (*.*)|*.*");
    struct Row { const char* name; QString filter; const char* in; const char* out; };
    const Row rows[] = {
        {"almanac", almanac, "/tmp/week2000", "/tmp/week2000.dat"},
        {"record", record, "/tmp/drive", "/tmp/drive.rnb"},
        {"relative", record, "drive", "drive.rnb"},
        {"own extension kept", record, "/tmp/drive.bin", "/tmp/drive.bin"},
        {"already there", almanac, "/tmp/a.dat", "/tmp/a.dat"},
        {"dot in a folder only", record, "/tmp/v1.2/drive", "/tmp/v1.2/drive.rnb"},
        {"cancelled stays empty", record, "", ""},
        {"first pattern names none", "All Files (*.*)|*.*", "/tmp/x", "/tmp/x"},
        {"no pattern", "", "/tmp/x", "/tmp/x"},
        {"several patterns, the first counts", "Almanac (*.dat;*.alm)|*.dat;*.alm", "/tmp/x", "/tmp/x.dat"},
    };
    // A file already there keeps its name as given, so the rows' /tmp/ names
    // go to a folder that does not exist: anything left in /tmp cannot
    // change them.
    QTemporaryDir dir;
    const QString absent = dir.filePath(QStringLiteral("absent/"));
    const auto inAbsent = [&](const char* name) {
        return QString::fromUtf8(name).replace(QStringLiteral("/tmp/"), absent);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(withFilterExtension(inAbsent(row.in), row.filter), inAbsent(row.out));
    }
    // A file that is there under the name as given (a device, a file picked
    // in the list) is that file.
    const QString plain = dir.filePath(QStringLiteral("plain"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(withFilterExtension(plain, record), plain);
}

TEST(ScriptedDialogs, SaveDialogAddsTheExtensionBeforeAskingAboutTheFile)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("old.rnb")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ScriptedDialogs scripted;
    const QString filter = QStringLiteral("RNBX Files (*.rnb)|*.rnb|All Files (*.*)|*.*");
    scripted.queueFileName(dir.filePath(QStringLiteral("new")));
    EXPECT_EQ(dialogs().saveFileName("record", filter), dir.filePath(QStringLiteral("new.rnb")));
    // "old" is old.rnb, which exists: the question comes, No cancels.
    scripted.queueFileName(dir.filePath(QStringLiteral("old")));
    EXPECT_EQ(dialogs().saveFileName("record", filter), QString());
    ASSERT_EQ(scripted.boxes.size(), 3u);
    EXPECT_EQ(scripted.boxes[2].text, ScriptedDialogs::replaceQuestion(file.fileName()));
    // An existing file without an extension is taken as it is named.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    scripted.queueFileName(plain.fileName());
    scripted.queueYesNo(true);
    EXPECT_EQ(dialogs().saveFileName("record", filter), plain.fileName());
}

// The real save dialog, answered by typing a name into it as a user would;
// a question about replacing a file gets `replace`, and is counted.
QString typedIntoRealSaveDialog(const QString& filter, const QString& typed, bool replace, int& questions,
                                const QString& name = QStringLiteral("record"))
{
    QtDialogs real;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ++questions;
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (questions > 0 && !replace) {
                dialog->reject(); // back at choosing after No: cancel
                return;
            }
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->setText(typed);
            static_cast<QDialog*>(dialog)->accept(); // as the Save button does
        }
    });
    answerer.start(5);
    return real.saveFileName(name, filter);
}

// The folder the real open dialog of this name starts in; it is cancelled.
QString folderOpenedIn(const QString& name)
{
    QtDialogs real;
    QString folder;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            folder = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    answerer.start(5);
    EXPECT_EQ(real.openFileName(name, QStringLiteral("Data Files (*.dat)|*.dat"), true), QString());
    return folder;
}

TEST(QtDialogs, SaveDialogAddsTheExtensionAndAsksAboutTheFileItNames)
{
    QTemporaryDir dir;
    const QString filter = QStringLiteral("Data Files (*.dat)|*.dat|All Files (*.*)|*.*");
    const QString typed = dir.filePath(QStringLiteral("week"));
    int questions = 0;
    const QString chosen = typedIntoRealSaveDialog(filter, typed, true, questions);
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("week.dat")));
    EXPECT_EQ(questions, 0);

    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // week.dat is there now: asked about, Yes takes it, No goes back to choosing.
    EXPECT_EQ(typedIntoRealSaveDialog(filter, typed, true, questions), chosen);
    EXPECT_EQ(questions, 1);
    questions = 0;
    EXPECT_EQ(typedIntoRealSaveDialog(filter, typed, false, questions), QString());
    EXPECT_EQ(questions, 1);
}

TEST(QtDialogs, EachFileDialogStartsWhereItLastChoseAFile)
{
    QTemporaryDir records, almanacs;
    int questions = 0;
    const QString filter = QStringLiteral("Data Files (*.dat)|*.dat");
    ASSERT_FALSE(typedIntoRealSaveDialog(filter, records.filePath(QStringLiteral("a")), true, questions).isEmpty());
    ASSERT_FALSE(typedIntoRealSaveDialog(filter, almanacs.filePath(QStringLiteral("b")), true, questions,
                                         QStringLiteral("almanac")).isEmpty());
    // Kept in the settings, so a later run's dialogs start there too.
    EXPECT_EQ(folderOpenedIn(QStringLiteral("record")), QDir(records.path()).absolutePath());
    EXPECT_EQ(folderOpenedIn(QStringLiteral("almanac")), QDir(almanacs.path()).absolutePath());
    EXPECT_EQ(rememberedFolder(QStringLiteral("replay")), QString());
    // A cancelled dialog leaves the folder as it was.
    EXPECT_EQ(rememberedFolder(QStringLiteral("record")), QDir(records.path()).absolutePath());
}

TEST(DialogFolders, AFolderThatIsNoLongerThereOrIsNoTextIsNotUsed)
{
    QString gone;
    {
        QTemporaryDir dir;
        gone = dir.path();
        rememberFolderOf(QStringLiteral("record"), dir.filePath(QStringLiteral("a.rnb")));
        EXPECT_EQ(rememberedFolder(QStringLiteral("record")), gone);
    }
    EXPECT_EQ(rememberedFolder(QStringLiteral("record")), QString());
    // What a damaged file may hold in its place: a list, a number, a rectangle.
    for (const QVariant& damaged : {QVariant(QStringList{QDir::tempPath(), QDir::tempPath()}), QVariant(12),
                                    QVariant(QRect(1, 2, 3, 4))}) {
        openSettings()->setValue(QStringLiteral("folders/record"), damaged);
        EXPECT_EQ(rememberedFolder(QStringLiteral("record")), QString()) << damaged.typeName();
    }
}

} // namespace
