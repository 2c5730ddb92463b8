/*
 * Keeps window places, open views and two port choices in the settings, and puts them back on a
 * later run. Each window has a group under the windows key, named by one helper for both saving
 * and restoring, so the two sides meet at the same keys. Restoring checks the numbers, fits the
 * rectangle to the screens and then moves the window. A shared event filter marks windows as they
 * are shown, and saving writes a place only for those marked or still visible.
 */
#include "app/RememberedSettings.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "app/Application.h"
#include "platform/ScreenPlace.h"
#include "platform/SettingsPlace.h"

namespace {

bool isOptionalView(const QWidget* window)
{
    // A window without the property gives an invalid variant, which reads as false.
    return window->property(optionalViewProperty).toBool();
}

// The program's own windows: the Form_* windows and the optional views of
// `mainWindow`'s application, and those made outside every application. Qt's
// passing windows (menus, message boxes) are left out.
std::vector<QWidget*> programWindows(const QWidget* mainWindow)
{
    const Application* app = Application::of(mainWindow);
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Application* owner = Application::of(w);
        // A window that belongs to no application is taken whichever main window asks; one owned
        // by another application is left to that one.
        if ((!owner || owner == app) && (w->objectName().startsWith(QLatin1String("Form_")) || isOptionalView(w)))
            windows.push_back(w);
    }
    return windows;
}

// A view written without an object name is still known by its class.
QString windowGroup(const QWidget* window)
{
    const QString name = window->objectName().isEmpty() ? QLatin1String(window->metaObject()->className())
                                                         : window->objectName();
    return QLatin1String(settingsKey::windows) + QLatin1Char('/') + name;
}

// No desktop reaches a million pixels; beyond that a place or size is
// damage, and would overflow the arithmetic of rectangles.
constexpr int farthest = 1 << 20;

// Gives nothing for a key that is absent, is not a whole number or lies out of range, so callers
// need one test only: 1048576 passes, 1048577 and "12px" do not.
std::optional<int> readInt(const QSettings& settings, const char* key)
{
    bool ok = false;
    const int value = settings.value(QLatin1String(key)).toInt(&ok);
    return ok && value >= -farthest && value <= farthest ? std::optional<int>(value) : std::nullopt;
}

// Only "true" as the program writes it: a damaged value reads as closed.
bool readOpen(const QSettings& settings)
{
    // Settings kept as text give back a string, other stores a real bool; both forms are taken.
    // Text such as "1" or "TRUE" counts as closed.
    const QVariant value = settings.value(QLatin1String(settingsKey::open));
    return value.typeId() == QMetaType::Bool ? value.toBool() : value.toString() == QLatin1String("true");
}

bool isResizable(QWidget* window)
{
    // A layout that fixes the size does so only once it has been laid out.
    if (QLayout* layout = window->layout())
        layout->activate();
    // Equal minimum and maximum sizes are how Qt expresses a fixed size.
    return window->minimumSize() != window->maximumSize();
}

QList<QRect> screenAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

// Position and size are judged apart: without both x and y nothing is moved, while a missing or
// non-positive size only leaves the window's present size in use.
void restorePlace(QSettings& settings, QWidget* window, const QList<QRect>& screens)
{
    settings.beginGroup(windowGroup(window));
    const std::optional<int> x = readInt(settings, settingsKey::x), y = readInt(settings, settingsKey::y);
    const std::optional<int> width = readInt(settings, settingsKey::width);
    const std::optional<int> height = readInt(settings, settingsKey::height);
    settings.endGroup();
    if (!x || !y)
        return;
    const bool resizable = isResizable(window);
    QSize size = window->size();
    // With limits of 200x150 and 800x600, a remembered 100x2000 becomes 200x600.
    if (resizable && width && height && *width > 0 && *height > 0)
        size = QSize(*width, *height).expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
    const std::optional<QRect> place = placeOnScreens(QRect(QPoint(*x, *y), size), screens, resizable);
    if (!place)
        return;
    // The place may come back with another size than was asked for, so the minimum is applied once
    // more.
    if (resizable)
        window->resize(place->size().expandedTo(window->minimumSize()));
    window->move(place->topLeft());
}

// A window that has never been shown has no place of its own to remember:
// each window is watched for its first showing.
const char shownProperty[] = "skyvaneShownThisRun";

class ShownWatch : public QObject {
public:
    // Returning false lets the show event go on to the window; true would swallow it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            watched->setProperty(shownProperty, true);
        return false;
    }
};

bool shownThisRun(const QWidget* window)
{
    // Visibility is asked as well, for a window already on screen before the filter was installed.
    return window->isVisible() || window->property(shownProperty).toBool();
}

} // namespace

void watchWindowPlace(QWidget* window, bool restore)
{
    // One filter serves all windows and, being static, outlives the call. Installing it again on
    // the same window does not double it, so a window may be passed here twice.
    static ShownWatch watch;
    if (restore)
        restorePlace(*openSettings(), window, screenAreas());
    window->installEventFilter(&watch);
}

void restoreWindowPlaces(const QWidget* mainWindow)
{
    for (QWidget* window : programWindows(mainWindow))
        watchWindowPlace(window, true);
}

void reopenViews(const QWidget* mainWindow)
{
    const auto settings = openSettings();
    for (QWidget* window : programWindows(mainWindow)) {
        if (!isOptionalView(window) || window->isVisible())
            continue;
        settings->beginGroup(windowGroup(window));
        const bool open = readOpen(*settings);
        // Groups nest: left open, this one would become the prefix of the next window's group.
        settings->endGroup();
        if (open)
            window->show();
    }
}

// Takes a name rather than a window, so it can be asked before the view is made. The name must be
// the one windowGroup would use.
bool rememberedOpen(const QString& name)
{
    const auto settings = openSettings();
    settings->beginGroup(QLatin1String(settingsKey::windows) + QLatin1Char('/') + name);
    const bool open = readOpen(*settings);
    settings->endGroup();
    return open;
}

void saveWindowPlaces(const QWidget* mainWindow, const QStringList& viewsNotMade)
{
    if (!mainWindow || !shownThisRun(mainWindow))
        return;
    const auto settings = openSettings();
    for (QWidget* window : programWindows(mainWindow)) {
        settings->beginGroup(windowGroup(window));
        // A window not shown in this run keeps the place stored by an earlier one.
        if (shownThisRun(window)) {
            // x() and y() count the window frame, as move() does, while width() and height() leave
            // it out, as resize() does; so the values can be handed back unchanged.
            settings->setValue(QLatin1String(settingsKey::x), window->x());
            settings->setValue(QLatin1String(settingsKey::y), window->y());
            settings->setValue(QLatin1String(settingsKey::width), window->width());
            settings->setValue(QLatin1String(settingsKey::height), window->height());
        }
        // Written even for a view not shown this time, so an old "true" does not reopen it. It
        // must run while open views are still visible.
        if (isOptionalView(window))
            settings->setValue(QLatin1String(settingsKey::open), window->isVisible());
        settings->endGroup();
    }
    // Only the open flag is written: the place stored for the view stays for when it is next made.
    for (const QString& name : viewsNotMade)
        settings->setValue(QLatin1String(settingsKey::windows) + QLatin1Char('/') + name + QLatin1Char('/')
                               + QLatin1String(settingsKey::open),
                           false);
}

QString rememberedPort()
{
    const QVariant value = openSettings()->value(QLatin1String(settingsKey::lastPort));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void rememberPort(const QString& port)
{
    openSettings()->setValue(QLatin1String(settingsKey::lastPort), port);
}

uint16_t rememberedSharePort()
{
    bool ok = false;
    const uint port = openSettings()->value(QLatin1String(settingsKey::sharePort)).toUInt(&ok);
    // The range is checked before narrowing: 70000 would otherwise turn into port 4464.
    return ok && port <= 65535 ? uint16_t(port) : 0;
}

void rememberSharePort(uint16_t port)
{
    openSettings()->setValue(QLatin1String(settingsKey::sharePort), port);
}
