#pragma once

#include <span>

class Application;
class QWidget;
class SerialPort;

// The program's windows. Each is named once, in windowTable().
enum class AppWindow {
    Main,
    Alm,
    Comm,
    Filters,
    InitialPos,
    InitialTime,
    IoOptions,
    Product,
    Gps,
    Serial,
    Track,
    About,
    SkyPlot,
    SignalLevels,
    Scatter,
    EventLog,
    Profile,
    Share,
};
inline constexpr int appWindowCount = int(AppWindow::Share) + 1;

// How its menu item brings a window up.
enum class Opening {
    None,   // no menu item of its own
    Modal,  // waits for the user
    Beside, // stays open beside the main window: shown, in front, active
};

struct WindowEntry {
    AppWindow id;
    const char* objectName;
    QWidget* (*make)(Application& app);
    const char* menuAction; // object name of the menu item that opens it; null for none
    Opening opening;
    // The query whose answer the window shows, sent as its menu item opens it.
    void (*query)(SerialPort& port);
    // Made with the main window; the others when first asked for.
    bool atStart;
    // Put back where it was at the end of the last run as it is made.
    bool restoresPlace;
    // Opened again at the next start when it was open at the end.
    bool remembersOpen;
};

// In the order start-up made them: the main window first, which goes last.
std::span<const WindowEntry> windowTable();
const WindowEntry& windowEntry(AppWindow id);
