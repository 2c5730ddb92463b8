#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "app/MainWindow.h"
#include "app/PortDialog.h"
#include "app/Startup.h"
#include "link/PortChoice.h"
#include "link/PortDriver.h"
#include "platform/Choices.h"
#include "platform/QtSerialDevice.h"
#include "protocol/Framing.h"
#include "tests/support/AppFixture.h"
#include "tracking/TrackWindow.h"
#include <QApplication>

namespace {

using Box = ScriptedDialogs::Box;

class Startup : public AppFixture {};

TEST_F(Startup, PortOnTheCommandLineOpensWithoutTheDialog)
{
    start({QStringLiteral("xx12")});
    EXPECT_EQ(openedPath, "/dev/ttyS11");
    EXPECT_EQ(portNumber, 12);
    EXPECT_FALSE(linkStartFailed());
    EXPECT_TRUE(device->isOpen());
    EXPECT_TRUE(Form_Main->TimerBreak->isActive());
    EXPECT_FALSE(Form_Main->Timer_RNBX->isActive());
    EXPECT_EQ(linkFlags.txEnabled, 1);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Startup, PortThatFailsShowsTheBoxAndEndsWith255)
{
    failOpen = true;
    openError = "Permission denied";
    EXPECT_EQ(runSkyvane({QStringLiteral("COM3")}), 255);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The port as named, the device behind it, and the system's reason.
    EXPECT_EQ(boxes.boxes[0], (Box{Box::Message, "Could not initialize COM port.", "Serial Port Error",
                                   "COM3 (/dev/ttyS2): Permission denied"}));
    EXPECT_EQ(Form_Main, nullptr);
}

TEST_F(Startup, DeviceThatDoesNotExistIsNamedWithTheSystemsReason)
{
    // The real serial device, on a path where nothing is.
    makeDevice = [](const std::string& path) -> std::unique_ptr<SerialDevice> {
        return std::make_unique<QtSerialDevice>(QString::fromStdString(path));
    };
    const QString path = QStringLiteral("/nonexistent/ttyNothing0");
    EXPECT_EQ(runSkyvane({path}), 255);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Could not initialize COM port.");
    const QString detail = boxes.boxes[0].detail;
    EXPECT_TRUE(detail.startsWith(path + QStringLiteral(": "))) << detail.toStdString();
    EXPECT_GT(detail.size(), path.size() + 2) << "a reason follows the device";
}

TEST_F(Startup, DialogContinueNeedsASelection)
{
    start({});
    EXPECT_EQ(device, nullptr);
    Form_Comm->show();
    Form_Comm->Button_ContinueClick();
    EXPECT_EQ(device, nullptr);
    EXPECT_TRUE(Form_Comm->isVisible());

    const QStringList items = Form_Comm->RadioGroup_Comm->items();
    ASSERT_GE(items.size(), 6);
    EXPECT_EQ(items.mid(0, 4), (QStringList{"COM1", "COM2", "COM3", "COM4"}));
    EXPECT_EQ(items.mid(items.size() - 3),
              (QStringList{"Simulated receiver", "Serial server on the network:", "Replay a record file..."}));
    EXPECT_EQ(Form_Comm->RadioGroup_Comm->itemIndex(), -1);

    Form_Comm->RadioGroup_Comm->setItemIndex(1);
    Form_Comm->Button_ContinueClick();
    EXPECT_EQ(openedPath, "/dev/ttyS1");
    EXPECT_EQ(portNumber, 2);
    EXPECT_FALSE(Form_Comm->isVisible());
    EXPECT_TRUE(Form_Main->TimerBreak->isActive());
}

TEST_F(Startup, DialogOffersTheVirtualReceiver)
{
    start({});
    Form_Comm->RadioGroup_Comm->setItemIndex(int(Form_Comm->RadioGroup_Comm->items().indexOf("Simulated receiver")));
    Form_Comm->Button_ContinueClick();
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
    const Row rows[] = {
        {"", "Not a network address: write tcp://HOST:PORT or rfc2217://HOST:PORT."},
        {"192.168.1.20:4001", "Not a network address: write tcp://HOST:PORT or rfc2217://HOST:PORT."},
        {"tcp://192.168.1.20", "The address has no port: write tcp://HOST:PORT or rfc2217://HOST:PORT."},
        {"rfc2217://server:70000", "The port must be a number from 1 to 65535, not \"70000\"."},
        {"rfc2217://:2217", "The address has no host: write tcp://HOST:PORT or rfc2217://HOST:PORT."},
        {"  rfc2217://server.local:2217 ", ""},
    };
    start({});
    Form_Comm->show();
    const int networkRow = int(Form_Comm->RadioGroup_Comm->items().indexOf("Serial server on the network:"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        boxes.boxes.clear();
        Form_Comm->Edit_Network->clear();
        QTest::keyClicks(Form_Comm->Edit_Network, QString::fromLatin1(row.typed));
        if (*row.typed == '\0')
            Form_Comm->RadioGroup_Comm->setItemIndex(networkRow);
        EXPECT_EQ(Form_Comm->RadioGroup_Comm->itemIndex(), networkRow) << "typing chooses the row";
        Form_Comm->Button_ContinueClick();
        if (*row.detail != '\0') {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, "Type the serial server's address as tcp://HOST:PORT or rfc2217://HOST:PORT.");
            EXPECT_EQ(boxes.boxes[0].detail, row.detail);
            EXPECT_EQ(device, nullptr);
            EXPECT_TRUE(Form_Comm->isVisible());
        } else {
            EXPECT_TRUE(boxes.boxes.empty());
            EXPECT_EQ(openedPath, "rfc2217://server.local:2217");
            EXPECT_EQ(portName, "rfc2217://server.local:2217");
            EXPECT_FALSE(Form_Comm->isVisible());
        }
    }

    destroyWindows();
    start({});
    EXPECT_EQ(Form_Comm->RadioGroup_Comm->itemIndex(), networkRow);
    EXPECT_EQ(Form_Comm->Edit_Network->text(), "rfc2217://server.local:2217");
}

TEST_F(Startup, ClosingTheMainWindowReleasesThePort)
{
    start();
    TestSerialDevice* opened = device;
    opened->queueRead({1, 2, 3});
    destroyWindows();
    EXPECT_FALSE(opened->isOpen());
    EXPECT_EQ(opened->events.back().kind, TestSerialDevice::Event::Close);
    EXPECT_EQ(opened->events[opened->events.size() - 2].kind, TestSerialDevice::Event::Purge);
}

TEST_F(Startup, ClosingTheMainWindowEndsTheProgramWhateverElseIsOpen)
{
    start();
    TestSerialDevice* opened = device;
    Form_Main->show();
    Form_Track->show();
    QTimer::singleShot(0, [] { Form_Main->close(); });
    bool ended = true;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        ended = false;
        QApplication::exit(1);
    });
    watchdog.start(3000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(ended) << "the program went on running after its main window closed";
    destroyWindows();
    EXPECT_FALSE(opened->isOpen());
}

// A screen reader announces a window by its accessible name: every window of
// the program is named by its title, a title set later included.
TEST_F(Startup, EveryWindowIsNamedByItsTitle)
{
    start();
    QStringList titles;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle().isEmpty())
            continue;
        titles << window->windowTitle();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(a, nullptr) << qPrintable(window->objectName());
        EXPECT_EQ(a->text(QAccessible::Name), window->windowTitle()) << qPrintable(window->objectName());
        EXPECT_EQ(window->accessibleName(), window->windowTitle()) << qPrintable(window->objectName());
    }
    for (const char* title : {"Skyvane32", "Sky Plot", "Signal Levels", "Position Scatter", "Event Log"})
        EXPECT_TRUE(titles.contains(QLatin1String(title))) << title;
    Form_Track->setWindowTitle(QStringLiteral("Tracking, renamed"));
    EXPECT_EQ(Form_Track->accessibleName(), QStringLiteral("Tracking, renamed"));
}

} // namespace
