#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QWidget;

// A window's controls as lines of text, one per control, each with what is
// seen of it or read out by a screen reader: class, name, place, texts,
// hints, accessible texts, fonts, colours, state. A list kept in a file
// then shows a change to how a window is put together as the lines that
// differ.

QString quotedText(const QString& text);
QString placeText(const QRect& r);
// `w` and every control inside it, in stacking order, indented by depth.
void describeControls(const QWidget* w, int depth, QStringList& out);
// The items of a menu or a window's actions, submenus indented.
void describeActions(const QList<QAction*>& actions, int depth, QStringList& out);
// The names of the controls a Tab key reaches from `window`, in order.
QString tabOrder(const QWidget* window);

// The list kept in `path`, without trailing empty lines; empty when there
// is none.
QStringList keptLines(const QString& path);
// Compares `actual` with `expected`, written to the artifacts folder as
// `fileName` first, so that a list meant to change can be copied from there.
// Under another font than the list was taken with, only the places differ.
void expectSameLines(QStringList actual, QStringList expected, const QString& fileName);
