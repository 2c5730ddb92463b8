// Every control of the program's other windows as a line of text, against
// window-controls.txt, as the main window's are against its own list: a
// change to how a window is put together shows as the lines that differ.
#include <QApplication>

#include <utility>

#include "FormDescription.h"
#include "MainWindowFixture.h"

namespace {

// The windows whose forms are kept; the views as they are made, before any
// report.
const char* const keptWindows[] = {
    "Form_Alm", "Form_Filters", "Form_InitialPos", "Form_InitialTime", "Form_Product", "Form_GPS",
    "Form_Serial", "Form_Track", "Form_Share", "Form_EventLog", "Form_Profile", "Form_About",
    "Form_SkyPlot", "Form_SignalLevels", "Form_Scatter",
};

// The About box names the program's version and Qt's, which change without
// its form changing.
QString withoutVersions(QString line)
{
    return line.replace(QStringLiteral(SKYVANE_VERSION), QStringLiteral("(version)"))
        .replace(QLatin1String(qVersion()), QStringLiteral("(version)"));
}

void describeWindow(QWidget& window, QStringList& out)
{
    out << QStringLiteral("window %1 %2 flags=0x%3")
               .arg(window.objectName(), quotedText(window.windowTitle()))
               .arg(qint64(window.windowFlags()), 0, 16);
    window.show();
    QString size = QStringLiteral("  size %1x%2").arg(window.width()).arg(window.height());
    if (window.minimumSize() == window.maximumSize())
        size += QStringLiteral(" fixed");
    else
        size += QStringLiteral(" min %1x%2").arg(window.minimumWidth()).arg(window.minimumHeight());
    if (window.testAttribute(Qt::WA_SetFont))
        size += QStringLiteral(" font=") + quotedText(window.font().toString());
    for (const auto& [key, text] : {std::pair{"tip", window.toolTip()}, std::pair{"status", window.statusTip()},
                                    std::pair{"access", window.accessibleName()},
                                    std::pair{"description", window.accessibleDescription()}})
        if (!text.isEmpty())
            size += QLatin1Char(' ') + QLatin1String(key) + QLatin1Char('=') + quotedText(text);
    out << size;
    for (const QObject* child : window.children())
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow())
            describeControls(static_cast<const QWidget*>(child), 1, out);
    out << QStringLiteral("  tab order ") + tabOrder(&window);
    window.hide();
}

} // namespace

TEST_F(MainWindowTest, EveryControlOfTheOtherWindowsAsKept)
{
    QStringList actual{QStringLiteral("font ") + QApplication::font().toString()};
    for (const char* name : keptWindows) {
        QWidget* window = app->window(QLatin1String(name));
        ASSERT_NE(window, nullptr) << name;
        describeWindow(*window, actual);
    }
    for (QString& line : actual)
        line = withoutVersions(line);
    expectSameLines(actual, keptLines(QStringLiteral(SKYVANE_TESTS_APP_DIR "/window-controls.txt")),
                    QStringLiteral("window-controls.txt"));
}
