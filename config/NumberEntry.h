#pragma once

#include <QString>

#include <string>

struct EntryRefusal;

// The user's decimal separator (UTF-8), as typed numbers are read with it.
std::string decimalSeparator();

// A number the program writes into an edit ("5.0", as reports give it) with
// the user's separator, so that the edit reads back as it was written.
QString withDecimalSeparator(const QString& number);

// The box that stops a command whose typed entries are refused.
void showRefusal(const EntryRefusal& refusal);
