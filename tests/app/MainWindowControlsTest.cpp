// Every control of the main window, and every item of its menu, as a line of
// text, against main-window-controls.txt: names, classes, places, texts,
// hints, accessible names, fonts, colours, stacking, tab order and the menu.
// A change to how the window is put together shows here as the lines that
// differ. The places depend on the font, so they are compared only under the
// font the list was taken with.
#include <QApplication>
#include <QMenuBar>

#include "FormDescription.h"
#include "MainWindowFixture.h"

namespace {

QStringList describe(QMainWindow& form)
{
    QStringList out;
    out << QStringLiteral("font ") + QApplication::font().toString();
    out << QStringLiteral("window %1 %2 flags=0x%3").arg(form.objectName(), quotedText(form.windowTitle()))
               .arg(qint64(form.windowFlags()), 0, 16);
    form.show();
    out << QStringLiteral("size %1x%2").arg(form.width()).arg(form.height());
    out << QStringLiteral("controls");
    describeControls(form.centralWidget(), 1, out);
    out << QStringLiteral("menu bar ") + form.menuBar()->objectName() + QLatin1Char(' ') + placeText(form.menuBar()->geometry());
    describeActions(form.menuBar()->actions(), 1, out);
    out << QStringLiteral("window's own actions");
    describeActions(form.actions(), 1, out);
    out << QStringLiteral("tab order ") + tabOrder(&form);
    return out;
}

} // namespace

TEST_F(MainWindowTest, EveryControlAndMenuItemAsKept)
{
    expectSameLines(describe(*form), keptLines(QStringLiteral(SKYVANE_TESTS_APP_DIR "/main-window-controls.txt")),
                    QStringLiteral("main-window-controls.txt"));
}
