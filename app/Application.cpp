/*
 * Owns the session and one slot per table window, and makes windows either at construction or on
 * the first call of window(). Each window made here is marked with this application, so that a
 * menu or dialog inside it can find its way back through of(). open() sends the window's query
 * before showing it. On the way out the open windows are recorded while they still exist, and only
 * then destroyed. The session is declared before the windows and so outlives them.
 */
#include "app/Application.h"

#include <QCoreApplication>
#include <QDialog>
#include <QWidget>

#include <optional>

#include "app/MainWindow.h"
#include "app/MessageBoxLog.h"
#include "app/RememberedSettings.h"
#include "app/Startup.h"
#include "app/ReportDisplay.h"
#include "app/Views.h"
#include "app/WindowNames.h"
#include "link/PortChoice.h"
#include "platform/Dialogs.h"
#include "session/ReceiverSession.h"
#include "views/ViewWindow.h"

namespace {

// The report layer's name of a window, for those reports write into.
std::optional<Window> reportWindow(const char* objectName)
{
    // Only windows numbered up to Alm are searched; one placed after it would not be found.
    for (int w = 0; w <= int(Window::Alm); ++w)
        if (windowName(Window(w)) == objectName)
            return Window(w);
    return std::nullopt;
}

void bringUp(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

Application::Application(const QStringList& arguments, const LinkDevices& devices)
    : session_(std::make_unique<ReceiverSession>(devices))
    , ending_(&QCoreApplication::quit)
{
    // The main window comes first: it is adopted through mainWindow(), which needs its slot
    // filled, and the loop below skips it.
    windows_[int(AppWindow::Main)] = std::make_unique<TForm_Main>(*session_, *this);
    adopt(mainWindow());
    for (const WindowEntry& entry : windowTable()) {
        if (entry.atStart && entry.id != AppWindow::Main) {
            windows_[int(entry.id)].reset(entry.make(*this));
            adopt(*windows_[int(entry.id)]);
        }
        // Where the port dialog was made: the dialogs made after it ask the
        // receiver on the open port.
        if (entry.id == AppWindow::Comm && !arguments.isEmpty()) {
            choosePortFromArgument(session_->link().chosen, arguments.first().toStdString());
            startLink(*this);
        }
    }
    logMessageBoxes(*this, session_->eventLog());
    // Those titled before the main window could watch.
    nameWindowsByTitle();
    // With any view made outside the table.
    restoreWindowPlaces(&mainWindow());
}

Application::~Application()
{
    // Must come before the windows go, as it reads which slots are filled. If it already ran when
    // the main window closed, this call does nothing.
    rememberWindows();
    session_->stopSharing();
    watchMessages(this, {});
    // The main window goes last: its destruction closes the port.
    for (int id = appWindowCount - 1; id >= 0; --id)
        windows_[id].reset();
}

TForm_Main& Application::mainWindow()
{
    return static_cast<TForm_Main&>(*windows_[int(AppWindow::Main)]);
}

QWidget& Application::window(AppWindow id)
{
    std::unique_ptr<QWidget>& kept = windows_[int(id)];
    if (kept)
        return *kept;
    const WindowEntry& entry = windowEntry(id);
    // Kept in its slot before the steps below, so that a lookup of the same id during them returns
    // this window and does not make a second.
    kept.reset(entry.make(*this));
    QWidget* w = kept.get();
    adopt(*w);
    nameWindowByTitle(w);
    watchWindowPlace(w, entry.restoresPlace);
    if (const std::optional<Window> shown = reportWindow(entry.objectName))
        mainWindow().controls().fillLate(*shown);
    if (id == AppWindow::Track)
        markOldTrackingRows(*this);
    // A view draws at the moment it was last refreshed: for a new one that
    // is now, not the clock's zero.
    if (auto* view = qobject_cast<ViewWindow*>(w))
        view->refresh(session_->viewSeconds());
    return *w;
}

QWidget* Application::window(const QString& objectName)
{
    for (const WindowEntry& entry : windowTable())
        if (objectName == QLatin1String(entry.objectName))
            return &window(entry.id);
    return nullptr;
}

namespace {
const char applicationProperty[] = "skyvaneApplication";
}

void Application::adopt(QWidget& window)
{
    // Stored as a plain void pointer made from an Application pointer; of() has to cast it back to
    // that same class.
    window.setProperty(applicationProperty, QVariant::fromValue(static_cast<void*>(this)));
}

const Application* Application::of(const QWidget* widget)
{
    // Up through the windows in between: a menu's popup is a window of its own.
    for (; widget; widget = widget->parentWidget())
        if (const QVariant mark = widget->property(applicationProperty); mark.isValid())
            return static_cast<const Application*>(mark.value<void*>());
    return nullptr;
}

QWidget* Application::madeWindow(std::string_view objectName) const
{
    for (const WindowEntry& entry : windowTable())
        if (objectName == entry.objectName)
            return madeWindow(entry.id);
    return nullptr;
}

void Application::end()
{
    // Calling an empty std::function throws, so an ending set to none simply does nothing.
    if (ending_)
        ending_();
}

void Application::forget(AppWindow id)
{
    // The main window is kept, because mainWindow() dereferences its slot without a check.
    if (id != AppWindow::Main)
        windows_[int(id)].reset();
}

void Application::open(AppWindow id)
{
    const WindowEntry& entry = windowEntry(id);
    if (entry.query)
        entry.query(session_->port());
    QWidget& w = window(id);
    // exec() returns only when the dialog has closed. A modal entry whose window is not a QDialog
    // falls through and is shown like the others.
    if (entry.opening == Opening::Modal) {
        if (auto* dialog = qobject_cast<QDialog*>(&w)) {
            dialog->exec();
            return;
        }
    }
    bringUp(w);
}

void Application::showWindows()
{
    mainWindow().show();
    for (const WindowEntry& entry : windowTable())
        if (entry.remembersOpen && !madeWindow(entry.id) && rememberedOpen(QLatin1String(entry.objectName)))
            window(entry.id);
    reopenViews(&mainWindow());
}

void Application::rememberWindows()
{
    // The first call wins: a later one, made as windows close, would record them as shut.
    if (remembered_ || !windows_[int(AppWindow::Main)])
        return;
    remembered_ = true;
    QStringList notMade;
    // Names the windows that remember being open but have no window in this run, so they are
    // passed on separately from the made ones.
    for (const WindowEntry& entry : windowTable())
        if (entry.remembersOpen && !windows_[int(entry.id)])
            notMade << QLatin1String(entry.objectName);
    saveWindowPlaces(&mainWindow(), notMade);
}
