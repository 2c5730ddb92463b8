// Windows made when first asked for: one made late shows what it would have
// shown had it been there from the start.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>

#include "app/Application.h"
#include "app/MainWindow.h"
#include "config/Commands.h"
#include "platform/Choices.h"
#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "session/ReceiverSession.h"
#include "tests/support/Program.h"
#include "tests/support/AppFixture.h"
#include "tests/support/SimulatedStart.h"
#include "views/ViewWindow.h"

namespace {

// Everything a report can change on each named control of the window, a
// control a line.
std::string shownIn(QWidget& window)
{
    QStringList shown;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty())
            continue;
        QString line = w->objectName() + QLatin1Char(':');
        if (auto* panel = qobject_cast<Panel*>(w))
            line += panel->caption() + QStringLiteral(" colour %1").arg(int(panel->color()));
        else if (auto* label = qobject_cast<QLabel*>(w))
            line += label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            line += group->title();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            line += edit->text();
        else if (auto* lamp = qobject_cast<Lamp*>(w))
            line += QStringLiteral("colour %1").arg(int(lamp->brushColor()));
        if (auto* box = qobject_cast<QComboBox*>(w))
            line += QStringLiteral(" index %1").arg(box->currentIndex());
        if (auto* radios = qobject_cast<RadioGroup*>(w))
            line += QStringLiteral(" index %1").arg(radios->itemIndex());
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            line += button->isChecked() ? QStringLiteral(" checked") : QString();
        line += w->isHidden() ? QStringLiteral(" hidden") : QString();
        line += w->isEnabled() ? QString() : QStringLiteral(" greyed");
        line += QStringLiteral(" hint ") + w->toolTip();
        shown << line;
    }
    return shown.join(QLatin1Char('\n')).toStdString();
}

struct LateCase {
    const char* name;
    AppWindow window;
    // Asks for what only this window shows; the polling tick asks for the rest.
    void (*query)(SerialPort& port);
};

void PrintTo(const LateCase& c, std::ostream* os)
{
    *os << c.name;
}

void queryPorts(SerialPort& port)
{
    queryPortConfig(port, 0);
    queryPortConfig(port, 1);
}

const LateCase lateCases[] = {
    {"Track", AppWindow::Track, nullptr},
    {"Product", AppWindow::Product, nullptr},
    {"Filters", AppWindow::Filters, queryFilters},
    {"Serial", AppWindow::Serial, queryPorts},
    {"InitialTime", AppWindow::InitialTime, queryGpsTime},
};

class LateWindows : public SimulatedStart, public testing::WithParamInterface<LateCase> {
protected:
    // The program a minute on the virtual receiver, the window made before
    // or after the reports; what it shows then.
    std::string shownAfterAMinute(bool madeAtStart)
    {
        SetUp();
        start();
        Application& app = programMainWindow()->application();
        if (madeAtStart)
            app.window(GetParam().window);
        run(20);
        if (GetParam().query)
            GetParam().query(app.session().port());
        run(40);
        const std::string shown = shownIn(app.window(GetParam().window));
        TearDown();
        return shown;
    }
};

TEST_P(LateWindows, ShowsWhatItWouldHaveShownFromTheStart)
{
    const std::string fromTheStart = shownAfterAMinute(true);
    const std::string late = shownAfterAMinute(false);
    EXPECT_EQ(late, fromTheStart);
}

INSTANTIATE_TEST_SUITE_P(Windows, LateWindows, testing::ValuesIn(lateCases),
                         [](const testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

// The views draw from the session's data: one opened late draws what one
// open from the start draws, at the same moment.
class LateViews : public SimulatedStart, public testing::WithParamInterface<const char*> {
protected:
    QImage drawnAfterAMinute(bool openAtStart, std::string& shown)
    {
        SetUp();
        start();
        if (openAtStart)
            trigger(QString::fromLatin1(GetParam()));
        run(60);
        if (!openAtStart)
            trigger(QString::fromLatin1(GetParam()));
        QWidget* view = nullptr;
        for (const WindowEntry& entry : windowTable())
            if (entry.menuAction && std::string(entry.menuAction) == GetParam())
                view = &programMainWindow()->application().window(entry.id);
        EXPECT_NE(view, nullptr);
        // An open view redraws once a second; this one now, as the late
        // one is drawn as it opens.
        if (openAtStart && view)
            static_cast<ViewWindow*>(view)->refresh(programSession().viewSeconds());
        shown = view ? shownIn(*view) : std::string();
        const QImage drawn = view ? view->grab().toImage() : QImage();
        TearDown();
        return drawn;
    }
};

TEST_P(LateViews, DrawWhatTheyWouldHaveDrawnFromTheStart)
{
    std::string fromTheStart, late;
    const QImage drawnFromTheStart = drawnAfterAMinute(true, fromTheStart);
    const QImage drawnLate = drawnAfterAMinute(false, late);
    EXPECT_EQ(late, fromTheStart);
    EXPECT_TRUE(drawnLate == drawnFromTheStart) << "the pictures differ";
}

INSTANTIATE_TEST_SUITE_P(Views, LateViews, testing::Values("WindowSkyPlot", "WindowSignalLevels", "WindowScatter"));

class LateWindowsStart : public SimulatedStart {};

// A window made late is not made at start-up, and is made once.
TEST_F(LateWindowsStart, MadeWhenFirstOpenedAndKept)
{
    start();
    run(5);
    Application& app = programMainWindow()->application();
    for (const WindowEntry& entry : windowTable()) {
        SCOPED_TRACE(entry.objectName);
        EXPECT_EQ(app.madeWindow(entry.id) != nullptr, entry.atStart);
        if (!entry.menuAction || entry.opening != Opening::Beside)
            continue;
        trigger(QString::fromLatin1(entry.menuAction));
        QWidget* opened = app.madeWindow(entry.id);
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        EXPECT_EQ(opened->objectName(), QLatin1String(entry.objectName));
        opened->close();
        trigger(QString::fromLatin1(entry.menuAction));
        EXPECT_EQ(app.madeWindow(entry.id), opened) << "closing only hides it";
        opened->close();
    }
}

} // namespace
