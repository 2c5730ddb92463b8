#pragma once

#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "app/WindowTable.h"
#include "link/ReceiverLink.h"

class QWidget;
class ReceiverSession;
class TForm_Main;

// The program: one receiver session and the windows that show it, made from
// the window table and owned here. The main window and the few that must
// follow the session from the start are made at once; the others when first
// asked for.
class Application {
public:
    // `arguments` are the command-line arguments after the program name: the
    // first, when present, is the port, opened here (otherwise the port
    // dialog asks for it).
    // The session's link opens its devices with `devices`.
    explicit Application(const QStringList& arguments, const LinkDevices& devices = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    ReceiverSession& session() { return *session_; }
    TForm_Main& mainWindow();

    // The window, made now when it is not yet: put where it was last time
    // and showing what the reports so far wrote into it.
    QWidget& window(AppWindow id);
    template <typename W>
    W& window(AppWindow id)
    {
        return static_cast<W&>(window(id));
    }
    // The window while it is made, else null.
    QWidget* madeWindow(AppWindow id) const { return windows_[int(id)].get(); }
    // The window of the table with this object name, made when it is not yet;
    // null for a name the table does not have.
    QWidget* window(const QString& objectName);

    // The application whose table made the window `widget` lies in (its
    // menus and dialogs too); null for a window made outside every table.
    static const Application* of(const QWidget* widget);
    // The made window of the report layer's name, else null.
    QWidget* madeWindow(std::string_view objectName) const;

    // What closing the main window does besides closing it: the program
    // quits unless another end is given (as where more than one
    // application runs).
    void setEnding(std::function<void()> ending) { ending_ = std::move(ending); }
    void end();

    // The window destroyed; made again when next asked for.
    void forget(AppWindow id);

    // As its menu item does: the window's query sent, then the window shown.
    void open(AppWindow id);
    // The main window, then the views that were open when the program last
    // ended.
    void showWindows();
    // Which windows are open and where they are, for the next start: once,
    // before the first of them closes on the way out.
    void rememberWindows();

private:
    // Marks a window of the table as this application's.
    void adopt(QWidget& window);

    std::unique_ptr<ReceiverSession> session_;
    std::array<std::unique_ptr<QWidget>, appWindowCount> windows_;
    bool remembered_ = false;
    std::function<void()> ending_;
};
