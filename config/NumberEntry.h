#pragma once

#include <string>

struct EntryRefusal;

// The user's decimal separator (UTF-8), as typed numbers are read with it.
std::string decimalSeparator();

// The box that stops a command whose typed entries are refused.
void showRefusal(const EntryRefusal& refusal);
