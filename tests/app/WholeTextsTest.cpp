// Every panel, label and list that a report fills shows its whole text for the
// widest values the report carries within what a receiver can report: every
// code of every byte, positions within 100,000 km, speeds to 100 km/s, the
// delta across the whole earth, DOPs to 99999.9, signal levels to 999.9. And
// the hint line shows every hint whole. Widths are measured with the font in
// use (offscreen), against the control's room for text.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QStatusTipEvent>
#include <QStyleOptionComboBox>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/Dispatcher.h"
#include "app/MainWindow.h"
#include "link/PortCodes.h"
#include "link/SerialPortWindow.h"
#include "platform/Panel.h"
#include "protocol/Framing.h"
#include "tests/navigation/PayloadBuilder.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"
#include "tracking/ProductWindow.h"
#include "tracking/TrackWindow.h"

namespace {

using Bytes = std::vector<uint8_t>;

// What a label shows: with a buddy, "&&" is one ampersand and a single one
// marks the mnemonic.
QString shownText(const QLabel* label)
{
    // Double ampersands are parked as \x01 while the single ones are removed, then come back as
    // one: "A && &B" becomes "A & B". Doing the removal first would lose both. Without a buddy the
    // text is returned as it is.
    QString text = label->text();
    if (label->buddy()) {
        text.replace(QLatin1String("&&"), QLatin1String("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    return text;
}

// Qt's indent is -1 when none is set, and subtracting that would add a pixel of room, so it counts
// as 0. With contents 100 wide, an indent of 4 leaves 96 and one of -1 leaves 100.
int roomForText(const QLabel* label)
{
    return label->contentsRect().width() - std::max(label->indent(), 0);
}

// Asks the style for the part of the box that holds the text, without frame and arrow. The
// option's editable flag is set by hand, as initFrom fills in only what all widgets have in
// common.
int roomForText(const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
}

// Feeds reports straight into the dispatcher, without a receiver, and measures all windows after
// each one. A text that does not fit is recorded as a non-fatal failure, so one run lists all the
// controls that are too narrow.
class WholeTexts : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        start();
        // Laid out as when they are open.
        for (QWidget* window : windows())
            window->show();
    }

    // The program's windows, dialogs included.
    static std::vector<QWidget*> windows()
    {
        // The name prefix leaves out other top-level widgets, such as popups, that Qt may have
        // created.
        std::vector<QWidget*> all;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QLatin1String("Form_")))
                all.push_back(w);
        return all;
    }

    // Measures after each report, not at the end of a test, because the next report may replace a
    // wide text by a shorter one. The packet points into the caller's bytes, which outlive this
    // call even when they are a temporary.
    void dispatch(int id, const Bytes& payload)
    {
        dispatchReport(*programMainWindow(), ReportPacket{id, payload.data(), int(payload.size())});
        checkEveryWindow(id);
    }

    // Every label (panels included) and every list of the windows reports
    // fill, as they stand now.
    void checkEveryWindow(int id)
    {
        for (QWidget* window : windows()) {
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                // isHidden is true only for a label that is itself hidden, not for one whose
                // window is closed. Labels without a name and those showing a picture are not
                // measured.
                if (label->isHidden() || label->objectName().isEmpty() || !label->pixmap().isNull())
                    continue;
                const QString text = shownText(label);
                const int width = label->fontMetrics().horizontalAdvance(text);
                if (width > roomForText(label))
                    cut(id, label->objectName(), text, width, roomForText(label));
            }
            for (const QComboBox* combo : window->findChildren<QComboBox*>()) {
                // Goes through all the entries, not just the current one, since the user can
                // choose any of them.
                for (int i = 0; i < combo->count(); ++i) {
                    const int width = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
                    if (width > roomForText(combo))
                        cut(id, combo->objectName(), combo->itemText(i), width, roomForText(combo));
                }
            }
            // Collected after each report, so a hint that a later report replaces is still
            // measured by the test of the hint line.
            for (const QWidget* w : window->findChildren<QWidget*>())
                hints.insert(w->statusTip());
        }
    }

    // The same text in the same control is reported once, however many reports produce it. The
    // report id is not part of the key, so the failure names the first report that caused it.
    void cut(int id, const QString& control, const QString& text, int width, int room)
    {
        const std::string line = control.toStdString() + " \"" + text.toStdString() + "\" (" + std::to_string(width)
            + " pixels in " + std::to_string(room) + ")";
        if (seen.contains(QString::fromStdString(line)))
            return;
        seen.insert(QString::fromStdString(line));
        ADD_FAILURE() << "report 0x" << std::hex << id << ": " << line;
    }

    // Lines already reported. GoogleTest builds a new fixture for each test, so the same line can
    // appear again under another test.
    QSet<QString> seen;
    QSet<QString> hints;
};

// Latitudes and longitudes go into the payloads in radians, so this is the latitude of a pole.
constexpr double halfPi = std::numbers::pi / 2;

Bytes ecefSingle(double x, double y, double z, double timeOfFix)
{
    return PayloadBuilder().single(x).single(y).single(z).single(timeOfFix).bytes;
}

// Unlike the single form, a zero field stands between the coordinates and the time, and the time
// remains a single among doubles.
Bytes ecefDouble(double x, double y, double z, double timeOfFix)
{
    return PayloadBuilder().dbl(x).dbl(y).dbl(z).dbl(0).single(timeOfFix).bytes;
}

Bytes llaSingle(double lat, double lon, double alt, double timeOfFix)
{
    return PayloadBuilder().single(lat).single(lon).single(alt).single(0).single(timeOfFix).bytes;
}

Bytes llaDouble(double lat, double lon, double alt, double timeOfFix)
{
    return PayloadBuilder().dbl(lat).dbl(lon).dbl(alt).dbl(0).single(timeOfFix).bytes;
}

// The two zero fields at the end only complete the payload; the tests vary the three components.
Bytes velocity(double a, double b, double c)
{
    return PayloadBuilder().single(a).single(b).single(c).single(0).single(0).bytes;
}

TEST_F(WholeTexts, TimeOfEveryDayAndMonthAndTheLastWeek)
{
    // The last quarter second of each day: for day 6 that is 6 × 86400 + 86399.75 = 604799.75,
    // just inside the week of 604800 seconds. The later loop steps by 14 days, less than any
    // month, and spans over 400 days, so it misses no month.
    for (uint16_t week : {uint16_t(2400), uint16_t(2430), uint16_t(65535)}) {
        for (int day = 0; day < 7; ++day)
            dispatch(0x41, PayloadBuilder().single(day * 86400 + 86399.75).u16(week).single(18).bytes);
    }
    // Every month of a year, and the texts that stand for no time.
    for (int week = 2400; week < 2460; week += 2)
        dispatch(0x41, PayloadBuilder().single(3 * 86400 + 43200).u16(uint16_t(week)).single(18).bytes);
    dispatch(0x41, PayloadBuilder().single(-1).u16(2400).single(18).bytes);
    dispatch(0x41, PayloadBuilder().single(1e9).u16(2400).single(18).bytes);
}

// Singles of this size are 8 apart, so -99999992 is the widest that keeps eight digits; -99999999
// would round to -100000000. The doubles can carry the two decimals as well.
TEST_F(WholeTexts, PositionsAndTheDeltaAcrossTheEarth)
{
    // Within 100,000 km of the earth's centre, either way; a time of fix a
    // week back.
    dispatch(0x42, ecefSingle(-99999992, -99999992, -99999992, -604799.9));
    dispatch(0x83, ecefDouble(-99999999.99, -99999999.99, -99999999.99, -604799.9));
    // The start point on the equator, then the far side of the earth at the
    // south pole; then from the north pole.
    dispatch(0x84, llaDouble(0, 0, 0, 1));
    dispatch(0x84, llaDouble(-halfPi, -std::numbers::pi, -99999999.9, 604799.9));
    dispatch(0x4A, llaSingle(-halfPi, 3.1415, -99999992, 604799.9));
    // Drops the start point, so that the next position becomes the new one and the delta is
    // measured from there.
    control<QPushButton>("Button_ResetLLA")->click();
    // 1e-9 radians is about 6 mm on the ground: the pole for any text shown, yet still short of
    // it.
    dispatch(0x84, llaDouble(halfPi - 1e-9, 0, 0, 1));
    dispatch(0x84, llaDouble(-halfPi + 1e-9, -3.1415, 0, 1));
    dispatch(0x4A, llaSingle(-1.5707, -3.1415, 0, 1));
}

TEST_F(WholeTexts, VelocitiesTo100KilometresASecond)
{
    // The nearest single to -99999.99 is about -99999.992, which still reads as -99999.99 at two
    // decimals and does not grow to 100000.00.
    dispatch(0x43, velocity(-99999.99, -99999.99, -99999.99));
    dispatch(0x56, velocity(-99999.99, -99999.99, -99999.99));
    // Sent with the other sign too, so that texts depending on the direction are measured both
    // ways.
    dispatch(0x56, velocity(99999.99, 99999.99, 99999.99));
}

TEST_F(WholeTexts, EveryStatusCode)
{
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end. The code goes into a different place in each report: the first byte of 0x46, the second
    // of 0x4B.
    for (int code = 0; code < 256; ++code) {
        dispatch(0x46, {uint8_t(code), 0});
        dispatch(0x4B, {0, uint8_t(code), 0});
        dispatch(0x82, {uint8_t(code)});
        dispatch(0x6D, PayloadBuilder().u8(uint8_t(code)).single(99999.9).single(99999.9).single(99999.9)
                           .single(99999.9).u8(255).u8(255).u8(255).u8(255).u8(255).u8(255).u8(255).u8(255)
                           .bytes);
    }
    for (uint16_t datum = 0; datum < 181; ++datum) {
        Bytes payload = PayloadBuilder().u8(0x15).u16(datum).bytes;
        // Pads the payload to its full length with zeros; only the datum number varies, from 0 to
        // 180.
        payload.resize(43, 0);
        dispatch(0x8F, payload);
    }
}

TEST_F(WholeTexts, TrackingRowsAndVersions)
{
    // The channel sits above the lowest three bits, so channel 7 is sent as 56. Eight different
    // channels fill eight rows instead of overwriting one.
    for (int channel = 0; channel < 8; ++channel) {
        dispatch(0x5C, PayloadBuilder().u8(255).u8(uint8_t(channel << 3)).u8(255).u8(255).single(999.9)
                           .single(-604799.9).single(-halfPi).single(-std::numbers::pi).u8(255).u8(255)
                           .u8(255).u8(255).bytes);
    }
    dispatch(0x45, {255, 255, 255, 255, 255, 255, 255, 255, 255, 255});
}

TEST_F(WholeTexts, SerialListsAndStatusForEveryCode)
{
    // Ten rates, three parities and two ports make 60 reports, and each pair of rate and parity is
    // also tried with four port names in the status text.
    for (uint8_t baud = 0; baud < 10; ++baud) {
        for (uint8_t parity = 0; parity < 3; ++parity) {
            for (uint8_t port = 0; port < 2; ++port)
                dispatch(0xBC, {port, baud, baud, 3, parity, 1, 0, 2, 2, 0});
            for (const char* label : {"COM99", "ttyUSB15", "pts/12", "SIM"}) {
                programMainWindow()->showSerialStatus(serialStatusText(label, PortConfig{0, baud, 3, parity, 1, 2, 2}));
                // The status text is set directly and not by a report, so the check must be called
                // here; the id only labels a failure.
                checkEveryWindow(0xBC);
            }
        }
    }
}

// Gathers the hints first and measures them afterwards, one at a time, in the single panel that
// shows them.
TEST_F(WholeTexts, EveryHintInTheHintLine)
{
    // The hints reports set, in both position modes, and those of every
    // control of every window.
    dispatch(0x42, ecefSingle(1, 2, 3, 4));
    dispatch(0x43, velocity(1, 2, 3));
    dispatch(0x4A, llaSingle(0.5, 0.5, 3, 4));
    dispatch(0x56, velocity(1, 2, 3));
    for (QWidget* window : QApplication::topLevelWidgets())
        for (const QWidget* w : window->findChildren<QWidget*>())
            hints.insert(w->statusTip());
    // Guards against a run that passes because hardly any hints were found. The empty hint of
    // widgets without one is still counted here and removed next.
    ASSERT_GT(hints.size(), 30);
    hints.remove(QString());
    for (const QString& hint : hints) {
        // The event Qt itself sends when the pointer enters a widget with a status tip, so the
        // hint takes the same way to the panel as in use.
        QStatusTipEvent tip(hint);
        QApplication::sendEvent(mainWindow(), &tip);
        // Stops the test if the panel shows something else, since the width below is worth
        // measuring only for a text that really gets there.
        ASSERT_EQ(control<Panel>("Panel_Hint")->caption(), hint);
        const int width = control<Panel>("Panel_Hint")->fontMetrics().horizontalAdvance(hint);
        EXPECT_LE(width, roomForText(control<Panel>("Panel_Hint"))) << hint.toStdString();
    }
}

// For a person to look at: the windows with the widest values in them.
TEST_F(WholeTexts, WindowsWithTheWidestValuesAsPictures)
{
    dispatch(0x41, PayloadBuilder().single(3 * 86400 + 86399.75).u16(65535).single(18).bytes);
    dispatch(0x84, llaDouble(halfPi - 1e-9, 0, 0, 1));
    // The start point was set near the north pole by the line before, so this position near the
    // south pole fills the delta with large figures.
    dispatch(0x84, llaDouble(-halfPi + 1e-9, -3.1415, -99999999.9, -604799.9));
    dispatch(0x43, velocity(-99999.99, -99999.99, -99999.99));
    dispatch(0x46, {0x0C, 0x11});
    dispatch(0x4B, {0, 0x06, 0});
    dispatch(0x82, {2});
    dispatch(0x6D, PayloadBuilder().u8(0xF8).single(99999.9).single(99999.9).single(99999.9).single(99999.9)
                       .u8(255).u8(255).u8(255).u8(255).u8(255).u8(255).u8(255).u8(255).bytes);
    for (int channel = 0; channel < 8; ++channel) {
        dispatch(0x5C, PayloadBuilder().u8(255).u8(uint8_t(channel << 3)).u8(255).u8(255).single(999.9)
                           .single(-604799.9).single(-halfPi).single(-std::numbers::pi).u8(255).u8(255)
                           .u8(255).u8(255).bytes);
    }
    dispatch(0x45, {255, 255, 255, 255, 255, 255, 255, 255, 255, 255});
    dispatch(0xBC, {0, 1, 1, 3, 2, 1, 0, 2, 2, 0});
    // The first byte selects the port, so together with the report before it the lists of both
    // ports are filled.
    dispatch(0xBC, {1, 1, 1, 3, 2, 1, 0, 3, 3, 0});
    programMainWindow()->showSerialStatus(serialStatusText("ttyUSB15", PortConfig{0, 9, 3, 2, 1, 2, 2}));
    QStatusTipEvent tip(QStringLiteral("When red, the receiver already has time from a sattelite and uses that time."));
    QApplication::sendEvent(mainWindow(), &tip);

    const QString dir = QStringLiteral(SKYVANE_ARTIFACTS_DIR);
    // Without the directory each save below would fail, so the test stops here with the one cause.
    ASSERT_TRUE(QDir().mkpath(dir));
    for (QWidget* window : windows()) {
        const QString path = dir + QStringLiteral("/widest-") + window->objectName() + QStringLiteral(".png");
        // grab renders the widget itself, so the pictures also come out on the offscreen platform.
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
    }
}

} // namespace
