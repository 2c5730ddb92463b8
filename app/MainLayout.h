#pragma once

#include <functional>

class QChar;
class QFontMetrics;
class QString;

// Where the main window's groups and value panels lie: the original form's
// places and widths, widened where the font in use needs more room for the
// widest text a report can put in a panel. Three columns of groups, and
// below them the status strip: the lamps, recording, version and port on one
// row, the hint line across the whole window on the next, and the time to
// the first fix after a reset on the last.
struct MainLayout {
    static constexpr int rowHeight = 19;
    static constexpr int groupsHeight = 293; // the columns end here
    static constexpr int stripTop = 295;
    static constexpr int stripRowHeight = 22;
    static constexpr int stripRows = 3;

    int clientWidth = 0, clientHeight = 0;

    // Left column: Time, Velocity, Delta Position.
    int leftWidth = 0;
    int timePanel = 0;  // Panel_Time .. Panel_TOW
    int valuePanel = 0; // the velocity and delta panels

    // Middle column: Position, Receiver Status.
    int middleX = 0, middleWidth = 0;
    int degreePanel = 0, minutePanel = 0;
    int coordinatePanel = 0; // Panel_X, Panel_Y, Panel_Alt_Z
    int statusPanel = 0;     // Panel_RecMode, Panel_Health, Panel_DGPS

    // Right column: Satellites Utilized, DOP.
    int rightX = 0, rightWidth = 0;
    int svColumn = 0, amuColumn = 0, azColumn = 0, elColumn = 0;
    int dopPanel = 0;

    // Status strip, first row.
    int versionPanel = 0;
    int dataAgePanel = 0; // at the row's right end
    int sharePanel = 0;   // left of the data age
    int serialPanel = 0;  // the least the port gets; it takes the rest of the row

    // Status strip, third row: the time to the first fix after a reset.
    int firstFixPanel = 0;
};

// How wide texts are in the font in use: one character, and a whole text as
// it is drawn.
struct TextWidths {
    std::function<int(QChar)> character;
    std::function<int(const QString&)> text;
};

MainLayout mainLayout(const QFontMetrics& metrics);
MainLayout mainLayout(const TextWidths& widths);
