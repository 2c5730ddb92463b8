#pragma once

#include <QString>

// The folder each file dialog last chose a file in, by the dialog's name
// (dialogName in SettingsPlace.h), kept from one run to the next.

// The folder to start the dialog in; empty when none is remembered or the
// one remembered is no longer a folder.
QString rememberedFolder(const QString& dialog);
// Remembers the folder holding `chosenFile`.
void rememberFolderOf(const QString& dialog, const QString& chosenFile);
