// The main window's menu as one table, and the few lines that make it.
#include "app/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <variant>

#include "app/MainWindow.h"

// Object name and the member that holds the menu or item: spelt once.
#define NAMED(member) #member, &TForm_Main::member

namespace {

using F = TForm_Main;

struct Entry {
    // A menu holds the items after it, up to the next menu.
    std::variant<QMenu* F::*, QAction* F::*> member;
    const char* name;
    const char* caption = nullptr; // none for a separator
    void (F::*chosen)() = nullptr;
    QMenu* F::*within = nullptr; // a menu in another menu; else in the bar
    QKeyCombination shortcut = {};
    const char* statusTip = nullptr;
    bool checkable = false, checked = false;

    constexpr Entry key(QKeyCombination keys) const
    {
        Entry e = *this;
        e.shortcut = keys;
        return e;
    }
    constexpr Entry tip(const char* text) const
    {
        Entry e = *this;
        e.statusTip = text;
        return e;
    }
    constexpr Entry tick(bool ticked) const
    {
        Entry e = *this;
        e.checkable = true;
        e.checked = ticked;
        return e;
    }
    constexpr Entry in(QMenu* F::*menu) const
    {
        Entry e = *this;
        e.within = menu;
        return e;
    }
};

constexpr Entry menu(const char* name, QMenu* F::*member, const char* caption)
{
    return {member, name, caption};
}
constexpr Entry item(const char* name, QAction* F::*member, const char* caption, void (F::*chosen)())
{
    return {member, name, caption, chosen};
}
constexpr Entry separator(const char* name, QAction* F::*member)
{
    return {member, name};
}

constexpr Entry entries[] = {
    menu(NAMED(InitializeMenu), "&Initialize"),
    item(NAMED(InitializeCold), "&Cold Reset", &F::InitializeColdClick).key(Qt::CTRL | Qt::Key_K),
    item(NAMED(InitializeWarm), "&Warm Reset", &F::InitializeWarmClick).key(Qt::CTRL | Qt::Key_R),
    separator(NAMED(N1)),
    item(NAMED(InitializePosition), "Upload &Position...", &F::InitializePositionClick),
    item(NAMED(InitializeTime), "Upload &Time From PC...", &F::InitializeTimeClick),
    item(NAMED(InitializeUpload), "&Upload Almanac...", &F::InitializeUploadClick),
    separator(NAMED(N2)),
    item(NAMED(InitializeDownload), "&Download Almanac...", &F::InitializeDownloadClick),
    item(NAMED(InitializeTimeToPC), "Down&load Time To PC", &F::InitializeTimeToPCClick),

    menu(NAMED(ConfigureMenu), "&Configure"),
    item(NAMED(ConfigureIO), "&I/O Options...", &F::ConfigureIOClick),
    item(NAMED(ConfigureGPS), "&GPS...", &F::ConfigureGPSClick),
    item(NAMED(ConfigureFilters), "&Filters...", &F::ConfigureFiltersClick),
    item(NAMED(ConfigureSerial), "&Serial Ports...", &F::ConfigureSerialClick),
    // Between the receiver's settings and the share.
    separator(NAMED(N4)),
    item(NAMED(ConfigureShare), "S&hare Stream...", &F::ConfigureShareClick),

    menu(NAMED(RecordMenu), "&Record"),
    item(NAMED(RecordFile), "&File...", &F::RecordFileClick),
    menu(NAMED(RecordData), "&Data Recording").in(&F::RecordMenu),
    item(NAMED(RecordDataOn), "&On", &F::RecordDataOnClick).tick(false),
    item(NAMED(RecordDataOff), "O&ff", &F::RecordDataOffClick).tick(true),

    // The receiver's settings saved to a file, set beside one, and sent back
    // from one.
    menu(NAMED(ProfileMenu), "&Profile"),
    item(NAMED(ProfileSave), "&Save Profile...", &F::ProfileSaveClick)
        .tip("Save every setting the receiver reports to a profile file"),
    item(NAMED(ProfileCompare), "&Compare with Receiver...", &F::ProfileCompareClick)
        .tip("Show a profile file beside the receiver's settings"),
    item(NAMED(ProfileRestore), "&Restore Profile...", &F::ProfileRestoreClick)
        .tip("Send the settings of a profile file that the receiver holds otherwise"),

    menu(NAMED(WindowMenu), "&Window"),
    item(NAMED(WindowTrack), "&Track Status...", &F::WindowTrackClick),
    item(NAMED(WindowProductInfo), "&Product Info...", &F::WindowProductInfoClick),
    // Between the receiver's windows and the views.
    separator(NAMED(N3)),
    item(NAMED(WindowSkyPlot), "S&ky Plot", &F::WindowSkyPlotClick),
    item(NAMED(WindowSignalLevels), "Signal &Levels", &F::WindowSignalLevelsClick),
    item(NAMED(WindowScatter), "Position &Scatter", &F::WindowScatterClick),
    item(NAMED(WindowEventLog), "&Event Log", &F::WindowEventLogClick),

    menu(NAMED(HelpMenu), "&Help"),
    item(NAMED(HelpAbout), "&About...", &F::HelpAboutClick),
};

#undef NAMED

} // namespace

void buildMainMenu(TForm_Main& form)
{
    form.MainMenu_Main = form.menuBar();
    form.MainMenu_Main->setObjectName(QStringLiteral("MainMenu_Main"));
    QMenu* current = nullptr;
    for (const Entry& e : entries) {
        const QString caption = QString::fromUtf8(e.caption);
        if (const auto* member = std::get_if<QMenu* F::*>(&e.member)) {
            current = e.within ? (form.*e.within)->addMenu(caption) : form.MainMenu_Main->addMenu(caption);
            current->setObjectName(QLatin1String(e.name));
            form.*(*member) = current;
            continue;
        }
        QAction* action = e.caption ? current->addAction(caption) : current->addSeparator();
        action->setObjectName(QLatin1String(e.name));
        if (e.shortcut != QKeyCombination())
            action->setShortcut(QKeySequence(e.shortcut));
        if (e.statusTip)
            action->setStatusTip(QString::fromUtf8(e.statusTip));
        action->setCheckable(e.checkable);
        action->setChecked(e.checked);
        if (e.chosen)
            QObject::connect(action, &QAction::triggered, &form, e.chosen);
        form.*std::get<QAction* F::*>(e.member) = action;
    }
}
