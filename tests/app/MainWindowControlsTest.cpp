// Every control of the main window, and every item of its menu, as a line of
// text, against main-window-controls.txt: names, classes, places, texts,
// hints, accessible names, fonts, colours, stacking, tab order and the menu.
// A change to how the window is put together shows here as the lines that
// differ. The places depend on the font, so they are compared only under the
// font the list was taken with.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>

#include "platform/Lamp.h"
#include "platform/Panel.h"
#include "MainWindowFixture.h"

namespace {

QString quoted(const QString& text)
{
    QString q = text;
    q.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    q.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void add(QStringList& fields, const char* key, const QString& text)
{
    if (!text.isEmpty())
        fields << QLatin1String(key) + QLatin1Char('=') + quoted(text);
}

QString hex(qint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

QString place(const QRect& r)
{
    return QStringLiteral("@%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void describe(const QWidget* w, int depth, QStringList& out)
{
    QStringList f;
    f << QString(depth * 2, QLatin1Char(' ')) + QLatin1String(w->metaObject()->className());
    f << (w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName());
    f << place(w->geometry());
    if (w->isHidden())
        f << QStringLiteral("hidden");
    if (!w->isEnabled())
        f << QStringLiteral("disabled");
    if (w->minimumSize() == w->maximumSize())
        f << QStringLiteral("fixed");
    if (w->focusPolicy() != Qt::NoFocus)
        f << QStringLiteral("focus=") + hex(w->focusPolicy());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        add(f, "text", label->text());
        f << QStringLiteral("align=") + hex(label->alignment());
        if (label->textFormat() != Qt::AutoText)
            f << QStringLiteral("format=") + QString::number(label->textFormat());
        if (label->wordWrap())
            f << QStringLiteral("wrapped");
        if (label->indent() >= 0)
            f << QStringLiteral("indent=") + QString::number(label->indent());
        if (label->buddy())
            f << QStringLiteral("buddy=") + label->buddy()->objectName();
        if (!label->pixmap().isNull())
            f << QStringLiteral("picture=%1x%2").arg(label->pixmap().width()).arg(label->pixmap().height());
    }
    if (const auto* panel = qobject_cast<const Panel*>(w))
        f << QStringLiteral("colour=") + hex(panel->color()) << QStringLiteral("fontcolour=") + hex(panel->fontColor());
    if (const auto* lamp = qobject_cast<const Lamp*>(w))
        f << QStringLiteral("lamp=") + hex(lamp->brushColor());
    if (const auto* group = qobject_cast<const QGroupBox*>(w))
        add(f, "title", group->title());
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        add(f, "text", button->text());
    if (const auto* frame = qobject_cast<const QFrame*>(w))
        f << QStringLiteral("frame=") + hex(frame->frameStyle());
    if (w->testAttribute(Qt::WA_SetFont))
        f << QStringLiteral("font=") + quoted(w->font().toString());
    if (w->testAttribute(Qt::WA_SetPalette))
        f << QStringLiteral("palette=") + w->palette().color(w->backgroundRole()).name() + QLatin1Char('/')
                 + w->palette().color(w->foregroundRole()).name();
    if (w->autoFillBackground())
        f << QStringLiteral("filled");
    add(f, "style", w->styleSheet());
    add(f, "tip", w->toolTip());
    add(f, "status", w->statusTip());
    add(f, "whatsthis", w->whatsThis());
    add(f, "access", w->accessibleName());
    add(f, "description", w->accessibleDescription());
    out << f.join(QLatin1Char(' '));
    // In stacking order, bottom first: what lies on top is seen.
    for (const QObject* child : w->children())
        if (child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow())
            describe(static_cast<const QWidget*>(child), depth + 1, out);
}

void describe(const QList<QAction*>& actions, int depth, QStringList& out)
{
    for (const QAction* a : actions) {
        QStringList f;
        f << QString(depth * 2, QLatin1Char(' ')) + (a->menu() ? QStringLiteral("menu ") + a->menu()->objectName()
                                                               : QStringLiteral("item ") + a->objectName());
        if (a->isSeparator())
            f << QStringLiteral("separator");
        add(f, "text", a->text());
        add(f, "shortcut", a->shortcut().toString(QKeySequence::PortableText));
        if (a->shortcutContext() != Qt::WindowShortcut)
            f << QStringLiteral("context=") + QString::number(a->shortcutContext());
        if (a->isCheckable())
            f << (a->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked"));
        if (!a->isEnabled())
            f << QStringLiteral("disabled");
        if (!a->isVisible())
            f << QStringLiteral("hidden");
        if (a->menuRole() != QAction::TextHeuristicRole)
            f << QStringLiteral("role=") + QString::number(a->menuRole());
        add(f, "status", a->statusTip());
        if (a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
            add(f, "tip", a->toolTip());
        out << f.join(QLatin1Char(' '));
        if (const QMenu* sub = a->menu())
            describe(sub->actions(), depth + 1, out);
    }
}

QStringList describe(QMainWindow& form)
{
    QStringList out;
    out << QStringLiteral("font ") + QApplication::font().toString();
    out << QStringLiteral("window %1 %2 flags=%3").arg(form.objectName(), quoted(form.windowTitle()), hex(form.windowFlags()));
    form.show();
    out << QStringLiteral("size %1x%2").arg(form.width()).arg(form.height());
    out << QStringLiteral("controls");
    describe(form.centralWidget(), 1, out);
    out << QStringLiteral("menu bar ") + form.menuBar()->objectName() + QLatin1Char(' ') + place(form.menuBar()->geometry());
    describe(form.menuBar()->actions(), 1, out);
    out << QStringLiteral("window's own actions");
    describe(form.actions(), 1, out);
    QStringList tabs;
    for (QWidget* w = form.nextInFocusChain(); w && w != &form; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            tabs << w->objectName();
    out << QStringLiteral("tab order ") + tabs.join(QLatin1Char(' '));
    return out;
}

QStringList kept()
{
    QFile file(QStringLiteral(SKYVANE_TESTS_APP_DIR "/main-window-controls.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList withoutPlaces(QStringList lines)
{
    static const QRegularExpression places(QStringLiteral(" @-?\\d+,-?\\d+ \\d+x\\d+|^size .*$"));
    for (QString& line : lines)
        line.remove(places);
    return lines;
}

} // namespace

TEST_F(MainWindowTest, EveryControlAndMenuItemAsKept)
{
    QStringList actual = describe(*form);
    // What the window is now, to put in the list where a change is meant.
    const QString dir = QStringLiteral(SKYVANE_ARTIFACTS_DIR);
    QDir().mkpath(dir);
    QFile now(dir + QStringLiteral("/main-window-controls.txt"));
    if (now.open(QIODevice::WriteOnly | QIODevice::Text))
        now.write((actual.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    QStringList expected = kept();
    ASSERT_FALSE(expected.isEmpty()) << "main-window-controls.txt not found";

    int firstLine = 1;
    if (actual.front() != expected.front()) {
        // Another font: the places differ anyway, all else must not.
        actual = withoutPlaces(actual);
        expected = withoutPlaces(expected);
        actual.removeFirst();
        expected.removeFirst();
        firstLine = 2;
    }
    // Lines in the same number are compared one by one; otherwise the first
    // that differs tells the control missing or added.
    const bool sameCount = actual.size() == expected.size();
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const std::string a = i < actual.size() ? actual[i].toStdString() : "(nothing)";
        const std::string e = i < expected.size() ? expected[i].toStdString() : "(nothing)";
        EXPECT_EQ(a, e) << "line " << i + firstLine << " of main-window-controls.txt";
        if (a != e && !sameCount)
            break;
    }
}
