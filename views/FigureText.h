#pragma once

#include <string>

// A value with a fixed number of decimals, "." as the separator whatever the
// locale.
std::string fixedText(double value, int decimals);
