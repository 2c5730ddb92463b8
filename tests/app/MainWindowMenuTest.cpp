/*
 * Checks the main window's menu: its whole tree of items, its access keys, the two reset commands
 * and the greying of configuration items. The tree is flattened into a list of entries and
 * compared with a written table, so a changed caption, shortcut, order or state fails there. The
 * reset tests queue an answer to the confirmation box, set off the command, then look at the box
 * shown and the bytes that reached the test device. Each test gets a fresh window and device from
 * the fixture.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <map>
#include <vector>

#include "app/ReplaySession.h"
#include "platform/Lamp.h"
#include "platform/ScriptedDialogs.h"
#include "MainWindowFixture.h"
#include "tests/support/Program.h"

namespace {

// One menu entry as a person sees it.
struct Entry {
    QString path;     // menu captions down to the item, joined by " > "
    QString name;     // object name; empty for a menu
    QString shortcut; // portable text
    bool separator = false;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool operator==(const Entry&) const = default;
};

// googletest calls this to print an entry when a comparison fails; without it the message would be
// raw bytes.
void PrintTo(const Entry& e, std::ostream* os)
{
    *os << e.path.toStdString() << " [" << e.name.toStdString() << "] " << e.shortcut.toStdString()
        << (e.separator ? " separator" : "") << (e.enabled ? "" : " disabled")
        << (e.checkable ? (e.checked ? " ticked" : " unticked") : "");
}

// Walks the menus depth first, adding a menu's own entry just before those of its items, so the
// order of `out` is the order on screen. The path built for a menu becomes the prefix of its
// items: "&Record", then "&Record > &Data Recording", then "&Record > &Data Recording > &On".
void collect(const QList<QAction*>& actions, const QString& prefix, std::vector<Entry>& out)
{
    for (QAction* a : actions) {
        Entry e;
        e.path = prefix.isEmpty() ? a->text() : prefix + " > " + a->text();
        e.separator = a->isSeparator();
        // A dash stands for the caption here, so separators in one menu share a path and are told
        // apart by object name, as N1 and N2 are under "&Initialize".
        if (e.separator)
            e.path = prefix + " > -";
        e.name = a->menu() ? QString() : a->objectName();
        e.shortcut = a->shortcut().toString(QKeySequence::PortableText);
        e.enabled = a->isEnabled();
        e.checkable = a->isCheckable();
        e.checked = a->isChecked();
        out.push_back(e);
        if (QMenu* sub = a->menu())
            collect(sub->actions(), e.path, out);
    }
}

} // namespace

TEST_F(MainWindowTest, MenuAsWritten)
{
    // After path, name and shortcut come separator, enabled, checkable and checked; flags left off
    // a row keep the defaults of Entry, so most rows also state that the item cannot be ticked.
    // Rows must stand in menu order, since the vectors are compared element by element.
    const std::vector<Entry> expected = {
        {"&Initialize", "", "", false, true},
        {"&Initialize > &Cold Reset", "InitializeCold", "Ctrl+K", false, true},
        {"&Initialize > &Warm Reset", "InitializeWarm", "Ctrl+R", false, true},
        {"&Initialize > -", "N1", "", true, true},
        {"&Initialize > Upload &Position...", "InitializePosition", "", false, true},
        {"&Initialize > Upload &Time From PC...", "InitializeTime", "", false, true},
        {"&Initialize > &Upload Almanac...", "InitializeUpload", "", false, true},
        {"&Initialize > -", "N2", "", true, true},
        {"&Initialize > &Download Almanac...", "InitializeDownload", "", false, true},
        {"&Initialize > Down&load Time To PC", "InitializeTimeToPC", "", false, true},
        {"&Configure", "", "", false, true},
        {"&Configure > &I/O Options...", "ConfigureIO", "", false, true},
        {"&Configure > &GPS...", "ConfigureGPS", "", false, true},
        {"&Configure > &Filters...", "ConfigureFilters", "", false, true},
        {"&Configure > &Serial Ports...", "ConfigureSerial", "", false, true},
        {"&Configure > -", "N4", "", true, true},
        {"&Configure > S&hare Stream...", "ConfigureShare", "", false, true},
        {"&Record", "", "", false, true},
        {"&Record > &File...", "RecordFile", "", false, true},
        {"&Record > &Data Recording", "", "", false, true},
        {"&Record > &Data Recording > &On", "RecordDataOn", "", false, true, true, false},
        {"&Record > &Data Recording > O&ff", "RecordDataOff", "", false, true, true, true},
        {"&Profile", "", "", false, true},
        {"&Profile > &Save Profile...", "ProfileSave", "", false, true},
        {"&Profile > &Compare with Receiver...", "ProfileCompare", "", false, true},
        {"&Profile > &Restore Profile...", "ProfileRestore", "", false, true},
        {"&Window", "", "", false, true},
        {"&Window > &Track Status...", "WindowTrack", "", false, true},
        {"&Window > &Product Info...", "WindowProductInfo", "", false, true},
        {"&Window > -", "N3", "", true, true},
        {"&Window > S&ky Plot", "WindowSkyPlot", "", false, true},
        {"&Window > Signal &Levels", "WindowSignalLevels", "", false, true},
        {"&Window > Position &Scatter", "WindowScatter", "", false, true},
        {"&Window > &Event Log", "WindowEventLog", "", false, true},
        {"&Help", "", "", false, true},
        {"&Help > &About...", "HelpAbout", "", false, true},
    };
    std::vector<Entry> actual;
    collect(child<QMenuBar>(form, "MainMenu_Main")->actions(), QString(), actual);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(child<QMenuBar>(form, "MainMenu_Main")->objectName(), "MainMenu_Main");
    EXPECT_EQ(form->menuBar(), child<QMenuBar>(form, "MainMenu_Main"));
}

// Each menu's items, and the menus of the bar, have an access key of their
// own: one that two items share only ever reaches the first.
void expectOwnAccessKeys(const QList<QAction*>& actions, const QString& where)
{
    // Made anew for each call, so keys need to differ only within one menu: "&Cold Reset" and
    // "&Compare with Receiver..." can both use C because they are in different menus.
    std::map<QString, QString> taken; // key, the item that has it
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        // Qt turns the letter after the ampersand into an Alt shortcut, so "O&ff" gives Alt+F; a
        // caption without one gives an empty sequence.
        const QString key = QKeySequence::mnemonic(a->text()).toString(QKeySequence::PortableText);
        EXPECT_FALSE(key.isEmpty()) << where.toStdString() << ": " << a->text().toStdString() << " has none";
        if (!key.isEmpty()) {
            // emplace leaves an existing entry alone and returns it, so on a clash `it` names the
            // item that took the key first.
            const auto [it, own] = taken.emplace(key, a->text());
            EXPECT_TRUE(own) << where.toStdString() << ": " << a->text().toStdString() << " and "
                             << it->second.toStdString() << " both take " << key.toStdString();
        }
        if (QMenu* sub = a->menu())
            expectOwnAccessKeys(sub->actions(), a->text());
    }
}

TEST_F(MainWindowTest, NoTwoItemsOfAMenuShareAnAccessKey)
{
    expectOwnAccessKeys(child<QMenuBar>(form, "MainMenu_Main")->actions(), QStringLiteral("menu bar"));
    // A replay adds its menu to the bar.
    auto* replay = new ReplayControls(*form);
    // Without the replay menu in the bar, the second check would pass by merely repeating the
    // first.
    ASSERT_TRUE(child<QMenuBar>(form, "MainMenu_Main")->actions().contains(replay->ReplayMenu->menuAction()));
    expectOwnAccessKeys(child<QMenuBar>(form, "MainMenu_Main")->actions(), QStringLiteral("menu bar while replaying"));
}

// One key press with the answer to give: the question and caption the box must show, and the exact
// bytes that must go out, none when the answer is No.
struct ResetCase {
    const char* name;
    Qt::Key key;
    bool answer;
    QString question;
    QString caption;
    std::vector<uint8_t> sent;
};

void PrintTo(const ResetCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResetTest : public MainWindowTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetTest, ShortcutAsksAndSendsOnlyOnYes)
{
    const ResetCase& c = GetParam();
    form->show();
    form->activateWindow();
    // Qt delivers a window's shortcuts only while that window is active, so a key sent earlier
    // could be lost and the test would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    ScriptedDialogs boxes;
    // The answer has to be waiting before the key is pressed, as the box is asked for and answered
    // inside keyClick.
    boxes.queueYesNo(c.answer);
    // Leaves only what the key press itself sends to be compared below.
    device->clearEvents();

    QTest::keyClick(form, c.key, Qt::ControlModifier);

    // Comparing the whole list also catches a second box, or none at all.
    const std::vector<ScriptedDialogs::Box> asked = {{ScriptedDialogs::Box::YesNo, c.question, c.caption}};
    EXPECT_EQ(boxes.boxes, asked);
    EXPECT_EQ(device->written(), c.sent);
    // The fixture sets the lamp to grey, so lime here can only come from this command's sending,
    // and a refused reset must leave it grey.
    EXPECT_EQ(child<Lamp>(form, "Shape_TxLED")->brushColor(), c.sent.empty() ? clGray : clLime);
}

// Each command is tried with both answers, so a reset that ignored the reply would fail its No
// case. The names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Menu, ResetTest,
    ::testing::Values(
        ResetCase{"ColdNo", Qt::Key_K, false, "Really clear battery backed-up RAM?", "Cold reset?", {}},
        ResetCase{"ColdYes", Qt::Key_K, true, "Really clear battery backed-up RAM?", "Cold reset?",
                  {0x10, 0x1E, 0x4B, 0x10, 0x03}},
        ResetCase{"WarmNo", Qt::Key_R, false, "Really restart the receiver?", "Warm reset?", {}},
        ResetCase{"WarmYes", Qt::Key_R, true, "Really restart the receiver?", "Warm reset?", {0x10, 0x25, 0x10, 0x03}}),
    [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ResetSendsNothingWhileSendingIsOff)
{
    ScriptedDialogs boxes;
    // Yes is queued so that a refusal by the user cannot be what keeps the port quiet. The
    // question is still asked once; it is the sending that is held back.
    boxes.queueYesNo(true);
    programSession().linkFlags().txEnabled = 0;
    action("InitializeCold")->trigger();
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(device->written().empty());
}

TEST_F(MainWindowTest, EarlyModelGreysGpsFiltersAndSerial)
{
    QAction* items[] = {action("ConfigureIO"), action("ConfigureGPS"), action("ConfigureFilters"), action("ConfigureSerial")};
    // All four are switched on first, so that an item found grey afterwards was greyed by the call
    // under test and not by its starting state. ConfigureIO is in the list to show that the call
    // leaves it usable.
    for (QAction* a : items)
        a->setEnabled(true);
    form->disableConfigurationCommands();
    EXPECT_TRUE(action("ConfigureIO")->isEnabled());
    EXPECT_FALSE(action("ConfigureGPS")->isEnabled());
    EXPECT_FALSE(action("ConfigureFilters")->isEnabled());
    EXPECT_FALSE(action("ConfigureSerial")->isEnabled());
}
