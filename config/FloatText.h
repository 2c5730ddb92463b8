#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text typed into a dialog as a number: an optional sign, digits with the
// user's decimal separator, an optional exponent (E or e, optional sign,
// digits), blanks before and after. Anything else fails, the empty text too,
// and so does a number beyond a double's range. Texts are UTF-8; the separator
// is the locale's, which may be more than one byte.
std::optional<double> textToFloat(std::string_view text, std::string_view decimalSeparator);

// The box shown when a text does not convert: "'abc' is not a valid floating
// point value." It is titled with the program's name.
std::string notAFloatText(std::string_view text);
constexpr const char* conversionBoxCaption = "Skyvane32";

// A box that stops a command before anything is sent; the detail, shown
// under the text, names the field where the text does not.
struct EntryRefusal {
    std::string text;
    std::string caption;
    std::string detail{};
};
