#pragma once

#include <QString>

#include <cstdint>

class QWidget;

// What the program remembers of how it was left: the places of its windows,
// which optional views were open, and the port last started. Anything
// remembered that is missing, of the wrong kind or off every screen is
// passed over.

// Every top-level window of the program (the Form_* windows and the
// optional views) back where it was: its position, and its size too when it
// can be resized. At the end of start-up's window creation, before any is shown.
void restoreWindowPlaces();
// The optional views that were open when the program last ended, opened
// again; after the main window is shown.
void reopenViews();
// The places of the windows shown during this run and which optional views
// are open; at shutdown, before the windows go. Nothing is saved from a run
// whose main window never showed (a port that would not open): what the
// last run left stays.
void saveWindowPlaces(const QWidget* mainWindow);

// The port last started, as rememberPort was given it; empty when none.
QString rememberedPort();
void rememberPort(const QString& port);

// The TCP port the stream was last shared on; 0 when none.
uint16_t rememberedSharePort();
void rememberSharePort(uint16_t port);
