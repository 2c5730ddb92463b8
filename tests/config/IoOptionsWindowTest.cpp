// The I/O Options dialog: its controls, its queries, the bytes of "&Set
// Options", and reports 0x55 and 0x8F-15 in it and in the main window.

#include <QComboBox>
#include <QLabel>
#include <QScreen>

#include "DialogFixture.h"
#include "config/DatumReport.h"
#include "platform/Choices.h"
#include "platform/Panel.h"
#include "tests/support/Program.h"

namespace {

class IoOptionsWindow : public DialogTest {
protected:
    QDialog& d() { return *qobject_cast<QDialog*>(window("Form_IOOptions")); }

    void choose(std::initializer_list<int> indices, int datumRow)
    {
        RadioGroup* groups[6] = {control<RadioGroup>("RadioGroup_Format"), control<RadioGroup>("RadioGroup_AltOut"), control<RadioGroup>("RadioGroup_AltIn"),
                                 control<RadioGroup>("RadioGroup_Precision"), control<RadioGroup>("RadioGroup_Velocity"), control<RadioGroup>("RadioGroup_Timing")};
        int i = 0;
        for (int index : indices)
            groups[i++]->setItemIndex(index);
        setComboIndex(control<QComboBox>("ComboBox_Datum"), datumRow);
    }

    // Builds an 8F-15 payload: subcode 0x15, the datum index high byte first, and 40 zero bytes,
    // 43 in all. For 179 it begins 15 00 B3.
    static Bytes datumPayload(uint16_t index)
    {
        Bytes p(43, 0x00);
        p[0] = 0x15;
        p[1] = uint8_t(index >> 8);
        p[2] = uint8_t(index);
        return p;
    }
};

TEST_F(IoOptionsWindow, ControlsAsWritten)
{
    EXPECT_EQ(d().windowTitle(), "I/O Options");
    EXPECT_EQ(d().statusTip(), "Input/Output Options: Packets 35, 8E-15, 55, 8F-15.");
    EXPECT_EQ(child<QGroupBox>(window("Form_IOOptions"), "GroupBox_Position")->title(), "Position");
    struct Group {
        RadioGroup* group;
        const char* name;
        QString title;
        QStringList items;
        QString hint;
    };
    const Group groups[] = {
        {control<RadioGroup>("RadioGroup_Format"), "RadioGroup_Format", "Output Format", {"XYZ ECEF", "LLA"}, "Position output: packets 35, 55."},
        {control<RadioGroup>("RadioGroup_AltOut"), "RadioGroup_AltOut", "LLA Altitude output", {"HAE (datum)", "MSL geoid"},
         "LLA altitude output: packets 35, 55."},
        {control<RadioGroup>("RadioGroup_Precision"), "RadioGroup_Precision", "Precision of Output", {"single", "double"},
         "Precision of output: packets 35, 55."},
        {control<RadioGroup>("RadioGroup_AltIn"), "RadioGroup_AltIn", "Altitude Input", {"HAE (datum)", "MSL geoid"},
         "LLA  altitude input: packets 35, 55."},
        {control<RadioGroup>("RadioGroup_Velocity"), "RadioGroup_Velocity", "Velocity", {"XYZ ECEF output", "ENU output"},
         "Velocity output: packets 35, 55."},
        {control<RadioGroup>("RadioGroup_Timing"), "RadioGroup_Timing", "Timing", {"GPS time", "UTC time"}, "Timing output: packets 35, 55."},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(g.group->objectName(), g.name);
        EXPECT_EQ(g.group->title(), g.title);
        EXPECT_EQ(g.group->items(), g.items);
        EXPECT_EQ(g.group->statusTip(), g.hint);
        // An index of -1 means that no button is chosen, so a group does not pretend to know the
        // receiver's setting before a report.
        EXPECT_EQ(g.group->itemIndex(), -1);
    }
    EXPECT_TRUE(child<QGroupBox>(window("Form_IOOptions"), "GroupBox_Position")->isAncestorOf(control<RadioGroup>("RadioGroup_AltIn")));
    EXPECT_TRUE(child<QGroupBox>(window("Form_IOOptions"), "GroupBox_Position")->isAncestorOf(control<QComboBox>("ComboBox_Datum")));
    EXPECT_FALSE(child<QGroupBox>(window("Form_IOOptions"), "GroupBox_Position")->isAncestorOf(control<RadioGroup>("RadioGroup_Velocity")));
    EXPECT_EQ(child<QLabel>(window("Form_IOOptions"), "Label1")->text(), "Datum:");
    EXPECT_EQ(child<QLabel>(window("Form_IOOptions"), "Label1")->statusTip(), "Set datum: packets 8E-15, 8F-15.");
    EXPECT_EQ(control<QComboBox>("ComboBox_Datum")->statusTip(), "Set datum: packets 8E-15, 8F-15.");
    // The row number doubles as the datum index sent in 8E-15 and reported in 8F-15, so the order
    // matters and not just the set of names. ASSERT stops at the first wrong row instead of
    // reporting up to 180 of them.
    ASSERT_EQ(control<QComboBox>("ComboBox_Datum")->count(), 180);
    for (int row = 0; row < 180; ++row)
        ASSERT_EQ(control<QComboBox>("ComboBox_Datum")->itemText(row), QLatin1String(datumNames[row])) << row;
    EXPECT_EQ(control<QComboBox>("ComboBox_Datum")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>("ComboBox_Datum")->currentText(), "");
    EXPECT_EQ(control<QPushButton>("Button_SetOptions")->text(), "&Set Options");
    EXPECT_EQ(child<QPushButton>(window("Form_IOOptions"), "Button_Close")->text(), "&Close");
    EXPECT_EQ(child<QLabel>(form, "Label_TimeMode")->text(), "?");
}

TEST_F(IoOptionsWindow, QueriesOnCreationAndFromTheMenuInOrder)
{
    // Dropping the window and asking for it again has it made anew, so its creation query shows:
    // 0x35 alone, without the datum query that the menu adds.
    app->forget(AppWindow::IoOptions);
    app->window(AppWindow::IoOptions);
    EXPECT_EQ(packets(), (std::vector<Bytes>{{0x35}}));

    device->clearEvents();
    // The last callable is empty because only the queries matter here. The menu asks for the datum
    // first and the options second, and the list compares in that order.
    const bool modal = whileModal(window("Form_IOOptions"), [&] { action("ConfigureIO")->trigger(); }, [] {});
    EXPECT_TRUE(modal);
    EXPECT_EQ(packets(), (std::vector<Bytes>{{0x8E, 0x15}, {0x35}}));
    EXPECT_FALSE(window("Form_IOOptions")->isVisible());
}

// indices must hold all six entries, since the test reads 0 to 5 unchecked. sent lists both
// packets, options before datum.
struct SetCase {
    const char* name;
    std::vector<int> indices; // format, alt out, alt in, precision, velocity, timing
    int datumRow;
    std::vector<Bytes> sent;
};

void PrintTo(const SetCase& c, std::ostream* os)
{
    *os << c.name;
}

class IoOptionsSet : public IoOptionsWindow, public ::testing::WithParamInterface<SetCase> {};

TEST_P(IoOptionsSet, SendsOptionsThenDatum)
{
    const SetCase& c = GetParam();
    // This order must match that of indices in SetCase; all are radio groups, so a swap would
    // compile and show only as wrong bytes.
    RadioGroup* groups[6] = {control<RadioGroup>("RadioGroup_Format"), control<RadioGroup>("RadioGroup_AltOut"), control<RadioGroup>("RadioGroup_AltIn"),
                             control<RadioGroup>("RadioGroup_Precision"), control<RadioGroup>("RadioGroup_Velocity"), control<RadioGroup>("RadioGroup_Timing")};
    for (int i = 0; i < 6; ++i)
        groups[i]->setItemIndex(c.indices[i]);
    setComboIndex(control<QComboBox>("ComboBox_Datum"), c.datumRow);
    control<QPushButton>("Button_SetOptions")->click();
    EXPECT_EQ(packets(), c.sent);
    EXPECT_TRUE(boxes.boxes.empty());
}

// First option byte, in hex: 01 for ECEF or 02 for LLA, plus 04 for MSL out, 08 for MSL in and 10
// for double. So mixed gives 02 + 04 + 10 = 16, and everySecondItem adds 08 for 1E. Then come 01
// or 02 for velocity, 00 or 01 for timing, and 00. The datum row goes out as 16 bits: 179 is 00
// B3, and no row, -1, is FF FF.
INSTANTIATE_TEST_SUITE_P(
    Bytes, IoOptionsSet,
    ::testing::Values(
        // "LLA", "MSL geoid" out, "HAE (datum)" in, "double", "ENU output", "UTC time", "WGS-84".
        SetCase{"mixed", {1, 1, 0, 1, 1, 1}, 0, {{0x35, 0x16, 0x02, 0x01, 0x00}, {0x8E, 0x15, 0x00, 0x00}}},
        SetCase{"everyFirstItem", {0, 0, 0, 0, 0, 0}, 16, {{0x35, 0x01, 0x01, 0x00, 0x00}, {0x8E, 0x15, 0x00, 0x10}}},
        SetCase{"everySecondItem", {1, 1, 1, 1, 1, 1}, 179, {{0x35, 0x1E, 0x02, 0x01, 0x00}, {0x8E, 0x15, 0x00, 0xB3}}},
        SetCase{"noDatumRow", {0, 0, 0, 0, 0, 0}, -1, {{0x35, 0x01, 0x01, 0x00, 0x00}, {0x8E, 0x15, 0xFF, 0xFF}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IoOptionsWindow, SetOptionsBeforeAnyReportSendsNothingAndSaysWhy)
{
    control<QPushButton>("Button_SetOptions")->click();
    // One group chosen by hand is not enough either.
    control<RadioGroup>("RadioGroup_Format")->setItemIndex(1);
    control<QPushButton>("Button_SetOptions")->click();
    EXPECT_TRUE(device->writes().empty());
    // One box is built and expected twice, since both clicks must give the same message: choosing
    // one of the six groups leaves five without a choice.
    const ScriptedDialogs::Box box{ScriptedDialogs::Box::Message,
                                   "Choose one item in each group first: the receiver's options have not been "
                                   "read yet. Nothing was sent.",
                                   "Skyvane32"};
    EXPECT_EQ(boxes.boxes, (std::vector<ScriptedDialogs::Box>{box, box}));

    // After the first report every group has its choice.
    dispatch(0x55, {0x02, 0x02, 0x00, 0x00});
    control<QPushButton>("Button_SetOptions")->click();
    // The options and the datum. No 8F-15 report has come, so a missing datum row does not hold
    // back the send as a missing group choice does.
    EXPECT_EQ(packets().size(), 2u);
}

struct ReportCase {
    const char* name;
    Bytes payload;
    int format, altOut, altIn, precision, velocity, timing;
    QString labelDatum, labelDatumHint, timeMode;
};

void PrintTo(const ReportCase& c, std::ostream* os)
{
    *os << c.name;
}

class IoOptionsReport : public IoOptionsWindow, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(IoOptionsReport, FillsTheDialogAndTheMainWindow)
{
    const ReportCase& c = GetParam();
    dispatch(0x55, c.payload);
    EXPECT_EQ(control<RadioGroup>("RadioGroup_Format")->itemIndex(), c.format);
    EXPECT_EQ(control<RadioGroup>("RadioGroup_AltOut")->itemIndex(), c.altOut);
    EXPECT_EQ(control<RadioGroup>("RadioGroup_AltIn")->itemIndex(), c.altIn);
    EXPECT_EQ(control<RadioGroup>("RadioGroup_Precision")->itemIndex(), c.precision);
    EXPECT_EQ(control<RadioGroup>("RadioGroup_Velocity")->itemIndex(), c.velocity);
    EXPECT_EQ(control<RadioGroup>("RadioGroup_Timing")->itemIndex(), c.timing);
    EXPECT_EQ(child<QLabel>(form, "Label_Datum")->text(), c.labelDatum);
    EXPECT_EQ(child<QLabel>(form, "Label_Datum")->statusTip(), c.labelDatumHint);
    EXPECT_EQ(child<QLabel>(form, "Label_Datum")->toolTip(), c.labelDatumHint);
    EXPECT_EQ(child<QLabel>(form, "Label_Datum")->accessibleDescription(), c.labelDatumHint);
    EXPECT_EQ(child<QLabel>(form, "Label_TimeMode")->text(), c.timeMode);
}

// The first byte is read bit by bit: 1A is 10 + 08 + 02, so double, MSL input and LLA with HAE
// output. LLA wins when both format bits are set, as in 03. With ECEF the altitude label is blank,
// although 05 still selects MSL in the dialog. In the third byte 01 means UTC, while 02 leaves GPS
// time.
INSTANTIATE_TEST_SUITE_P(
    Reports, IoOptionsReport,
    ::testing::Values(
        ReportCase{"llaHae", {0x02, 0x02, 0x00, 0x00}, 1, 0, 0, 0, 1, 0, "HAE", "Height Above Ellipsoid (datum)", "GPS"},
        ReportCase{"llaMsl", {0x06, 0x02, 0x00, 0x00}, 1, 1, 0, 0, 1, 0, "MSL", "Mean Sea Level (geoid)", "GPS"},
        ReportCase{"ecefBlanksTheLabel", {0x05, 0x01, 0x00, 0x00}, 0, 1, 0, 0, 0, 0, "", "", "GPS"},
        ReportCase{"bothFormatBits", {0x03, 0x01, 0x00, 0x00}, 1, 0, 0, 0, 0, 0, "HAE", "Height Above Ellipsoid (datum)",
                   "GPS"},
        ReportCase{"utc", {0x1A, 0x02, 0x01, 0x00}, 1, 0, 1, 1, 1, 1, "HAE", "Height Above Ellipsoid (datum)", "UTC"},
        ReportCase{"timingOtherBit", {0x01, 0x01, 0x02, 0x00}, 0, 0, 0, 0, 0, 0, "", "", "GPS"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IoOptionsWindow, ReportOverwritesAnUnsentChoiceAndAShortOneIsIgnored)
{
    dispatch(0x55, {0x02, 0x02, 0x01, 0x00});
    // Differs from what both reports below say, so the group shows which of them was taken: the
    // short one leaves 0 here, the full one puts 1 back.
    control<RadioGroup>("RadioGroup_Timing")->setItemIndex(0);
    dispatch(0x55, {0x02, 0x02, 0x01}); // one byte short: nothing changes
    EXPECT_EQ(control<RadioGroup>("RadioGroup_Timing")->itemIndex(), 0);
    dispatch(0x55, {0x02, 0x02, 0x01, 0x00});
    EXPECT_EQ(control<RadioGroup>("RadioGroup_Timing")->itemIndex(), 1);
}

TEST_F(IoOptionsWindow, DatumReportChoosesTheRowAndNamesIt)
{
    // Rows 4 and 13 are both European, so the name alone cannot prove the choice and the row is
    // compared too. 200 lies past the last row, 179, and clears both the box and the panel.
    const struct {
        uint16_t index;
        int row;
        QString name;
    } rows[] = {
        {0, 0, "WGS-84"}, {13, 13, "European"}, {179, 179, "Tokyo GSI coords"}, {200, -1, ""}, {4, 4, "European"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        dispatch(0x8F, datumPayload(r.index));
        EXPECT_EQ(control<QComboBox>("ComboBox_Datum")->currentIndex(), r.row);
        EXPECT_EQ(control<QComboBox>("ComboBox_Datum")->currentText(), r.name);
        EXPECT_EQ(child<Panel>(form, "Panel_Datum")->caption(), r.name);
    }
    // A report cut short shows nothing from stale bytes.
    Bytes shortReport = datumPayload(7);
    // 42 bytes still hold the whole index, so it is the length that rejects the report. The panel
    // keeps the name from the last full one, index 4.
    shortReport.resize(42);
    dispatch(0x8F, shortReport);
    EXPECT_EQ(child<Panel>(form, "Panel_Datum")->caption(), "European");
}

TEST_F(IoOptionsWindow, EveryDatumNameFitsThePanel)
{
    // Measures with the panel's own font against contentsRect(), which leaves out the frame, so
    // the width compared is what the text really has.
    const QFontMetrics metrics(child<Panel>(form, "Panel_Datum")->font());
    for (const char* name : datumNames)
        EXPECT_GE(child<Panel>(form, "Panel_Datum")->contentsRect().width(), metrics.horizontalAdvance(QLatin1String(name))) << name;
}

// Made at start-up and seldom opened: its 180 datum names are measured as it
// first shows, not before the main window can show.
TEST_F(IoOptionsWindow, LaidOutAndCentredAsItFirstShows)
{
    QDialog& made = d();
    EXPECT_EQ(made.minimumSize(), QSize(0, 0)) << "laid out before it was needed";
    made.show();
    EXPECT_EQ(made.size(), made.sizeHint());
    EXPECT_EQ(made.minimumSize(), made.maximumSize()) << "a fixed size";
    // pos() is the top left corner, so the dialog's own half size, rect().center(), is taken off
    // the middle of the screen's free area.
    EXPECT_EQ(made.pos(), made.screen()->availableGeometry().center() - made.rect().center());

    // One put in a place before it shows, as a remembered place is, stays
    // there.
    TForm_IOOptions placed(programSession().port());
    // The move before show() must win over the centring, while the size is still worked out as
    // usual.
    placed.move(12, 34);
    placed.show();
    EXPECT_EQ(placed.pos(), QPoint(12, 34));
    EXPECT_EQ(placed.size(), made.size());
}

TEST_F(IoOptionsWindow, LaidOutWhole)
{
    // 0x12 is LLA, HAE output and double; with ENU output and UTC time after it, every group has a
    // choice before the picture is taken.
    dispatch(0x55, {0x12, 0x02, 0x01, 0x00});
    dispatch(0x8F, datumPayload(141)); // "Prov S. Amer 1956-Venezuela", the longest name
    d().show();
    expectNothingClipped(d());
    saveArtifact(d(), QStringLiteral("io-options-dialog.png"));
}

} // namespace
