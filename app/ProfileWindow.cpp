/*
 * Shows a profile beside the receiver's values, one table row per field, and can save that
 * comparison as text. showRows is where data comes in: it keeps copies of the profile, its name
 * and the rows, fills the grid, has fitToRows size the window, and brings the first row that is
 * not Same into sight. The kept rows and the summary label later supply the text file, so it
 * matches what is on screen.
 */
#include "app/ProfileWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

#include "app/WholeFile.h"
#include "platform/Dialogs.h"
#include "platform/FormTable.h"
#include "platform/SettingsPlace.h"


namespace {

constexpr const char* textFileFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*";

// The order is shared with the header labels in the constructor and the items array in showRows; a
// new column has to go into all three. ColumnCount stays last so that it equals the number of
// columns, now 5.
enum Column { SettingColumn, FieldColumn, FileColumn, ReceiverColumn, DiffersColumn, ColumnCount };

// Light enough for black text to read on it.
QColor rowColour(ComparisonRow::State state)
{
    switch (state) {
    case ComparisonRow::State::Differs: return QColor(255, 205, 205);
    case ComparisonRow::State::NoAnswer:
    case ComparisonRow::State::NotInFile: return QColor(255, 240, 175);
    case ComparisonRow::State::Same: break;
    }
    // An invalid colour, standing for no tint; showRows does not ask for one when the state is
    // Same.
    return QColor();
}

QTableWidgetItem* cell(const std::string& text)
{
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    // Leaves out ItemIsEditable, so a cell can be selected but not typed into. The item belongs to
    // nobody until setItem hands it to the grid.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

ProfileWindow::ProfileWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Profile"));
    setWindowTitle(QStringLiteral("Receiver Profile"));

    using F = ProfileWindow;
    const FormControl form[] = {
        layoutNamed("Window", nullptr, FormLayout::VBox),
        FORM_KEPT(F::Label_Summary, "Window", inBox(0)).wrap().selectableText(),
        FORM_KEPT(F::Grid_Compare, "Window", inBox(1, 1)).named("Profile beside the receiver"),
        layoutNamed("Buttons", "Window", FormLayout::HBox, inBox(2)),
        FORM_KEPT(F::Button_SaveText, "Buttons", inBox(0), "Save &Text...").plain().onClick<&F::Button_SaveTextClick>(),
        FORM_KEPT(F::Button_Close, "Buttons", inBox(3), "&Close"),
        FORM_KEPT(F::Button_Restore, "Buttons", inBox(1), "&Restore").plain().onClick<&F::restoreAsked>(),
        stretch("Buttons", inBox(2)),
    };
    buildForm(this, this, form);
    // Set before the labels, because QTableWidget labels only columns that exist.
    Grid_Compare->setColumnCount(ColumnCount);
    Grid_Compare->setHorizontalHeaderLabels(
        {QStringLiteral("Setting"), QStringLiteral("Field"), QStringLiteral("In the file"),
         QStringLiteral("In the receiver"), QStringLiteral("Differs")});
    Grid_Compare->verticalHeader()->hide();
    // Rows as close as a list's: the whole profile fits the window.
    Grid_Compare->verticalHeader()->setDefaultSectionSize(Grid_Compare->fontMetrics().height() + 6);
    Grid_Compare->setShowGrid(false);
    Grid_Compare->setAlternatingRowColors(true);
    Grid_Compare->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_Compare->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Compare->setWordWrap(false);
    Grid_Compare->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Grid_Compare->horizontalHeader()->setStretchLastSection(true);
    Grid_Compare->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Button_Restore->setStatusTip(QStringLiteral("Send the settings of this profile that the receiver holds otherwise"));
    connect(Button_Close, &QPushButton::clicked, this, &QDialog::close);
}

void ProfileWindow::showRows(const Profile& profile, const QString& fileName, const std::vector<ComparisonRow>& rows,
                             const QString& summary)
{
    // Copies, since the caller's rows are gone after the call while the window stays open.
    profile_ = profile;
    fileName_ = fileName;
    rows_ = rows;
    Label_Summary->setText(summary);
    // Deletes the old cells but keeps the header labels.
    Grid_Compare->clearContents();
    Grid_Compare->setRowCount(int(rows.size()));
    QFont bold = Grid_Compare->font();
    bold.setBold(true);
    for (int r = 0; r < int(rows.size()); ++r) {
        const ComparisonRow& row = rows[size_t(r)];
        // The setting's name on its first row only: the rows below belong to it.
        const bool first = r == 0 || rows[size_t(r - 1)].setting != row.setting;
        // Needs the rows of one setting to be adjacent. With Filters on rows 0 and 1, row 0 shows
        // the name and row 1 a blank; an empty value shows as "-", so that it does not look like a
        // blank name.
        QTableWidgetItem* items[ColumnCount] = {
            cell(first ? row.settingName : std::string()), cell(row.field),
            cell(row.inFile.empty() ? "-" : row.inFile), cell(row.inReceiver.empty() ? "-" : row.inReceiver),
            cell(differsText(row.state))};
        // Set on each row, so the setting can still be found where its name is left blank.
        items[SettingColumn]->setToolTip(QString::fromStdString(row.settingName));
        if (row.state != ComparisonRow::State::Same) {
            for (QTableWidgetItem* item : items) {
                item->setBackground(rowColour(row.state));
                // The tints are light, and a dark theme's pale text would be hard to read on them.
                item->setForeground(QColor(Qt::black));
            }
            items[DiffersColumn]->setFont(bold);
        }
        for (int c = 0; c < ColumnCount; ++c)
            Grid_Compare->setItem(r, c, items[c]);
    }
    Grid_Compare->resizeColumnsToContents();
    Grid_Compare->clearSelection();
    // Clearing the selection leaves the current cell in place, so that is dropped as well.
    Grid_Compare->setCurrentItem(nullptr);
    fitToRows();
    show();
    raise();
    activateWindow();
    // The first row that needs a look is in sight.
    for (int r = 0; r < int(rows.size()); ++r)
        if (rows[size_t(r)].state != ComparisonRow::State::Same) {
            Grid_Compare->scrollToItem(Grid_Compare->item(r, 0));
            break;
        }
}

void ProfileWindow::fitToRows()
{
    // The frame takes room on both sides, hence twice its width; it counts in the table's width
    // and height alike.
    const int frame = 2 * Grid_Compare->frameWidth();
    int tableWidth = frame;
    // What each column needs, not what it has: the last one stretches.
    QHeaderView* header = Grid_Compare->horizontalHeader();
    // With stretching on, the last column would report the width it was given, and the window
    // could never shrink to a narrower profile. It is turned on again once the widths are added
    // up.
    header->setStretchLastSection(false);
    Grid_Compare->resizeColumnsToContents();
    for (int c = 0; c < ColumnCount; ++c)
        tableWidth += Grid_Compare->columnWidth(c);
    header->setStretchLastSection(true);
    int tableHeight = frame + Grid_Compare->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < Grid_Compare->rowCount(); ++r)
        tableHeight += Grid_Compare->rowHeight(r);
    const QMargins m = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    QSize wanted(m.left() + m.right() + tableWidth, 0);
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 900);
    // At most nine tenths of the screen: 1920 pixels allow 1728. The width is fixed before the
    // height, because the summary's wrapped height depends on it.
    wanted.setWidth(std::min(wanted.width(), screenArea.width() * 9 / 10));
    // A table taller than the screen gets its scroll bar, and room for it.
    const int summaryHeight = Label_Summary->heightForWidth(wanted.width() - m.left() - m.right());
    // Everything except the table. Summary, grid and buttons are stacked, which makes two gaps.
    const int chromeHeight = m.top() + m.bottom() + summaryHeight + 2 * spacing + Button_Close->sizeHint().height();
    const int roomForTable = screenArea.height() * 9 / 10 - chromeHeight;
    // On a screen 1000 high with 150 of chrome, the table gets 900 - 150 = 750; a table needing
    // 800 is cut to that and scrolls.
    if (tableHeight > roomForTable) {
        tableHeight = roomForTable;
        wanted.rwidth() += Grid_Compare->verticalScrollBar()->sizeHint().width();
    }
    wanted.setHeight(chromeHeight + tableHeight);
    // Keeps a short comparison from making a tiny window: neither side goes below 560 by 300.
    resize(wanted.expandedTo(QSize(560, 300)));
}

void ProfileWindow::Button_SaveTextClick()
{
    const QString name = dialogs().saveFileName(QLatin1String(dialogName::profileText), QString::fromLatin1(textFileFilter));
    if (name.isEmpty())
        return;
    QString why;
    // Writes the rows kept by showRows, so nothing is read from the receiver again; a failure is
    // reported with its reason.
    if (!writeWholeFile(name, comparisonText(rows_, Label_Summary->text().toStdString()), why))
        dialogs().message(QStringLiteral("Could not write \"%1\": %2.").arg(name, why), windowTitle());
}
