/*
 * Turns windows and menus into lists of text lines and compares them with lists kept in files, so
 * that an unmeant change of a form fails a test. describeControls() and describeActions() go down
 * their trees and append one line per widget or menu item; many fields are written only where a
 * value departs from the default, which keeps the lines short. keptLines() reads the kept list and
 * expectSameLines() compares the two. The first line of each list decides whether places are
 * compared as well.
 */
#include "FormDescription.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "platform/Lamp.h"
#include "platform/Panel.h"

namespace {

// An empty text leaves the field out, so a text that was removed shows as a missing field.
void add(QStringList& fields, const char* key, const QString& text)
{
    if (!text.isEmpty())
        fields << QLatin1String(key) + QLatin1Char('=') + quotedText(text);
}

QString hex(qint64 value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

// What only some windows' controls have; nothing for the main window's.
void describeInputs(const QWidget* w, QStringList& f)
{
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->isDefault())
            f << QStringLiteral("default");
        // Qt switches this on by itself for a push button inside a QDialog, so it appears there
        // without being set.
        if (button->autoDefault())
            f << QStringLiteral("autodefault");
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        if (button->isCheckable())
            f << (button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        add(f, "text", edit->text());
        add(f, "placeholder", edit->placeholderText());
        if (edit->isReadOnly())
            f << QStringLiteral("readonly");
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        add(f, "items", items.join(QLatin1Char('|')));
        f << QStringLiteral("index=") + QString::number(combo->currentIndex());
        add(f, "placeholder", combo->placeholderText());
        f << QStringLiteral("adjust=") + QString::number(combo->sizeAdjustPolicy());
    }
    if (const auto* spin = qobject_cast<const QSpinBox*>(w))
        f << QStringLiteral("range=%1..%2 value=%3").arg(spin->minimum()).arg(spin->maximum()).arg(spin->value());
    if (const auto* bar = qobject_cast<const QProgressBar*>(w)) {
        f << QStringLiteral("range=%1..%2 value=%3").arg(bar->minimum()).arg(bar->maximum()).arg(bar->value());
        add(f, "format", bar->format());
    }
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) {
        if (memo->isReadOnly())
            f << QStringLiteral("readonly");
        f << QStringLiteral("wrap=") + QString::number(memo->lineWrapMode())
          << QStringLiteral("interaction=") + hex(memo->textInteractionFlags())
          << QStringLiteral("blocks=") + QString::number(memo->maximumBlockCount());
    }
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w))
        f << QStringLiteral("scrollbars=%1,%2").arg(area->horizontalScrollBarPolicy()).arg(area->verticalScrollBarPolicy());
    if (const auto* table = qobject_cast<const QTableWidget*>(w)) {
        QStringList headings;
        for (int c = 0; c < table->columnCount(); ++c)
            headings << (table->horizontalHeaderItem(c) ? table->horizontalHeaderItem(c)->text() : QString());
        add(f, "columns", headings.join(QLatin1Char('|')));
        f << QStringLiteral("grid=%1 alternating=%2 edit=%3 select=%4 wrap=%5")
                 .arg(table->showGrid())
                 .arg(table->alternatingRowColors())
                 .arg(int(table->editTriggers()))
                 .arg(table->selectionBehavior())
                 .arg(table->wordWrap());
    }
}

} // namespace

QString quotedText(const QString& text)
{
    QString q = text;
    // The backslash has to come first, or the ones added before quotes would be doubled. Line
    // breaks become a backslash and an n in the next step, since each widget must stay on one
    // line.
    q.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    q.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString placeText(const QRect& r)
{
    // withoutPlaces() searches for exactly this form, so the two change together. A rectangle at
    // 8,16 that is 120 wide and 24 high gives @8,16 120x24.
    return QStringLiteral("@%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Writes the widget's own line, then calls itself for its children, two spaces deeper per level.
// Children that are windows of their own, such as dialogs, are left out and need a separate call.
void describeControls(const QWidget* w, int depth, QStringList& out)
{
    // The flags of a fresh label serve as the default; it is made once, at the first call, when a
    // QApplication must exist.
    static const Qt::TextInteractionFlags plainLabel = QLabel().textInteractionFlags();
    QStringList f;
    f << QString(depth * 2, QLatin1Char(' ')) + QLatin1String(w->metaObject()->className());
    f << (w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName());
    f << placeText(w->geometry());
    // Not the opposite of isVisible(): the children of a window that is not shown are all
    // invisible, but isHidden() is true only for those hidden themselves.
    if (w->isHidden())
        f << QStringLiteral("hidden");
    if (!w->isEnabled())
        f << QStringLiteral("disabled");
    if (w->minimumSize() == w->maximumSize())
        f << QStringLiteral("fixed");
    if (w->focusPolicy() != Qt::NoFocus)
        f << QStringLiteral("focus=") + hex(w->focusPolicy());
    // The casts below do not exclude each other: a QLabel is also a QFrame, so its line has the
    // frame field too.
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
        if (label->textInteractionFlags() != plainLabel)
            f << QStringLiteral("interaction=") + hex(label->textInteractionFlags());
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
    describeInputs(w, f);
    // The attribute is set only where the widget was given a font itself, so an inherited font,
    // which may vary with the system, stays out.
    if (w->testAttribute(Qt::WA_SetFont))
        f << QStringLiteral("font=") + quotedText(w->font().toString());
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
            describeControls(static_cast<const QWidget*>(child), depth + 1, out);
}

// A menu is named after its QMenu and not its action; its items follow one level deeper, right
// after its own line.
void describeActions(const QList<QAction*>& actions, int depth, QStringList& out)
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
        // With no tip set Qt gives back the text without its ampersand, so &Open yields Open; such
        // a tip says nothing new and is not written.
        if (a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
            add(f, "tip", a->toolTip());
        out << f.join(QLatin1Char(' '));
        if (const QMenu* sub = a->menu())
            describeActions(sub->actions(), depth + 1, out);
    }
}

QString tabOrder(const QWidget* window)
{
    QStringList tabs;
    // The focus chain is a ring that leads back to the window, which ends the loop. Hidden and
    // disabled widgets are in it too, so their names are listed.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            tabs << w->objectName();
    return tabs.join(QLatin1Char(' '));
}

QStringList keptLines(const QString& path)
{
    QFile file(path);
    // An empty list stands for a file that cannot be read; expectSameLines() then reports it as
    // not found.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

namespace {

QStringList withoutPlaces(QStringList lines)
{
    // Removes a place as written by placeText(), the whole of a line that starts with size, and a
    // size inside a line. The emptied line stays in the list, so both lists keep their numbering.
    static const QRegularExpression places(QStringLiteral(" @-?\\d+,-?\\d+ \\d+x\\d+|^size .*$| size \\d+x\\d+"));
    for (QString& line : lines)
        line.remove(places);
    return lines;
}

} // namespace

// The actual list must have at least one line, as its front is read. It is written out before the
// first check, so the file exists even when no kept list does.
void expectSameLines(QStringList actual, QStringList expected, const QString& fileName)
{
    // What the window is now, to put in the list where a change is meant.
    const QString dir = QStringLiteral(SKYVANE_ARTIFACTS_DIR);
    QDir().mkpath(dir);
    QFile now(dir + QLatin1Char('/') + fileName);
    if (now.open(QIODevice::WriteOnly | QIODevice::Text))
        now.write((actual.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // ASSERT leaves this function, so front() below is not called on an empty list.
    ASSERT_FALSE(expected.isEmpty()) << fileName.toStdString() << " not found";

    int firstLine = 1;
    if (actual.front() != expected.front()) {
        // Another font: the places differ anyway, all else must not.
        actual = withoutPlaces(actual);
        expected = withoutPlaces(expected);
        // The first lines are known to differ, so they are dropped; counting from 2 keeps the
        // reported numbers those of the file.
        actual.removeFirst();
        expected.removeFirst();
        firstLine = 2;
    }
    // Lines in the same number are compared one by one; otherwise the first
    // that differs tells the control missing or added.
    const bool sameCount = actual.size() == expected.size();
    // Runs to the end of the longer list: with 3 lines against 4 that agree so far, the fourth is
    // compared with (nothing).
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const std::string a = i < actual.size() ? actual[i].toStdString() : "(nothing)";
        const std::string e = i < expected.size() ? expected[i].toStdString() : "(nothing)";
        EXPECT_EQ(a, e) << "line " << i + firstLine << " of " << fileName.toStdString();
        if (a != e && !sameCount)
            break;
    }
}
