// What the program remembers from one run to the next: the port, the
// windows' places, the views left open; and a damaged file passed over.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "almanac/AlmanacWindow.h"
#include "app/MainWindow.h"
#include "app/PortDialog.h"
#include "app/ReplaySession.h"
#include "app/Startup.h"
#include "link/PortChoice.h"
#include "platform/Choices.h"
#include "platform/SettingsPlace.h"
#include "tests/support/AppFixture.h"
#include "tests/support/Program.h"
#include "tests/support/TemporaryFolder.h"
#include "tracking/TrackWindow.h"
#include "views/ScatterWindow.h"
#include "views/SignalLevelsWindow.h"
#include "views/SkyPlotWindow.h"

namespace {

class RememberedSettings : public AppFixture {
protected:
    // Shutdown as the program does it; the program's globals back as they
    // were for a new start.
    void shutDown()
    {
        resetProgramState();
        AppFixture::SetUp();
    }
    void restart(const QStringList& arguments = {})
    {
        shutDown();
        start(arguments);
    }

    // A view of the kind the Window menu opens: one that may stay open.
    static std::unique_ptr<QWidget> makeView()
    {
        auto view = std::make_unique<QWidget>();
        view->setObjectName(QStringLiteral("TestView"));
        view->setProperty(optionalViewProperty, true);
        view->resize(300, 200);
        return view;
    }

    // The row chosen, with what its field holds where it has one.
    static QString chosenRow()
    {
        const int row = control<RadioGroup>("RadioGroup_Comm")->itemIndex();
        if (row < 0)
            return QStringLiteral("none");
        const QString item = control<RadioGroup>("RadioGroup_Comm")->items().at(row);
        if (item == QLatin1String("Other device:"))
            return item + QLatin1Char(' ') + control<QLineEdit>("Edit_Device")->text();
        if (item == QLatin1String("Serial server on the network:"))
            return item + QLatin1Char(' ') + control<QLineEdit>("Edit_Network")->text();
        return item;
    }

    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // A place on the screen for a window of this size, `step` apart from
    // the others, and never the place it would have by itself.
    static QPoint placeOnScreen(const QWidget& window, int step)
    {
        const QRect area = screenArea();
        return {area.left() + std::max(0, std::min(10 + 23 * step, area.width() - window.width())),
                area.top() + std::max(0, std::min(7 + 17 * step, area.height() - window.height()))};
    }

    static void writeSettingsFile(const QByteArray& content)
    {
        QFile file(openSettings()->fileName());
        ASSERT_TRUE(QFileInfo(file).dir().mkpath(QStringLiteral(".")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

TEST_F(RememberedSettings, PlacesOpenViewsAndPortComeBackAtTheNextStart)
{
    start({});
    EXPECT_EQ(chosenRow(), "none");
    window("Form_Comm")->show();
    window("Form_Comm")->move(placeOnScreen(*window("Form_Comm"), 1));
    control<RadioGroup>("RadioGroup_Comm")->setItemIndex(2);
    click("Button_Continue");
    ASSERT_EQ(openedPath, "/dev/ttyS2");

    auto view = makeView();
    showWindows();
    mainWindow()->move(placeOnScreen(*mainWindow(), 2));
    window("Form_Track")->show();
    window("Form_Track")->move(placeOnScreen(*window("Form_Track"), 3));
    window("Form_Alm")->show();
    window("Form_Alm")->resize(window("Form_Alm")->width() + 31, window("Form_Alm")->height() + 19);
    window("Form_Alm")->move(placeOnScreen(*window("Form_Alm"), 4));
    window("Form_Alm")->hide(); // closed, but where it was is kept
    view->show();
    view->resize(280, 170);
    view->move(placeOnScreen(*view, 5));
    // Two of the program's own views, opened from the menu.
    trigger("WindowSkyPlot");
    trigger("WindowScatter");
    window("Form_SkyPlot")->resize(333, 444);

    const QPoint commAt = window("Form_Comm")->pos(), mainAt = mainWindow()->pos(), trackAt = window("Form_Track")->pos();
    const QRect almanacAt(window("Form_Alm")->pos(), window("Form_Alm")->size()), viewAt(view->pos(), view->size());
    const QSize trackSize = window("Form_Track")->size();

    shutDown();
    view.reset(); // the program's views go with its windows
    auto nextView = makeView();
    start({});
    // Before anything is shown, the windows are where they were, the port
    // last started is chosen, and no view is open yet.
    EXPECT_EQ(chosenRow(), "COM3");
    EXPECT_EQ(window("Form_Comm")->pos(), commAt);
    EXPECT_EQ(mainWindow()->pos(), mainAt);
    EXPECT_EQ(window("Form_Track")->pos(), trackAt);
    EXPECT_EQ(window("Form_Track")->size(), trackSize) << "a window of fixed size keeps it";
    EXPECT_EQ(QRect(window("Form_Alm")->pos(), window("Form_Alm")->size()), almanacAt);
    EXPECT_EQ(QRect(nextView->pos(), nextView->size()), viewAt);
    EXPECT_FALSE(window("Form_Track")->isVisible());
    EXPECT_FALSE(nextView->isVisible());

    click("Button_Continue");
    EXPECT_EQ(openedPath, "/dev/ttyS2");
    showWindows();
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_TRUE(window("Form_Track")->isVisible());
    EXPECT_TRUE(nextView->isVisible());
    EXPECT_TRUE(window("Form_SkyPlot")->isVisible());
    EXPECT_TRUE(window("Form_Scatter")->isVisible());
    EXPECT_FALSE(window("Form_SignalLevels")->isVisible()) << "it was not open";
    EXPECT_EQ(window("Form_SkyPlot")->size(), QSize(333, 444));
    EXPECT_FALSE(window("Form_Alm")->isVisible()) << "only the optional views open again";
    EXPECT_EQ(mainWindow()->pos(), mainAt);
    EXPECT_EQ(QRect(nextView->pos(), nextView->size()), viewAt);

    // Closed before the end, a view stays closed; a window not shown this
    // time keeps the place it had.
    nextView->close();
    shutDown();
    nextView.reset();
    auto thirdView = makeView();
    start({});
    showWindows();
    EXPECT_TRUE(window("Form_Track")->isVisible());
    EXPECT_FALSE(thirdView->isVisible());
    EXPECT_EQ(QRect(window("Form_Alm")->pos(), window("Form_Alm")->size()), almanacAt);
    EXPECT_EQ(QRect(thirdView->pos(), thirdView->size()), viewAt);

    // A run that ends before its main window shows (its port would not
    // open) leaves everything as the last run left it.
    shutDown();
    failOpen = true;
    EXPECT_EQ(runSkyvane({QStringLiteral("COM2")}, devices), 255);
    failOpen = false;
    restart();
    EXPECT_EQ(chosenRow(), "COM3");
    showWindows();
    EXPECT_TRUE(window("Form_Track")->isVisible());
    EXPECT_EQ(mainWindow()->pos(), mainAt);
}

// However the program is ended, the views open at its end open again: Qt
// closes every window on the way out, after their states are remembered.
TEST_F(RememberedSettings, OpenViewsComeBackHoweverTheProgramEnded)
{
    const struct {
        const char* name;
        std::function<void()> end;
    } ways[] = {
        {"the main window closed", [] { mainWindow()->close(); }},
        {"Ctrl+Q in a view",
         [] {
             window("Form_Scatter")->activateWindow();
             QTest::keyClick(window("Form_Scatter"), Qt::Key_Q, Qt::ControlModifier);
         }},
        {"the system asking the program to end", [] { QCoreApplication::quit(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        forgetSettings();
        resetProgramState();
        AppFixture::SetUp();
        start();
        showWindows();
        trigger("WindowTrack");
        trigger("WindowSkyPlot");
        trigger("WindowScatter");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window("Form_Scatter")));
        QTimer::singleShot(0, way.end);
        // A way that would not end the program ends the loop as a failure.
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        stuck.start(5000);
        EXPECT_EQ(QApplication::exec(), 0);
        stuck.stop();

        restart();
        showWindows();
        EXPECT_TRUE(window("Form_Track")->isVisible());
        EXPECT_TRUE(window("Form_SkyPlot")->isVisible());
        EXPECT_TRUE(window("Form_Scatter")->isVisible());
        EXPECT_FALSE(window("Form_SignalLevels")->isVisible()) << "it was not open";
    }
}

TEST_F(RememberedSettings, APortStartedFromTheCommandLineIsOfferedFirst)
{
    TemporaryFolder folder;
    const QString record = QString::fromStdString((folder / "old.rnb").string());
    QFile(record).open(QIODevice::WriteOnly);
    struct Case {
        const char* name;
        QStringList arguments;
        bool failOpen;
        const char* offered;
    };
    const Case cases[] = {
        {"a COM port", {"COM2"}, false, "COM2"},
        {"a COM port by the third character", {"xx4"}, false, "COM4"},
        {"the virtual receiver, in any case", {"sim"}, false, "Simulated receiver"},
        {"a replay", {record}, false, "Replay a record file..."},
        {"a device the dialog does not list", {"/dev/skyvane-test-absent"}, false,
         "Other device: /dev/skyvane-test-absent"},
        {"a pseudo-terminal", {"/dev/pts/7"}, false, "Other device: /dev/pts/7"},
        {"the device of a COM port", {"/dev/ttyS2"}, false, "COM3"},
        {"a serial server", {"rfc2217://server.local:2217"}, false,
         "Serial server on the network: rfc2217://server.local:2217"},
        {"a port that did not open", {"COM2"}, true, "none"},
    };
    for (const Case& c : cases) {
        forgetSettings();
        resetProgramState();
        AppFixture::SetUp();
        failOpen = c.failOpen;
        if (c.arguments.first() == record) {
            ASSERT_TRUE(useReplay(devices, record, 1.0));
        }
        start(c.arguments);
        restart();
        EXPECT_EQ(chosenRow(), QString::fromLatin1(c.offered)) << c.name;
    }
}

TEST_F(RememberedSettings, ADamagedOrStrangeFileIsPassedOver)
{
    // Where the windows go by themselves.
    start({});
    const QPoint mainAt = mainWindow()->pos();
    const QSize almanacSize = window("Form_Alm")->size();
    const QRect area = screenArea();
    const QByteArray offScreen = QStringLiteral("[windows]\nForm_Main\\x=%1\nForm_Main\\y=%2\n")
                                     .arg(area.right() + 5000)
                                     .arg(area.top())
                                     .toLatin1();

    const char noText[] = "\x00\xff\xfe\x01[[[\x80\n=\n\\";
    const struct {
        const char* name;
        QByteArray content;
        const char* offered = "none";
    } cases[] = {
        {"empty", ""},
        {"bytes of no text", QByteArray(noText, sizeof noText - 1)},
        {"values of the wrong kind",
         "[port]\nlast=@Rect(1 2 3 4)\n[windows]\nForm_Main\\x=left\nForm_Main\\y=@Point(1 2)\n"
         "Form_Alm\\x=1\nForm_Alm\\y=1\nForm_Alm\\width=-5\nForm_Alm\\height=wide\nForm_Track\\open=yes\n"},
        {"numbers out of range", "[windows]\nForm_Main\\x=99999999999\nForm_Main\\y=3\nForm_Track\\open=2\n"
                                 "Form_Alm\\x=2147483600\nForm_Alm\\y=2147483600\nForm_Alm\\width=2147483000\n"
                                 "Form_Alm\\height=100\n"},
        {"a port no row has: its path is typed in", "[port]\nlast=COM77\n", "Other device: COM77"},
        {"a place off every screen", offScreen},
    };
    for (const auto& c : cases) {
        resetProgramState();
        AppFixture::SetUp();
        writeSettingsFile(c.content);
        start({});
        EXPECT_EQ(chosenRow(), QString::fromLatin1(c.offered)) << c.name;
        control<RadioGroup>("RadioGroup_Comm")->setItemIndex(0);
        click("Button_Continue");
        showWindows();
        EXPECT_EQ(mainWindow()->pos(), mainAt) << c.name;
        EXPECT_FALSE(window("Form_Track")->isVisible()) << c.name;
        EXPECT_EQ(window("Form_Alm")->size(), almanacSize) << c.name;
        // What this run leaves is read again.
        restart();
        EXPECT_EQ(chosenRow(), "COM1") << c.name;
        EXPECT_EQ(mainWindow()->pos(), mainAt) << c.name;
    }
}

} // namespace
