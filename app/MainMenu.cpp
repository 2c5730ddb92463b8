// The main window's menu as one table, and the builder that walks it.
#include "app/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStringView>

#include <variant>

#include "app/MainWindow.h"

// Object name and the member that holds the menu or item: spelt once.
#define NAMED(member) #member, &TForm_Main::member

namespace {

using F = TForm_Main;

// One row of the menu table. Which pointer type `member` holds decides what the row makes: a QMenu
// member opens a menu, a QAction member adds an item or separator to the menu opened last.
struct Entry {
    // A menu holds the items after it, up to the next menu.
    std::variant<QMenu* F::*, QAction* F::*> member;
    const char* name;
    // Null, not merely empty, is what build() tests for a separator. The text must outlive the
    // window, since build() wraps it without copying; the u"" literals do.
    QStringView caption = {}; // none for a separator
    void (F::*chosen)() = nullptr;
    // The menu named here must have its own row earlier in the table, because build() reads the
    // member when it reaches this row.
    QMenu* F::*within = nullptr; // a menu in another menu; else in the bar
    QKeyCombination shortcut = {};
    QStringView statusTip = {};
    bool checkable = false, checked = false;

    // Each of these four returns a changed copy, so calls can be chained onto a row and the table
    // still be a constant expression. One row can carry several, as in
    // item(...).key(...).tip(...).
    constexpr Entry key(QKeyCombination keys) const { Entry e = *this; e.shortcut = keys; return e; }
    constexpr Entry tip(QStringView text) const { Entry e = *this; e.statusTip = text; return e; }
    constexpr Entry tick(bool ticked) const { Entry e = *this; e.checkable = true; e.checked = ticked; return e; }
    constexpr Entry in(QMenu* F::*menu) const { Entry e = *this; e.within = menu; return e; }
};

constexpr Entry menu(const char* name, QMenu* F::*member, QStringView caption)
{
    return {member, name, caption};
}
constexpr Entry item(const char* name, QAction* F::*member, QStringView caption, void (F::*chosen)())
{
    return {member, name, caption, chosen};
}
// With caption and handler left at their defaults, build() adds a separator and connects nothing
// to it.
constexpr Entry separator(const char* name, QAction* F::*member)
{
    return {member, name};
}

} // namespace

// The window lets its menu table name the members that hold the menus and
// items.
struct MainMenuTable {
    // The bound is left open: the rows in the definition set it, so build() has to stand after
    // that definition to loop over the array.
    static const Entry entries[];
    static void build(TForm_Main& form);
};

// Row order is menu order, and the first row must be a menu. A submenu stays current until the
// next menu row: RecordFile goes into RecordMenu, then RecordData opens inside it and takes
// RecordDataOn and RecordDataOff. A further item for RecordMenu itself would have to stand before
// the RecordData row.
constexpr Entry MainMenuTable::entries[] = {
    menu(NAMED(InitializeMenu), u"&Initialize"),
    item(NAMED(InitializeCold), u"&Cold Reset", &F::InitializeColdClick).key(Qt::CTRL | Qt::Key_K),
    item(NAMED(InitializeWarm), u"&Warm Reset", &F::InitializeWarmClick).key(Qt::CTRL | Qt::Key_R),
    separator(NAMED(N1)),
    item(NAMED(InitializePosition), u"Upload &Position...", &F::InitializePositionClick),
    item(NAMED(InitializeTime), u"Upload &Time From PC...", &F::InitializeTimeClick),
    item(NAMED(InitializeUpload), u"&Upload Almanac...", &F::InitializeUploadClick),
    separator(NAMED(N2)),
    item(NAMED(InitializeDownload), u"&Download Almanac...", &F::InitializeDownloadClick),
    item(NAMED(InitializeTimeToPC), u"Down&load Time To PC", &F::InitializeTimeToPCClick),

    menu(NAMED(ConfigureMenu), u"&Configure"),
    item(NAMED(ConfigureIO), u"&I/O Options...", &F::ConfigureIOClick),
    item(NAMED(ConfigureGPS), u"&GPS...", &F::ConfigureGPSClick),
    item(NAMED(ConfigureFilters), u"&Filters...", &F::ConfigureFiltersClick),
    item(NAMED(ConfigureSerial), u"&Serial Ports...", &F::ConfigureSerialClick),
    // Between the receiver's settings and the share.
    separator(NAMED(N4)),
    item(NAMED(ConfigureShare), u"S&hare Stream...", &F::ConfigureShareClick),

    menu(NAMED(RecordMenu), u"&Record"),
    item(NAMED(RecordFile), u"&File...", &F::RecordFileClick),
    menu(NAMED(RecordData), u"&Data Recording").in(&F::RecordMenu),
    item(NAMED(RecordDataOn), u"&On", &F::RecordDataOnClick).tick(false),
    item(NAMED(RecordDataOff), u"O&ff", &F::RecordDataOffClick).tick(true),

    // The receiver's settings saved to a file, set beside one, and sent back
    // from one.
    menu(NAMED(ProfileMenu), u"&Profile"),
    item(NAMED(ProfileSave), u"&Save Profile...", &F::ProfileSaveClick).tip(u"Save every setting the receiver reports to a profile file"),
    item(NAMED(ProfileCompare), u"&Compare with Receiver...", &F::ProfileCompareClick)
        .tip(u"Show a profile file beside the receiver's settings"),
    item(NAMED(ProfileRestore), u"&Restore Profile...", &F::ProfileRestoreClick)
        .tip(u"Send the settings of a profile file that the receiver holds otherwise"),

    menu(NAMED(WindowMenu), u"&Window"),
    item(NAMED(WindowTrack), u"&Track Status...", &F::WindowTrackClick),
    item(NAMED(WindowProductInfo), u"&Product Info...", &F::WindowProductInfoClick),
    // Between the receiver's windows and the views.
    separator(NAMED(N3)),
    item(NAMED(WindowSkyPlot), u"S&ky Plot", &F::WindowSkyPlotClick),
    item(NAMED(WindowSignalLevels), u"Signal &Levels", &F::WindowSignalLevelsClick),
    item(NAMED(WindowScatter), u"Position &Scatter", &F::WindowScatterClick),
    item(NAMED(WindowEventLog), u"&Event Log", &F::WindowEventLogClick),

    menu(NAMED(HelpMenu), u"&Help"),
    item(NAMED(HelpAbout), u"&About...", &F::HelpAboutClick),
};

#undef NAMED

// Call once per window: a second call would append a second set of menus to the same bar and point
// the members at that one.
void buildMainMenu(TForm_Main& form)
{
    MainMenuTable::build(form);
}

void MainMenuTable::build(TForm_Main& form)
{
    form.MainMenu_Main = form.menuBar();
    form.MainMenu_Main->setObjectName(QStringLiteral("MainMenu_Main"));
    QMenu* current = nullptr;
    for (const Entry& e : entries) {
        // The table's texts as they stand, without copying them.
        const QString caption = QString::fromRawData(e.caption.data(), e.caption.size());
        // get_if gives null for a QAction member, which sends the row on to the item code below.
        if (const auto* member = std::get_if<QMenu* F::*>(&e.member)) {
            current = e.within ? (form.*e.within)->addMenu(caption) : form.MainMenu_Main->addMenu(caption);
            current->setObjectName(QLatin1String(e.name));
            // Stored at once, so that a later row can name this menu in `within`.
            form.*(*member) = current;
            // A menu row ends here, so a shortcut, tip, tick or handler given to one has no
            // effect.
            continue;
        }
        QAction* action = !e.caption.isNull() ? current->addAction(caption) : current->addSeparator();
        action->setObjectName(QLatin1String(e.name));
        if (e.shortcut != QKeyCombination())
            action->setShortcut(QKeySequence(e.shortcut));
        if (!e.statusTip.isNull())
            action->setStatusTip(QString::fromRawData(e.statusTip.data(), e.statusTip.size()));
        action->setCheckable(e.checkable);
        // This emits toggled but not triggered, so the starting tick on RecordDataOff does not run
        // its handler.
        action->setChecked(e.checked);
        // The handlers take no argument, so the checked state that triggered carries is dropped.
        // With the form as receiver, the connection ends when the form is destroyed.
        if (e.chosen)
            QObject::connect(action, &QAction::triggered, &form, e.chosen);
        // Menu rows have already left the loop, so the variant holds a QAction member here and
        // std::get cannot throw. Separators are stored too, as N1 to N4.
        form.*std::get<QAction* F::*>(e.member) = action;
    }
}
