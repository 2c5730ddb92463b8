/*
 * Drives the program's start through to its end, with scripted boxes and, except in one test, a
 * test device behind the ports. A test enters either through start(), which leaves the program up
 * so that its windows and link can be examined, or through runSkyvane(), whose return value is the
 * exit code. A port on the command line is opened directly; without one the Form_Comm dialog
 * chooses it. The fixture's failOpen, openError and devices.makeDevice are read when a port is
 * opened, so a test sets them before the step that opens one.
 */
#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/PortDialog.h"
#include "app/Startup.h"
#include "link/PortChoice.h"
#include "link/PortDriver.h"
#include "platform/Choices.h"
#include "platform/PortDiscovery.h"
#include "platform/QtSerialDevice.h"
#include "protocol/Framing.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"
#include "tracking/TrackWindow.h"
#include <QApplication>

#include <algorithm>
#include <functional>

namespace {

using Box = ScriptedDialogs::Box;

class Startup : public AppFixture {};

TEST_F(Startup, PortOnTheCommandLineOpensWithoutTheDialog)
{
    // The trailing number decides the port, not the letters before it: "xx12" gives port 12.
    // Devices count from 0 and ports from 1, so port 12 is /dev/ttyS11.
    start({QStringLiteral("xx12")});
    EXPECT_EQ(openedPath, "/dev/ttyS11");
    EXPECT_EQ(programLink().chosen.portNumber, 12);
    EXPECT_FALSE(linkStartFailed());
    EXPECT_TRUE(device->isOpen());
    // Just after the start only the break stage is under way. The two timers are checked as a
    // pair, so a start that went straight to polling would fail here.
    EXPECT_TRUE(breakTimer()->isActive());
    EXPECT_FALSE(pollingTimer()->isActive());
    EXPECT_EQ(programSession().linkFlags().txEnabled, 1);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Startup, PortThatFailsShowsTheBoxAndEndsWith255)
{
    failOpen = true;
    openError = "Permission denied";
    // Nothing is queued to close a window or leave an event loop, so the failed open has to make
    // this call return by itself.
    EXPECT_EQ(runSkyvane({QStringLiteral("COM3")}, devices), 255);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The port as named, the device behind it, and the system's reason.
    EXPECT_EQ(boxes.boxes[0], (Box{Box::Message, "Could not initialize COM port.", "Serial Port Error",
                                   "COM3 (/dev/ttyS2): Permission denied"}));
    // The failure leaves no main window behind, so the box is the only thing the user sees.
    EXPECT_EQ(programMainWindow(), nullptr);
}

TEST_F(Startup, DeviceThatDoesNotExistIsNamedWithTheSystemsReason)
{
    // The real serial device, on a path where nothing is.
    devices.makeDevice = [](const std::string& path) -> std::unique_ptr<SerialDevice> {
        // This replaces the fixture's test device, so the reason in the box comes from a real
        // attempt to open the path.
        return std::make_unique<QtSerialDevice>(QString::fromStdString(path));
    };
    const QString path = QStringLiteral("/nonexistent/ttyNothing0");
    EXPECT_EQ(runSkyvane({path}, devices), 255);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Could not initialize COM port.");
    // The wording of the reason depends on the system, so only its place is checked. The path has
    // 24 characters and ": " adds two, so a detail longer than 26 must hold some reason.
    const QString detail = boxes.boxes[0].detail;
    EXPECT_TRUE(detail.startsWith(path + QStringLiteral(": "))) << detail.toStdString();
    EXPECT_GT(detail.size(), path.size() + 2) << "a reason follows the device";
}

TEST_F(Startup, DialogContinueNeedsASelection)
{
    start({});
    // Without a port argument nothing is opened until the dialog's Continue is accepted.
    EXPECT_EQ(device, nullptr);
    window("Form_Comm")->show();
    click("Button_Continue");
    EXPECT_EQ(device, nullptr);
    EXPECT_TRUE(window("Form_Comm")->isVisible());

    const QStringList items = control<RadioGroup>("RadioGroup_Comm")->items();
    ASSERT_GE(items.size(), 6);
    EXPECT_EQ(items.mid(0, 4), (QStringList{"COM1", "COM2", "COM3", "COM4"}));
    // The last rows are found from the end, because the number of rows before them varies with the
    // ports the system reports.
    EXPECT_EQ(items.mid(items.size() - 3),
              (QStringList{"Simulated receiver", "Serial server on the network:", "Replay a record file..."}));
    // -1 means that no row is chosen. The refused Continue above must not have picked one on the
    // user's behalf.
    EXPECT_EQ(control<RadioGroup>("RadioGroup_Comm")->itemIndex(), -1);

    // Rows count from 0: row 1 is COM2, which is port number 2 and the device /dev/ttyS1.
    control<RadioGroup>("RadioGroup_Comm")->setItemIndex(1);
    click("Button_Continue");
    EXPECT_EQ(openedPath, "/dev/ttyS1");
    EXPECT_EQ(programLink().chosen.portNumber, 2);
    EXPECT_FALSE(window("Form_Comm")->isVisible());
    EXPECT_TRUE(breakTimer()->isActive());
}

// Every device once: a port the system reports that is one of COM1 to COM4
// is that row, and the rows the system does not report are marked.
TEST_F(Startup, DialogShowsEachDeviceOnceAndMarksTheAbsent)
{
    start({});
    const RadioGroup& rows = *control<RadioGroup>("RadioGroup_Comm");
    // The "Other device:" row follows the last real device, so its index is also the number of
    // device rows: at index 5, rows 0 to 4 are devices. A missing row gives -1, which the
    // assertion below stops on.
    const int deviceRows = int(rows.items().indexOf("Other device:"));
    ASSERT_GE(deviceRows, 4);
    std::vector<std::string> reported;
    for (const QString& location : availablePortLocations())
        reported.push_back(location.toStdString());
    // This local hides the fixture's member of the same name for the rest of the test. It collects
    // the device path behind each row already visited.
    std::vector<std::string> devices;
    for (int row = 0; row < deviceRows; ++row) {
        const std::string name = rows.items().at(row).toStdString();
        SCOPED_TRACE(name);
        // The first four rows are labelled COM1 to COM4 and need translating to a path before they
        // can be compared; later rows are labelled with the path itself.
        const std::string device = row < 4 ? devicePathFor(name) : name;
        // Counted before this row's own device is added, so a hit is an earlier row showing the
        // same device.
        EXPECT_EQ(std::count(devices.begin(), devices.end(), device), 0) << "shown twice";
        devices.push_back(device);
        const bool present = std::count(reported.begin(), reported.end(), device) > 0;
        // Comparing two truth values checks both directions: an absent port must carry the mark,
        // and a present one must not.
        EXPECT_EQ(rows.note(row).endsWith(QStringLiteral("not present")), !present) << rows.note(row).toStdString();
    }
    // The loop above starts from the rows and cannot notice a port left out of them. This one
    // starts from the system's list and finds it.
    for (const std::string& location : reported)
        EXPECT_EQ(std::count(devices.begin(), devices.end(), location), 1) << location;
}

// A port chosen in the dialog that does not open is said in its box, and
// the dialog stays for another; the program runs only on one that opened.
TEST_F(Startup, DialogPortThatFailsIsSaidAndAnotherMayBeChosen)
{
    failOpen = true;
    start({});
    window("Form_Comm")->show();
    control<RadioGroup>("RadioGroup_Comm")->setItemIndex(1);
    click("Button_Continue");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // openError is left alone in this test, so the reason is the fixture's initial one.
    EXPECT_EQ(boxes.boxes[0], (Box{Box::Message, "Could not initialize COM port.", "Serial Port Error",
                                   "COM2 (/dev/ttyS1): No such file or directory"}));
    EXPECT_TRUE(window("Form_Comm")->isVisible());
    // The failed try leaves the link marked as failed and the break timer stopped, so the start
    // sequence does not run without a port.
    EXPECT_TRUE(linkStartFailed());
    EXPECT_FALSE(breakTimer()->isActive());

    // The same dialog and program go on from here. Only the outcome of the next open changes,
    // which shows that a failure leaves nothing that blocks a second try.
    failOpen = false;
    control<RadioGroup>("RadioGroup_Comm")->setItemIndex(0);
    click("Button_Continue");
    EXPECT_EQ(openedPath, "/dev/ttyS0");
    EXPECT_FALSE(window("Form_Comm")->isVisible());
    EXPECT_FALSE(linkStartFailed());
    EXPECT_TRUE(breakTimer()->isActive());
    // Still the one box of the first try: the successful open adds none.
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// Any device path can be typed: typing chooses its row; an empty field is
// asked for. The next start offers it again.
TEST_F(Startup, DialogTakesAnyDevicePath)
{
    start({});
    window("Form_Comm")->show();
    // Looked up by its text, because the index moves with the number of ports the system reports.
    const int deviceRow = int(control<RadioGroup>("RadioGroup_Comm")->items().indexOf("Other device:"));
    control<RadioGroup>("RadioGroup_Comm")->setItemIndex(deviceRow);
    click("Button_Continue");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Type the serial device's path, as " + QString::fromStdString(devicePathExamples()) + ".");
    EXPECT_EQ(device, nullptr);
    EXPECT_TRUE(window("Form_Comm")->isVisible());

    // Moves the choice away from the device row first. Otherwise the row would still be chosen
    // from the step above, and the check after typing would prove nothing.
    control<RadioGroup>("RadioGroup_Comm")->setItemIndex(0);
    // The spaces at both ends are typed on purpose: the path is opened and kept as "/dev/pts/7",
    // without them.
    QTest::keyClicks(control<QLineEdit>("Edit_Device"), QStringLiteral(" /dev/pts/7 "));
    EXPECT_EQ(control<RadioGroup>("RadioGroup_Comm")->itemIndex(), deviceRow) << "typing chooses the row";
    click("Button_Continue");
    EXPECT_EQ(openedPath, "/dev/pts/7");
    EXPECT_EQ(programLink().chosen.portName, "/dev/pts/7");
    EXPECT_FALSE(window("Form_Comm")->isVisible());

    // The first dialog is destroyed, so the row and text checked below can only come from what was
    // remembered, not from widgets still alive.
    destroyWindows();
    start({});
    EXPECT_EQ(control<RadioGroup>("RadioGroup_Comm")->itemIndex(), deviceRow);
    EXPECT_EQ(control<QLineEdit>("Edit_Device")->text(), "/dev/pts/7");
}

// Quit and Escape leave the dialog and the program, with no port opened
// and no window shown.
TEST_F(Startup, QuitOrEscapeInTheDialogEndsTheProgram)
{
    // Both ways out go through the same checks, one complete run of the program for each.
    const std::function<void()> leaves[] = {
        [] { control<QPushButton>("Button_Quit")->click(); },
        [] { QTest::keyClick(window("Form_Comm"), Qt::Key_Escape); },
    };
    for (const auto& leave : leaves) {
        // GoogleTest calls SetUp() once for a test, so each pass clears the program's state and
        // prepares the fixture again by hand. Without this the second run would begin with what
        // the first one left.
        resetProgramState();
        SetUp();
        bool shown = false;
        // runSkyvane() does not return while the dialog is open, so the way out is queued
        // beforehand and runs once an event loop is turning. Visibility is noted before leaving,
        // as it could not be read afterwards.
        QTimer::singleShot(0, [&] {
            shown = findWindow("Form_Comm") && window("Form_Comm")->isVisible();
            leave();
        });
        // Leaving by choice ends with 0, unlike the 255 of a port named on the command line that
        // fails to open.
        EXPECT_EQ(runSkyvane({}, devices), 0);
        EXPECT_TRUE(shown);
        EXPECT_EQ(device, nullptr);
        EXPECT_EQ(programMainWindow(), nullptr);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Startup, DialogOffersTheVirtualReceiver)
{
    start({});
    control<RadioGroup>("RadioGroup_Comm")->setItemIndex(int(control<RadioGroup>("RadioGroup_Comm")->items().indexOf("Simulated receiver")));
    click("Button_Continue");
    // The simulated receiver goes through the same opening path as a serial port, under the name
    // SIM.
    EXPECT_EQ(openedPath, "SIM");
}

// An address typed in the field chooses the network row; one that is not
// a serial server's address is refused with a box saying what is wrong, and
// the dialog stays for another try. The next start offers it again.
TEST_F(Startup, DialogTakesASerialServersAddress)
{
    struct Row {
        const char* typed;
        const char* detail; // empty: accepted
    };
    // The accepted address has to stay last: it opens a device and hides the dialog, while each
    // refused row expects no device and a dialog still visible.
    const Row rows[] = {
        {"", "Not a network address: write tcp://HOST:PORT or rfc2217://HOST:PORT."},
        {"192.168.1.20:4001", "Not a network address: write tcp://HOST:PORT or rfc2217://HOST:PORT."},
        {"tcp://192.168.1.20", "The address has no port: write tcp://HOST:PORT or rfc2217://HOST:PORT."},
        {"rfc2217://server:70000", "The port must be a number from 1 to 65535, not \"70000\"."},
        {"rfc2217://:2217", "The address has no host: write tcp://HOST:PORT or rfc2217://HOST:PORT."},
        {"  rfc2217://server.local:2217 ", ""},
    };
    start({});
    window("Form_Comm")->show();
    const int networkRow = int(control<RadioGroup>("RadioGroup_Comm")->items().indexOf("Serial server on the network:"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // Boxes and field are emptied for each row, so that the count of one box belongs to this
        // address and the typed text is not added to the previous one.
        boxes.boxes.clear();
        control<QLineEdit>("Edit_Network")->clear();
        QTest::keyClicks(control<QLineEdit>("Edit_Network"), QString::fromLatin1(row.typed));
        // An empty string sends no key presses, so nothing would choose the row; it is set
        // directly for that case.
        if (*row.typed == '\0')
            control<RadioGroup>("RadioGroup_Comm")->setItemIndex(networkRow);
        EXPECT_EQ(control<RadioGroup>("RadioGroup_Comm")->itemIndex(), networkRow) << "typing chooses the row";
        click("Button_Continue");
        if (*row.detail != '\0') {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, "Type the serial server's address as tcp://HOST:PORT or rfc2217://HOST:PORT.");
            EXPECT_EQ(boxes.boxes[0].detail, row.detail);
            EXPECT_EQ(device, nullptr);
            EXPECT_TRUE(window("Form_Comm")->isVisible());
        } else {
            EXPECT_TRUE(boxes.boxes.empty());
            // Typed with two spaces before and one after, and opened without them.
            EXPECT_EQ(openedPath, "rfc2217://server.local:2217");
            EXPECT_EQ(programLink().chosen.portName, "rfc2217://server.local:2217");
            EXPECT_FALSE(window("Form_Comm")->isVisible());
        }
    }

    destroyWindows();
    start({});
    EXPECT_EQ(control<RadioGroup>("RadioGroup_Comm")->itemIndex(), networkRow);
    EXPECT_EQ(control<QLineEdit>("Edit_Network")->text(), "rfc2217://server.local:2217");
}

// The device goes with the session that owns it: what was done to it is
// kept as it goes.
class DeviceKeepingEvents : public TestSerialDevice {
public:
    // The list is held by reference and written in the destructor, so it must outlive the device.
    // The tests declare it before the program starts and destroy the windows before reading it.
    explicit DeviceKeepingEvents(std::vector<Event>& kept) : kept_(kept) {}
    ~DeviceKeepingEvents() override
    {
        // The device's own list ends with it, so it is copied out here. One more entry is then
        // added as a marker: Open if the port was still open at destruction, Close if it had been
        // closed before.
        kept_ = events;
        kept_.push_back({isOpen() ? Event::Open : Event::Close, {}, {}});
    }

private:
    std::vector<Event>& kept_;
};

TEST_F(Startup, ClosingTheMainWindowReleasesThePort)
{
    std::vector<TestSerialDevice::Event> kept;
    devices.makeDevice = [&](const std::string&) -> std::unique_ptr<SerialDevice> {
        auto d = std::make_unique<DeviceKeepingEvents>(kept);
        // Ownership passes to the program with the return; the fixture's pointer only observes and
        // is stale once the windows are destroyed.
        device = d.get();
        return d;
    };
    start();
    TestSerialDevice* opened = device;
    opened->queueRead({1, 2, 3});
    destroyWindows();
    // The three are the purge, the close and the destructor's marker. The assertion also keeps the
    // indexing below in range: with three entries, pop_back() leaves two and size() - 2 is 0.
    ASSERT_GE(kept.size(), 3u);
    EXPECT_EQ(kept.back().kind, TestSerialDevice::Event::Close) << "still open as it went";
    // Removes the marker, so that what remains are the calls made on the device itself, with the
    // purge just before the close.
    kept.pop_back();
    EXPECT_EQ(kept.back().kind, TestSerialDevice::Event::Close);
    EXPECT_EQ(kept[kept.size() - 2].kind, TestSerialDevice::Event::Purge);
}

TEST_F(Startup, ClosingTheMainWindowEndsTheProgramWhateverElseIsOpen)
{
    std::vector<TestSerialDevice::Event> kept;
    devices.makeDevice = [&](const std::string&) -> std::unique_ptr<SerialDevice> {
        auto d = std::make_unique<DeviceKeepingEvents>(kept);
        device = d.get();
        return d;
    };
    start();
    mainWindow()->show();
    // A second visible window matters here: Qt's usual ending, when the last window closes, would
    // not come while this one is open.
    window("Form_Track")->show();
    // Queued before exec(), so the close happens inside the running event loop.
    QTimer::singleShot(0, [] { mainWindow()->close(); });
    bool ended = true;
    // Turns a hang into a failure: if the loop is still running after 3000 ms it is left with code
    // 1, which fails both expectations below.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        ended = false;
        QApplication::exit(1);
    });
    watchdog.start(3000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(ended) << "the program went on running after its main window closed";
    // The kept list is filled only as the device is destroyed, so the windows must go before it is
    // read.
    destroyWindows();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().kind, TestSerialDevice::Event::Close) << "still open as it went";
}

// A screen reader announces a window by its accessible name: every window of
// the program is named by its title, a title set later included.
TEST_F(Startup, EveryWindowIsNamedByItsTitle)
{
    start();
    // Those made when first asked for, too.
    for (const WindowEntry& entry : windowTable())
        programMainWindow()->application().window(entry.id);
    QStringList titles;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Qt's list may also hold top-level widgets without a title, for which there is no name to
        // compare.
        if (window->windowTitle().isEmpty())
            continue;
        titles << window->windowTitle();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(a, nullptr) << qPrintable(window->objectName());
        // Checked at both ends: what the accessibility interface reports to a screen reader, and
        // the widget property.
        EXPECT_EQ(a->text(QAccessible::Name), window->windowTitle()) << qPrintable(window->objectName());
        EXPECT_EQ(window->accessibleName(), window->windowTitle()) << qPrintable(window->objectName());
    }
    // Makes sure the loop really met the program's main windows; it would also pass if it had
    // found none.
    for (const char* title : {"Skyvane32", "Sky Plot", "Signal Levels", "Position Scatter", "Event Log"})
        EXPECT_TRUE(titles.contains(QLatin1String(title))) << title;
    // The accessible name must follow a later change, not just be set once when the window is
    // made.
    window("Form_Track")->setWindowTitle(QStringLiteral("Tracking, renamed"));
    EXPECT_EQ(window("Form_Track")->accessibleName(), QStringLiteral("Tracking, renamed"));
}

} // namespace
