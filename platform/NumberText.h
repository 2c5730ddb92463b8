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
        const char* end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed,
                                        std::clamp(precision, 0, 40)).ptr;
        // A NaN or an infinity is never padded with zeros.
        return padded(digits, end, width, zeroPad && std::isfinite(value));
    }

private:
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
