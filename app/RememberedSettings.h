#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;

// What the program remembers of how it was left: the places of its windows,
// which optional views were open, and the port last started. Anything
// remembered that is missing, of the wrong kind or off every screen is
// passed over.

// A window of the program, as it is made, before it is shown: its place is
// kept at the end once it has been shown, and with `restore` it is put back
// where it was (its position, and its size too when it can be resized).
void watchWindowPlace(QWidget* window, bool restore);
// Every top-level window of `mainWindow`'s program there is now (the Form_*
// windows and the optional views; not another application's), as
// watchWindowPlace does with `restore`.
void restoreWindowPlaces(const QWidget* mainWindow);
// The optional views there are now that were open when the program last
// ended, opened again; after the main window is shown.
void reopenViews(const QWidget* mainWindow);
// True when the optional view of this object name was open when the program
// last ended.
bool rememberedOpen(const QString& name);
// The places of the windows shown during this run and which optional views
// are open (the views not made this run are closed); at shutdown, before
// the windows go. Nothing is saved from a run whose main window never showed
// (a port that would not open): what the last run left stays.
void saveWindowPlaces(const QWidget* mainWindow, const QStringList& viewsNotMade = {});

// The port last started, as rememberPort was given it; empty when none.
QString rememberedPort();
void rememberPort(const QString& port);

// The TCP port the stream was last shared on; 0 when none.
uint16_t rememberedSharePort();
void rememberSharePort(uint16_t port);
