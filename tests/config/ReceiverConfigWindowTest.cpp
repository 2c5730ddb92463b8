// The Receiver Configuration dialog: its controls, its queries, the 0xBB of
// "&Set Options", the conversion boxes, and report 0xBB in it.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <bit>
#include <cstring>

#include "DialogFixture.h"
#include "platform/Choices.h"
#include "protocol/Codecs.h"
#include "tests/support/Program.h"

namespace {

// Tests share the fixture's window lookup: d() gives the dialog itself, reportPayload() builds
// what a receiver would report, and edits() turns a case's number into a text field. Form_GPS has
// to be a QDialog, because d() dereferences the cast without a check.
class ReceiverConfigWindow : public DialogTest {
protected:
    QDialog& d() { return *qobject_cast<QDialog*>(window("Form_GPS")); }

    // Builds the report without its 0xBB id, so a field at offset n here sits at index n + 1 of a
    // sent packet: the age at 35 is packet byte 36. Elevation is given in radians, the other
    // floats as they are shown.
    static Bytes reportPayload(uint8_t mode, uint8_t dgps, uint8_t dynamics, uint8_t track, float elevation,
                               float signal, float pdopMask, float pdopSwitch, uint8_t age)
    {
        // Bytes that no field covers stay 0xFF, the same filler withFields() uses, so a report and
        // the packet sent back can be compared whole.
        Bytes p(40, 0xFF);
        p[0] = 0x03;
        p[1] = mode;
        p[2] = dgps;
        p[3] = dynamics;
        p[6] = track;
        // The four singles are big-endian and lie back to back from 15 to 30, four bytes each.
        writeBE32(singlePattern(elevation), &p[15]);
        writeBE32(singlePattern(signal), &p[19]);
        writeBE32(singlePattern(pdopMask), &p[23]);
        writeBE32(singlePattern(pdopSwitch), &p[27]);
        p[35] = age;
        return p;
    }

    // The order is the one RefusalCase::edit counts in; i must be 0 to 4, as nothing checks it.
    QLineEdit* edits(int i)
    {
        QLineEdit* all[5] = {control<QLineEdit>("Edit_EMask"), control<QLineEdit>("Edit_SMask"), control<QLineEdit>("Edit_PMask"), control<QLineEdit>("Edit_PSwitch"), control<QLineEdit>("Edit_DGPSAge")};
        return all[i];
    }
};

// -1.0 as a big-endian single, the value a mask carries on the wire when its field still says -1.
const Bytes minusOne = {0xBF, 0x80, 0x00, 0x00};
// The elevation's -1 goes through the degree-to-radian scaling like any other number, so it leaves
// as about -0.01745 and not as -1.0. The last byte depends on the exact factor the program
// multiplies by; a closer value of pi would change it.
const Bytes minusOneDegree = {0xBC, 0x8E, 0xFA, 0x2D};

TEST_F(ReceiverConfigWindow, ControlsAsWritten)
{
    EXPECT_EQ(d().windowTitle(), "Receiver Configuration");
    EXPECT_EQ(d().statusTip(), "Receiver Configuration: Packet BB.");
    EXPECT_EQ(control<QGroupBox>("GroupBox1")->title(), "");
    EXPECT_EQ(control<QGroupBox>("GroupBox1")->statusTip(), "Receiver Configuration: Packet BB");
    struct Row {
        QLabel* label;
        QString caption, hint;
        QWidget* input;
        const char* name;
    };
    // Each row ties a label to its input, so that caption, hint, buddy and group are checked
    // together and a failure names the input through SCOPED_TRACE.
    const Row rows[] = {
        {control<QLabel>("Label_RMode"), "Receiver Mode", "", control<QComboBox>("ComboBox_RMode"), "ComboBox_RMode"},
        {control<QLabel>("Label_DCode"), "Dynamics Code", "", control<QComboBox>("ComboBox_DCode"), "ComboBox_DCode"},
        {control<QLabel>("Label_DifMode"), "DGPS Mode", "Differential GPS Mode", control<QComboBox>("ComboBox_DifMode"), "ComboBox_DifMode"},
        {control<QLabel>("Label_TMode"), "Track Mode", "", control<QComboBox>("ComboBox_TMode"), "ComboBox_TMode"},
        {control<QLabel>("Label_EMask"), "Elevation Mask (degrees)", "Lowest satellite elevation for fixes.", control<QLineEdit>("Edit_EMask"), "Edit_EMask"},
        {control<QLabel>("Label_SMask"), "Signal Level Mask (AMU)", "Minimum signal level for fixes.", control<QLineEdit>("Edit_SMask"), "Edit_SMask"},
        {control<QLabel>("Label_PMask"), "PDOP Mask", "Maximum DOP for fixes.", control<QLineEdit>("Edit_PMask"), "Edit_PMask"},
        {control<QLabel>("Label_PSwitch"), "PDOP Switch", "Selects 2D/3D mode.", control<QLineEdit>("Edit_PSwitch"), "Edit_PSwitch"},
        {control<QLabel>("Label_DGPSAge"), "DGPS Age Limit (seconds)", "Maximum time to use a DGPS correction.", control<QLineEdit>("Edit_DGPSAge"),
         "Edit_DGPSAge"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.label->text(), r.caption);
        EXPECT_EQ(r.label->statusTip(), r.hint);
        EXPECT_EQ(r.label->buddy(), r.input);
        EXPECT_EQ(r.input->objectName(), r.name);
        EXPECT_TRUE(control<QGroupBox>("GroupBox1")->isAncestorOf(r.input));
        // The cast gives null for the four combo boxes, so just the text fields are held to the
        // initial "-1", the number that stands for Don't Set.
        if (auto* edit = qobject_cast<QLineEdit*>(r.input)) {
            EXPECT_EQ(edit->text(), "-1");
        }
    }
    // Row order is part of the protocol, not only of the display: the row index is sent as the
    // code. The "--Not Used--" rows keep later rows on their numbers, such as "DGPS auto" on 3.
    const std::pair<QComboBox*, QStringList> lists[] = {
        {control<QComboBox>("ComboBox_RMode"),
         {"Automatic (2D/3D)", "--Not Used--", "--Not Used--", "Horizontal (2D)", "Full Position (3D)"}},
        {control<QComboBox>("ComboBox_DCode"), {"--Not Used--", "Land", "Sea", "Air", "Stationary"}},
        {control<QComboBox>("ComboBox_DifMode"), {"DGPS off", "DGPS only", "--Not Used--", "DGPS auto"}},
        {control<QComboBox>("ComboBox_TMode"), {"--Not Used--", "Standard All-in-View", "Weighted All-in-View"}},
    };
    for (const auto& [combo, items] : lists) {
        SCOPED_TRACE(combo->objectName().toStdString());
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        EXPECT_EQ(shown, items);
        // No row is selected at first; the placeholder stands in for it, and the field is then
        // sent as 0xFF.
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_EQ(combo->placeholderText(), "Don't Set");
    }
    EXPECT_EQ(control<QPushButton>("Button_SetRcvr")->text(), "&Set Options");
    EXPECT_EQ(child<QPushButton>(window("Form_GPS"), "Button_Cancel")->text(), "&Close");
}

// A query is the two bytes BB 03, while setting the options takes 41 bytes under the same id.
// Creating the window sends one query, and so does each showing after that.
TEST_F(ReceiverConfigWindow, QueriesOnCreationAndOnEveryShowing)
{
    app->forget(AppWindow::Gps);
    app->window(AppWindow::Gps);
    EXPECT_EQ(packets(), (std::vector<Bytes>{{0xBB, 0x03}}));
    // Drops the query sent on creation, so the two counted below come from the two showings alone.
    device->clearEvents();
    EXPECT_TRUE(whileModal(window("Form_GPS"), [&] { action("ConfigureGPS")->trigger(); }, [] {}));
    EXPECT_TRUE(whileModal(window("Form_GPS"), [&] { action("ConfigureGPS")->trigger(); }, [] {}));
    EXPECT_EQ(packets(), (std::vector<Bytes>{{0xBB, 0x03}, {0xBB, 0x03}}));
}

// The edit is kept as a function because the cases are built before a test has its window; the
// controls are looked up when the test body calls it.
struct SetCase {
    const char* name;
    std::function<void()> edit;
    Bytes sent;
};

void PrintTo(const SetCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds the expected 41-byte packet from the untouched dialog's values, then lays the given
// fields over them. Offsets count from the byte after 0xBB, as in reportPayload(): {15, four
// bytes} fills packet bytes 16 to 19. A field must end within the packet, since nothing checks its
// length.
Bytes withFields(std::initializer_list<std::pair<int, Bytes>> fields)
{
    Bytes packet(41, 0xFF);
    packet[0] = 0xBB;
    packet[1] = 0x03;
    // Every mask -1 unless a field says otherwise.
    for (int offset : {19, 23, 27})
        std::copy(minusOne.begin(), minusOne.end(), packet.begin() + 1 + offset);
    // Index 16 is payload offset 15 with the id byte already added; elevation is apart from the
    // loop above because its -1 is scaled.
    std::copy(minusOneDegree.begin(), minusOneDegree.end(), packet.begin() + 16);
    // Must come after the defaults, or they would overwrite the case's own mask values.
    for (const auto& [offset, bytes] : fields)
        std::copy(bytes.begin(), bytes.end(), packet.begin() + 1 + offset);
    return packet;
}

class ReceiverConfigSet : public ReceiverConfigWindow, public ::testing::WithParamInterface<SetCase> {};

// Comparing the whole packet also proves that an edit leaves the other fields at their untouched
// values.
TEST_P(ReceiverConfigSet, SendsTheFortyBytes)
{
    const SetCase& c = GetParam();
    c.edit();
    control<QPushButton>("Button_SetRcvr")->click();
    ASSERT_EQ(packets().size(), 1u);
    EXPECT_EQ(packets()[0], c.sent);
    EXPECT_EQ(packets()[0].size(), 41u);
    EXPECT_TRUE(boxes.boxes.empty());
}

// Ages are cut to whole seconds, so 30.9 gives 0x1E (30) and not 31. An age of 255 gives 0xFF, the
// same byte as an untouched field, so those two packets are equal. A "--Not Used--" row is not
// refused: its index 2 goes out as it is.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ReceiverConfigSet,
    ::testing::Values(
        SetCase{"untouched", [] {}, withFields({})},
        SetCase{"choicesAndFiveDegrees",
                [] {
                    control<QComboBox>("ComboBox_RMode")->setCurrentIndex(4);   // "Full Position (3D)"
                    control<QComboBox>("ComboBox_DCode")->setCurrentIndex(1);   // "Land"
                    // DGPS mode goes to offset 2 and dynamics to offset 3, the reverse of the
                    // order in which the labels are listed above.
                    control<QComboBox>("ComboBox_DifMode")->setCurrentIndex(3); // "DGPS auto"
                    control<QComboBox>("ComboBox_TMode")->setCurrentIndex(2);   // "Weighted All-in-View"
                    // 5 degrees is sent in radians, about 0.08727, which is 3D B2 B8 B8 with the
                    // program's factor.
                    control<QLineEdit>("Edit_EMask")->setText("5");
                },
                withFields({{1, {0x04}}, {2, {0x03}}, {3, {0x01}}, {6, {0x02}}, {15, {0x3D, 0xB2, 0xB8, 0xB8}}})},
        SetCase{"notUsedRowSendsItsIndex", [] { control<QComboBox>("ComboBox_RMode")->setCurrentIndex(2); },
                withFields({{1, {0x02}}})},
        SetCase{"masksUnscaled",
                [] {
                    // These three go out as typed, without scaling: 6 is 40 C0 00 00, 12 is 41 40
                    // 00 00 and 8 is 41 00 00 00.
                    control<QLineEdit>("Edit_SMask")->setText("6");
                    control<QLineEdit>("Edit_PMask")->setText("12");
                    // The blanks around the 8 show that the text is trimmed before it is read as a
                    // number.
                    control<QLineEdit>("Edit_PSwitch")->setText(" 8 ");
                },
                withFields({{19, {0x40, 0xC0, 0x00, 0x00}}, {23, {0x41, 0x40, 0x00, 0x00}}, {27, {0x41, 0x00, 0x00, 0x00}}})},
        SetCase{"ageTruncated", [] { control<QLineEdit>("Edit_DGPSAge")->setText("30.9"); }, withFields({{35, {0x1E}}})},
        SetCase{"ageLargest", [] { control<QLineEdit>("Edit_DGPSAge")->setText("255"); }, withFields({{35, {0xFF}}})},
        SetCase{"ageZero", [] { control<QLineEdit>("Edit_DGPSAge")->setText("0"); }, withFields({{35, {0x00}}})}),
    [](const auto& info) { return std::string(info.param.name); });

// What a report put into the controls is what the button sends; here the first packet repeats the
// reported codes and the second differs by the one choice changed in between.
TEST_F(ReceiverConfigWindow, ReportedModeGoesBackOutUnlessChanged)
{
    dispatch(0xBB, reportPayload(4, 3, 1, 1, 0.0872665f, 6.0f, 12.0f, 8.0f, 30));
    EXPECT_EQ(control<QComboBox>("ComboBox_RMode")->currentText(), "Full Position (3D)");
    control<QPushButton>("Button_SetRcvr")->click();
    control<QComboBox>("ComboBox_RMode")->setCurrentIndex(0);
    control<QPushButton>("Button_SetRcvr")->click();
    ASSERT_EQ(packets().size(), 2u);
    EXPECT_EQ(packets()[0][2], 0x04);
    EXPECT_EQ(packets()[0][3], 0x03);
    EXPECT_EQ(packets()[0][36], 30);
    // Row 0 is a real choice, "Automatic (2D/3D)", and goes out as 0x00; only a box without a
    // selection gives 0xFF.
    EXPECT_EQ(packets()[1][2], 0x00);
}

struct RefusalCase {
    const char* name;
    int edit; // 0 elevation .. 4 DGPS age
    const char* text;
    QString box;
    // Left empty for a number outside its range, where the message itself names the field.
    QString detail{}; // the field's label, for a text that is not a number
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReceiverConfigRefusal : public ReceiverConfigWindow, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal must stop the whole packet, since the fields share it: one bad text means no write at
// all, even with the other fields valid.
TEST_P(ReceiverConfigRefusal, BoxAndNothingSent)
{
    const RefusalCase& c = GetParam();
    edits(c.edit)->setText(QString::fromUtf8(c.text));
    control<QPushButton>("Button_SetRcvr")->click();
    EXPECT_TRUE(device->writes().empty());
    EXPECT_EQ(boxes.boxes,
              (std::vector<ScriptedDialogs::Box>{{ScriptedDialogs::Box::Message, c.box, "Skyvane32", c.detail}}));
    EXPECT_EQ(edits(c.edit)->text(), QString::fromUtf8(c.text)) << "kept for the user to mend";
}

// The limits keep values from changing meaning on the wire. The age has one byte, so 300 would
// arrive as 44 and -5 as 251. -1 is accepted in each field as Don't Set, which is why -3 is
// refused but -1 is not. A signal level of 0 is allowed, a PDOP mask of 0 is not.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ReceiverConfigRefusal,
    ::testing::Values(
        RefusalCase{"lettersInPdopMask", 2, "abc", "'abc' is not a valid floating point value.", "PDOP Mask"},
        RefusalCase{"emptyElevationMask", 0, "", "'' is not a valid floating point value.", "Elevation Mask (degrees)"},
        RefusalCase{"elevationPastZenith", 0, "120",
                    "'120' is not a valid elevation mask: it must be -1 (Don't Set) or 0 to 90 degrees."},
        RefusalCase{"negativeSignalLevel", 1, "-3",
                    "'-3' is not a valid signal level mask: it must be -1 (Don't Set) or 0 AMU or more."},
        RefusalCase{"pdopMaskZero", 2, "0",
                    "'0' is not a valid PDOP mask: it must be -1 (Don't Set) or more than 0."},
        RefusalCase{"ageWouldWrap", 4, "300",
                    "'300' is not a valid DGPS age limit: it must be -1 (Don't Set) or 0 to 255 seconds."},
        RefusalCase{"negativeAge", 4, "-5",
                    "'-5' is not a valid DGPS age limit: it must be -1 (Don't Set) or 0 to 255 seconds."}),
    [](const auto& info) { return std::string(info.param.name); });

// The switch is checked against the mask typed beside it, so the mask has to be valid first. The
// first click therefore complains of the mask 0 alone, and the second, with the mask at 12, of the
// switch 50.
TEST_F(ReceiverConfigWindow, PdopSwitchAboveTheMaskIsRefusedAndNothingSent)
{
    // As a new user tried it: no mask at all, and a switch far above it.
    control<QLineEdit>("Edit_PMask")->setText("0");
    control<QLineEdit>("Edit_PSwitch")->setText("50");
    control<QPushButton>("Button_SetRcvr")->click();
    control<QLineEdit>("Edit_PMask")->setText("12");
    control<QPushButton>("Button_SetRcvr")->click();
    EXPECT_TRUE(device->writes().empty());
    EXPECT_EQ(boxes.texts(),
              (std::vector<QString>{
                  "'0' is not a valid PDOP mask: it must be -1 (Don't Set) or more than 0.",
                  "'50' is not a valid PDOP switch: it must be -1 (Don't Set) or 0 to the PDOP mask (12)."}));
    EXPECT_EQ(control<QLineEdit>("Edit_PSwitch")->text(), "50") << "kept for the user to mend";

    control<QLineEdit>("Edit_PSwitch")->setText("8");
    control<QPushButton>("Button_SetRcvr")->click();
    // Held in a variable because both iterators below must come from the same vector.
    const std::vector<Bytes> sent = packets();
    ASSERT_EQ(sent.size(), 1u);
    // Mask and switch are neighbours, at payload offsets 23 and 27, so packet bytes 24 to 31 hold
    // both: 12.0, then 8.0.
    EXPECT_EQ(Bytes(sent[0].begin() + 24, sent[0].begin() + 32), (Bytes{0x41, 0x40, 0x00, 0x00, 0x41, 0x00, 0x00, 0x00}));
}

// Three fields are wrong, yet one click gives one box. Signal level is checked before the PDOP
// switch and the age, so its text is the one named.
TEST_F(ReceiverConfigWindow, FirstBadTextIsNamed)
{
    control<QLineEdit>("Edit_SMask")->setText("x1");
    control<QLineEdit>("Edit_PSwitch")->setText("x2");
    control<QLineEdit>("Edit_DGPSAge")->setText("999");
    control<QPushButton>("Button_SetRcvr")->click();
    EXPECT_TRUE(device->writes().empty());
    EXPECT_EQ(boxes.texts(), (std::vector<QString>{"'x1' is not a valid floating point value."}));
}

TEST_F(ReceiverConfigWindow, NumbersAreReadWithTheUsersDecimalSeparator)
{
    // A default-constructed QLocale is the current default, so this has to be taken before the
    // next line changes it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    control<QLineEdit>("Edit_SMask")->setText("6,5");
    control<QPushButton>("Button_SetRcvr")->click();
    // In German the point groups thousands, and "12.5" is no valid grouping, so it is refused
    // rather than read as 125 or 12.5.
    control<QLineEdit>("Edit_PMask")->setText("12.5");
    control<QPushButton>("Button_SetRcvr")->click();
    // Restored before the ASSERT below, which returns from the test on failure and would leave
    // German set for the tests that follow.
    QLocale::setDefault(saved);

    const std::vector<Bytes> sent = packets();
    ASSERT_EQ(sent.size(), 1u);
    // 6.5 as a single, at payload offset 19.
    EXPECT_EQ(Bytes(sent[0].begin() + 20, sent[0].begin() + 24), (Bytes{0x40, 0xD0, 0x00, 0x00}));
    EXPECT_EQ(boxes.texts(), (std::vector<QString>{"'12.5' is not a valid floating point value."}));
}

// The user's locale for the length of a test.
class DefaultLocale {
public:
    // By the time this body runs, saved_ has already been constructed and holds the earlier
    // default. Setting the locale in the body, not before the member, is what makes the restore
    // work, also when an ASSERT leaves the test early.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

TEST_F(ReceiverConfigWindow, CommaLocaleSendsTheReportBackAsItCame)
{
    // Needs its name: an unnamed temporary would be destroyed at the end of this line and put the
    // old locale back.
    const DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    // As a receiver reports what it was last sent: 5 degrees as the program
    // scales it, and masks with fractions.
    const Bytes report = reportPayload(4, 3, 1, 2, std::bit_cast<float>(0x3DB2B8B8u), 6.5f, 12.0f, 8.5f, 30);
    // The elevation is given by its bit pattern because only this value survives the trip to "5,0"
    // and back; 0.0872665f also shows as 5 degrees but has other low bits.
    dispatch(0xBB, report);
    EXPECT_EQ(control<QLineEdit>("Edit_EMask")->text(), "5,0");
    EXPECT_EQ(control<QLineEdit>("Edit_SMask")->text(), "6,5");
    EXPECT_EQ(control<QLineEdit>("Edit_PSwitch")->text(), "8,5");
    control<QPushButton>("Button_SetRcvr")->click();
    // Text written with a point would be refused on reading here, so an empty list shows that
    // writing and reading use the same separator.
    EXPECT_EQ(boxes.texts(), std::vector<QString>{});
    // A set packet is the id followed by the report's own 40 bytes, 0xFF filler included.
    Bytes expected = {0xBB};
    expected.insert(expected.end(), report.begin(), report.end());
    EXPECT_EQ(packets(), std::vector<Bytes>{expected});
}

// Goes through a full report, one with codes that have no row, and one that is too short, on the
// same dialog, so each stage starts from what the last one left.
TEST_F(ReceiverConfigWindow, ReportFillsTheDialog)
{
    dispatch(0xBB, reportPayload(4, 3, 1, 2, 0.0872665f, 6.0f, 12.0f, 8.5f, 30));
    EXPECT_EQ(control<QComboBox>("ComboBox_RMode")->currentText(), "Full Position (3D)");
    EXPECT_EQ(control<QComboBox>("ComboBox_DifMode")->currentText(), "DGPS auto");
    EXPECT_EQ(control<QComboBox>("ComboBox_DCode")->currentText(), "Land");
    EXPECT_EQ(control<QComboBox>("ComboBox_TMode")->currentText(), "Weighted All-in-View");
    EXPECT_EQ(control<QLineEdit>("Edit_EMask")->text(), "5.0");
    EXPECT_EQ(control<QLineEdit>("Edit_SMask")->text(), "6.0");
    EXPECT_EQ(control<QLineEdit>("Edit_PMask")->text(), "12.0");
    EXPECT_EQ(control<QLineEdit>("Edit_PSwitch")->text(), "8.5");
    EXPECT_EQ(control<QLineEdit>("Edit_DGPSAge")->text(), "30");

    // Codes beyond the lists show no row, and then go out as FF.
    dispatch(0xBB, reportPayload(5, 0xFF, 9, 3, 0.0872665f, 6.0f, 12.0f, 8.5f, 30));
    // The codes 5, 9 and 3 lie just past or beyond lists of five, five and three rows, and 0xFF
    // beyond the four DGPS rows. The earlier selections must be cleared, not kept.
    for (QComboBox* combo : {control<QComboBox>("ComboBox_RMode"), control<QComboBox>("ComboBox_DifMode"), control<QComboBox>("ComboBox_DCode"), control<QComboBox>("ComboBox_TMode")}) {
        EXPECT_EQ(combo->currentIndex(), -1) << combo->objectName().toStdString();
        EXPECT_EQ(combo->currentText(), "") << "the placeholder shows";
    }
    control<QPushButton>("Button_SetRcvr")->click();
    ASSERT_EQ(packets().size(), 1u);
    for (int offset : {1, 2, 3, 6})
        EXPECT_EQ(packets()[0][1 + offset], 0xFF) << offset;

    // One byte short of the layout: nothing from stale bytes.
    control<QLineEdit>("Edit_DGPSAge")->setText("-1");
    // The age of 7 sits at offset 35 and survives the cut to 39 bytes, so a handler that checked
    // only for the bytes it reads would show it. The field is set to -1 first to make such a
    // change visible.
    Bytes cut = reportPayload(0, 0, 0, 0, 0, 0, 0, 0, 7);
    cut.resize(39);
    dispatch(0xBB, cut);
    EXPECT_EQ(control<QLineEdit>("Edit_DGPSAge")->text(), "-1");
}

// The report fills the fields first, so the clipping check meets real values and selected rows
// instead of placeholders.
TEST_F(ReceiverConfigWindow, LaidOutWhole)
{
    dispatch(0xBB, reportPayload(4, 3, 1, 2, 0.0872665f, 6.0f, 12.0f, 8.0f, 30));
    d().show();
    expectNothingClipped(d());
    saveArtifact(d(), QStringLiteral("receiver-configuration-dialog.png"));
}

} // namespace
