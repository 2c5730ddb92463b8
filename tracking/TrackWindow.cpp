/*
 * Lays out the tracking window by hand at a fixed size: headings on top, eight channel rows below
 * them, then the list of satellites in the fix and the four DOPs. A row is one string of
 * fixed-width fields, so the row font is chosen first and its character width then places each
 * heading over its field. The constructor creates the controls and stores them in the form's
 * members, leaving the value panels empty for the report handlers to fill through those pointers.
 */
#include "tracking/TrackWindow.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "platform/Panel.h"

namespace {

constexpr int clientWidth = 557;
constexpr int trackClientHeight = 256;
constexpr int rowWidth = 548;
constexpr int rowHeight = 21;
constexpr int rowTextIndent = 3;
// Characters of a full tracking line.
constexpr int lineLength = 68;

// The columns of a tracking line: every value right-aligned in its width.
struct Column {
    // The object name given to the heading label.
    const char* name;
    const char* caption;
    const char* hint;
    // In characters, counting the blanks that separate a value from the field before it.
    int width;
};

// The widths add up to 68, the length of a full line. The order is that of the fields and also of
// the headings array in the constructor, so a column added or moved here must change there too.
constexpr Column columns[] = {
    {"Label_SV", "SV", "Satellite Vehicle", 3},
    {"Label_Slot", "Slot", "Slot Number", 3},
    {"Label_Chan", "Chan", "Receiver Channel", 4},
    {"Label_Acq", "Acq", "Acquisition Flag: 0=never aquired; 1=acquired; 2=re-opened search", 5},
    {"Label_Eph", "Eph", "Ephemeris Flag: >0 indicates good ephemeris", 4},
    {"Label_AMU", "AMU", "Signal Strength", 8},
    {"Label_Time", "Time", ">=0 is time of last measurement; 0 indicates no measurements taken", 10},
    {"Label_Elev", "Elev", "The SV's approximate elevation above the horizon", 6},
    {"Label_Azim", "Azim", "The SV's approximate azimuth from true north", 7},
    {"Label_Old", "Old", "Old Data Flag: >0 when last measurement is too old to use", 5},
    {"Label_Intms", "Intms", "Integer Millisecond Flag: 0 when don't have knowledge of integer ms", 5},
    {"Label_Data", "Data", "Bad Data Flag: 1=bad parity; 2=bad ephemeris health", 4},
    {"Label_Dcol", "Dcol", "Data Collection Flag: >0 when trying to collect data from SV", 4},
};

// A fixed-pitch font of 15 pixels where a whole line fits the row; smaller
// where this system's fixed-pitch face runs wider.
QFont rowFont()
{
    // The style hint steers the choice to a typewriter face where Courier is not installed.
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // QFontInfo tells which font was really matched, not the one asked for. A proportional face
    // would break the columns, so the system's own fixed font takes over.
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // 548 less an indent of 3 on each side and 4 to spare leaves 538 pixels. For 68 characters
    // that means at most 7 whole pixels each, as 8 would need 544.
    const int room = rowWidth - 2 * rowTextIndent - 4;
    // Goes from large to small and stops at the first size that fits. If none does, the font
    // leaves the loop at 9 pixels.
    for (int size = 15; size >= 9; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(QString(lineLength, QLatin1Char('0'))) <= room)
            break;
    }
    return font;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text)
{
    // The parent owns the label and deletes it, so callers need only keep the pointer; the same
    // holds for makePanel.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

Panel* makePanel(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* panel = new Panel(parent, QString());
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(x, y, w, h);
    return panel;
}

} // namespace

TForm_Track::TForm_Track(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Track"));
    setWindowTitle(QStringLiteral("Tracking Status"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Every position below is absolute, so the window must not be resized.
    setFixedSize(clientWidth, trackClientHeight);
    // A small face, so the headings fit over fields of three characters.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    const QFont fixed = rowFont();
    // One digit stands for all characters, which holds only because the font is fixed-pitch.
    const int charWidth = QFontMetrics(fixed).horizontalAdvance(QLatin1Char('0'));

    // Rows: a container panel holding eight lowered lines.
    const int rowsLeft = (clientWidth - rowWidth - 4) / 2, rowsTop = 24;
    Panel_Rows = new QFrame(this);
    Panel_Rows->setObjectName(QStringLiteral("Panel_Rows"));
    Panel_Rows->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The 4 extra pixels each way leave a 2-pixel border around the rows, matching the offset of 2
    // they are placed at.
    Panel_Rows->setGeometry(rowsLeft, rowsTop, rowWidth + 4, 8 * rowHeight + 4);
    static const char* const rowNames[8] = {"Panel_TS1", "Panel_TS2", "Panel_TS3", "Panel_TS4",
                                            "Panel_TS5", "Panel_TS6", "Panel_TS7", "Panel_TS8"};
    // Addresses of the members, so that the loop can fill them in; must stay in the order of
    // rowNames.
    Panel** const named[8] = {&Panel_TS1, &Panel_TS2, &Panel_TS3, &Panel_TS4,
                              &Panel_TS5, &Panel_TS6, &Panel_TS7, &Panel_TS8};
    for (int i = 0; i < 8; ++i) {
        Panel* row = makePanel(Panel_Rows, rowNames[i], 2, 2 + i * rowHeight, rowWidth, rowHeight);
        row->setFont(fixed);
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->setIndent(rowTextIndent);
        row->setFontColor(clBlack);
        row->setAccessibleName(QStringLiteral("Channel %1").arg(i + 1));
        row->setHint(QStringLiteral("Tracking Status: Packet 3C, 5C"));
        // Each row can be reached both by its own member and by its 0-based channel index, which
        // ageChannels uses.
        Panel_TS[i] = *named[i] = row;
    }

    // Headings right-aligned over the right edge of their fields, as the
    // values below them are.
    QLabel** const headings[] = {&Label_SV, &Label_Slot, &Label_Chan, &Label_Acq, &Label_Eph,
                                 &Label_AMU, &Label_Time, &Label_Elev, &Label_Azim, &Label_Old,
                                 &Label_Intms, &Label_Data, &Label_Dcol};
    // Where a row's first character starts, in window coordinates: container, row offset, row
    // frame, indent. It reads Panel_TS1, so the rows must exist by now.
    const int textLeft = rowsLeft + 2 + Panel_TS1->frameWidth() + rowTextIndent;
    int end = 0;
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        const Column& c = columns[i];
        // Right edge of the field, counted in characters from the start of the line.
        end += c.width;
        QLabel* label = makeLabel(this, c.name, QLatin1String(c.caption));
        label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        // Half a character wider than the field, to give the caption some room on the left.
        const int w = c.width * charWidth + charWidth / 2;
        // Slot, for example, ends at character 6. With 7-pixel characters its label is 24 wide and
        // runs from 18 to 42 past textLeft.
        label->setGeometry(textLeft + end * charWidth - w, 4, w, 18);
        setHint(label, QLatin1String(c.hint));
        *headings[i] = label;
    }

    // The satellites in the fix, then the four DOPs.
    const int listTop = rowsTop + 8 * rowHeight + 4 + 8, lineHeight = 21;
    Label_SVSel = makeLabel(this, "Label_SVSel", QStringLiteral("SV Selection List"));
    Label_SVSel->setGeometry(rowsLeft, listTop, 110, lineHeight);
    // The rest of the row: a twelve-channel receiver's whole list fits.
    Panel_SVSel = makePanel(this, "Panel_SVSel", rowsLeft + 112, listTop, rowWidth + 4 - 112, lineHeight);
    // The list has four characters per PRN, so at 7 pixels each twelve satellites take 336 of the
    // 440 available.
    Panel_SVSel->setFont(fixed);
    Panel_SVSel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel_SVSel->setHint(QStringLiteral("List of SVs used in the current fix"));
    Label_SVSel->setBuddy(Panel_SVSel);

    struct Dop {
        const char* labelName;
        const char* caption;
        const char* panelName;
        QLabel** label;
        Panel** panel;
    };
    // Each entry carries the addresses of its two members, so the loop below can both create the
    // controls and store them.
    const Dop dops[4] = {
        {"Label_PDOP", "PDOP", "Panel_PDOP", &Label_PDOP, &Panel_PDOP},
        {"Label_HDOP", "HDOP", "Panel_HDOP", &Label_HDOP, &Panel_HDOP},
        {"Label_VDOP", "VDOP", "Panel_VDOP", &Label_VDOP, &Panel_VDOP},
        {"Label_TDOP", "TDOP", "Panel_TDOP", &Label_TDOP, &Panel_TDOP},
    };
    // The DOP line starts at 229 and ends at 250, inside the height of 256. The pitch of 138
    // leaves 40 pixels between one panel's end and the next label.
    const int dopTop = listTop + lineHeight + 4, dopPitch = (rowWidth + 4) / 4;
    for (int i = 0; i < 4; ++i) {
        const int x = rowsLeft + i * dopPitch;
        QLabel* label = makeLabel(this, dops[i].labelName, QLatin1String(dops[i].caption));
        label->setGeometry(x, dopTop, 40, lineHeight);
        Panel* panel = makePanel(this, dops[i].panelName, x + 42, dopTop, 56, lineHeight);
        panel->setHint(QStringLiteral("SV Selection: Packet 24, 6D"));
        label->setBuddy(panel);
        *dops[i].label = label;
        *dops[i].panel = panel;
    }

    // Without a screen the position is left as it is.
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}
