#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Builds a display text in a fixed buffer the way printf's "%*d" and
// "%*.*f" would: std::to_chars writes the number, this pads it to its
// field. Always NUL-terminated; what does not fit is cut off.
template <std::size_t N>
class NumberText {
public:
    explicit NumberText(std::array<char, N>& buffer)
        : begin_(buffer.data()), at_(buffer.data()), last_(buffer.data() + N - 1)
    {
        buffer[0] = '\0';
    }

    std::string_view view() const { return std::string_view(begin_, std::size_t(at_ - begin_)); }

    NumberText& text(std::string_view s)
    {
        const std::size_t n = std::min(s.size(), room());
        std::memcpy(at_, s.data(), n);
        at_ += n;
        *at_ = '\0';
        return *this;
    }

    NumberText& letter(char c)
    {
        if (at_ < last_) {
            *at_++ = c;
            *at_ = '\0';
        }
        return *this;
    }

    // A text already formatted, right-aligned in `width` as "%*s" would.
    NumberText& field(std::string_view formatted, int width)
    {
        std::size_t first = 0;
        while (first < formatted.size() && formatted[first] == ' ')
            ++first; // blanks of an earlier, narrower padding
        return padded(formatted.data() + first, formatted.data() + formatted.size(), width, false);
    }

    // "%d" with a minimum width, padded with blanks or, after the sign, zeros.
    NumberText& integer(int64_t value, int width = 0, bool zeroPad = false)
    {
        char digits[24];
        return padded(digits, std::to_chars(digits, digits + sizeof digits, value).ptr, width, zeroPad);
    }

    // "%.Nf": the exact binary value correctly rounded (ties to even), as
    // printf does. Up to 40 decimals.
    NumberText& fixed(double value, int precision, int width = 0, bool zeroPad = false)
    {
        char digits[360]; // the sign, 309 whole digits, the point and the decimals
        const char* end = scaledFixed(digits, value, precision);
        if (!end)
            end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed,
                                std::clamp(precision, 0, 40)).ptr;
        // A NaN or an infinity is never padded with zeros.
        return padded(digits, end, width, zeroPad && std::isfinite(value));
    }

private:
    // "%.Nf" of a value below 10^9 with at most six decimals, through the
    // value times 10^N rounded to a whole number: std::to_chars's own fixed
    // form costs the decoder a third of its time. Null for other values.
    static char* scaledFixed(char* out, double value, int precision)
    {
        static constexpr double units[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
        if (precision < 0 || precision > 6 || !(std::fabs(value) < 1e9))
            return nullptr;
        const double unit = units[precision];
        const double product = value * unit;
        // What rounding the product to a double left out: product + rest is
        // exact, and decides a product that looks like a tie.
        const double rest = std::fma(value, unit, -product);
        double whole = std::nearbyint(product); // ties to even
        if (rest != 0 && std::fabs(product - whole) == 0.5)
            whole = rest > 0 ? std::ceil(product) : std::floor(product);
        const auto scaled = uint64_t(std::fabs(whole));
        const auto wholeUnit = uint64_t(unit);
        *out = '-';
        out = std::to_chars(out + std::signbit(value), out + 24, scaled / wholeUnit).ptr;
        if (precision > 0) {
            // 10^N plus the decimals: a 1, then the decimals with their leading zeros.
            char decimals[8];
            std::to_chars(decimals, decimals + sizeof decimals, wholeUnit + scaled % wholeUnit);
            *out = '.';
            std::memcpy(out + 1, decimals + 1, std::size_t(precision));
            out += 1 + precision;
        }
        return out;
    }

    std::size_t room() const { return std::size_t(last_ - at_); }

    NumberText& padded(const char* first, const char* last, int width, bool zeroPad)
    {
        const std::ptrdiff_t pad = width - (last - first);
        if (pad > 0) {
            if (zeroPad && (*first == '-' || *first == '+'))
                letter(*first++);
            const std::size_t n = std::min(std::size_t(pad), room());
            std::memset(at_, zeroPad ? '0' : ' ', n);
            at_ += n;
        }
        return text(std::string_view(first, std::size_t(last - first)));
    }

    char* begin_;
    char* at_;
    char* last_; // where the terminating NUL goes when the buffer is full
};
