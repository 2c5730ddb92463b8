/*
 * Checks typed text against a small number grammar while copying it into a form std::from_chars
 * can read, and words the message for text that fails. Each step moves one index forward, and
 * whatever is left over at the end makes the text invalid.
 */
#include "config/FloatText.h"

#include <charconv>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<double> textToFloat(std::string_view text, std::string_view decimalSeparator)
{
    size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    const std::string_view s = text.substr(begin, end - begin);

    // Rewritten with '.' for from_chars, which ignores the C library's locale.
    std::string plain;
    plain.reserve(s.size());
    size_t i = 0;
    // from_chars accepts no leading plus, so it is dropped; a minus is copied.
    if (i < s.size() && s[i] == '+')
        ++i;
    else if (i < s.size() && s[i] == '-')
        plain += s[i++];
    int digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        plain += s[i++];
        ++digits;
    }
    // With "," as separator, "+1,5e3" is rewritten as "1.5e3" and gives 1500, while "1.5" stops at
    // the point and fails below. An empty separator would match everywhere, so it is excluded.
    if (!decimalSeparator.empty() && s.substr(i, decimalSeparator.size()) == decimalSeparator) {
        plain += '.';
        i += decimalSeparator.size();
        while (i < s.size() && isDigit(s[i])) {
            plain += s[i++];
            ++digits;
        }
    }
    // Digits on either side count: "5," and ",5" pass, a lone sign or separator does not.
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            plain += s[i++];
        int exponentDigits = 0;
        while (i < s.size() && isDigit(s[i])) {
            plain += s[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;

    double value = 0;
    const char* last = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), last, value);
    if (error != std::errc() || stop != last)
        return std::nullopt; // out of a double's range
    return value;
}

std::string notAFloatText(std::string_view text)
{
    std::string out = "'";
    out += text;
    out += "' is not a valid floating point value.";
    return out;
}
