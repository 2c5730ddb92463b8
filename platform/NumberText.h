#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/DecimalDigits.h"
#include "platform/ShortCopy.h"

// |value| * 10^precision rounded to a whole number as printf rounds it
// (ties to even), exactly. A value below 2^43 with at most five decimals is
// m * 2^e, so value * 10^p is an integer shifted right, and the bits
// shifted out decide the rounding. False for other values.
inline bool scaledExactly(double value, int precision, uint64_t& scaled)
{
    if (precision < 0 || precision > 5 || !(std::fabs(value) < 8796093022208.0))
        return false;
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const int biased = int((bits >> 52) & 0x7FF);
    uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
    int exponent = biased - 1075;
    if (biased == 0)
        exponent = -1074; // subnormal
    else
        mantissa |= uint64_t(1) << 52;
    const uint64_t scale = decimalPowers[precision];
    if (exponent >= 0 || mantissa == 0) {
        scaled = (mantissa << std::max(exponent, 0)) * scale;
        return true;
    }
    // Without the trailing zero bits the product mostly fits 64 bits:
    // singles have 24 bits, and few decimals need few more.
    const int zeros = std::min(std::countr_zero(mantissa), -exponent);
    mantissa >>= zeros;
    const int shift = -exponent - zeros;
    if (shift == 0) {
        scaled = mantissa * scale;
    } else if (shift < 64 && mantissa <= UINT64_MAX / scale) { // a constant per precision
        const uint64_t n = mantissa * scale;
        scaled = n >> shift;
        const uint64_t rest = n & ((uint64_t(1) << shift) - 1);
        const uint64_t half = uint64_t(1) << (shift - 1);
        if (rest > half || (rest == half && (scaled & 1)))
            ++scaled;
    } else if (shift >= 128) {
        scaled = 0; // far below half a unit of the last decimal
    } else {
        const unsigned __int128 n = (unsigned __int128)mantissa * scale;
        scaled = uint64_t(n >> shift);
        const unsigned __int128 rest = n & (((unsigned __int128)1 << shift) - 1);
        const unsigned __int128 half = (unsigned __int128)1 << (shift - 1);
        if (rest > half || (rest == half && (scaled & 1)))
            ++scaled;
    }
    return true;
}

// Builds a display text in a fixed buffer the way printf's "%*d" and
// "%*.*f" would, without printf's cost: the receive path formats dozens of
// numbers per report. Always NUL-terminated; what does not fit is cut off.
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
        copyShort(at_, s.data(), n);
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
    NumberText& integer(long long value, int width = 0, bool zeroPad = false)
    {
        // Most numbers are small and fit their field: the fill, then the
        // digits from the right, without measuring them first. Without a
        // width, the field is just the digits.
        if (width == 0 && value >= 0 && value < decimalPowers[9])
            width = decimalLength(uint64_t(value));
        if (value >= 0 && width > 0 && width <= 9 && uint64_t(value) < decimalPowers[width]
            && std::size_t(width) <= room()) {
            char* end = fill(width, zeroPad);
            writeDigitsBefore(end, uint32_t(value));
            return *this;
        }
        return anyInteger(value, width, zeroPad);
    }

    // "%.Nf": the exact binary value correctly rounded (ties to even), as
    // printf does.
    NumberText& fixed(double value, int precision, int width = 0, bool zeroPad = false)
    {
        uint64_t scaled;
        if (!scaledExactly(value, precision, scaled))
            return anyFixed(value, precision, width, zeroPad);
        const bool negative = std::signbit(value);
        if (width == 0 && scaled < decimalPowers[9]) // a field of just the digits
            width = std::max(decimalLength(scaled), precision + 1) + int(precision > 0) + int(negative);
        // Digits the field has room for, besides the point and the sign.
        const int fieldDigits = width - int(precision > 0) - int(negative);
        if (fieldDigits <= 9 && fieldDigits > precision && scaled < decimalPowers[fieldDigits]
            && std::size_t(width) <= room()) {
            char* end = fill(width, zeroPad);
            for (int i = 0; i < precision; ++i) {
                *--end = char('0' + scaled % 10);
                scaled /= 10;
            }
            if (precision > 0)
                *--end = '.';
            end = writeDigitsBefore(end, uint32_t(scaled));
            if (negative)
                *(zeroPad ? at_ - width : end - 1) = '-';
            return *this;
        }
        return placedFixed(value, scaled, precision, width, zeroPad);
    }

private:
    // The whole of a field that the number will fill from the right; returns its end.
    char* fill(int width, bool zeroPad)
    {
        fillShort(at_, zeroPad ? '0' : ' ', std::size_t(width));
        at_ += width;
        *at_ = '\0';
        return at_;
    }

    [[gnu::noinline]] NumberText& anyInteger(long long value, int width, bool zeroPad)
    {
        const uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
        if (magnitude <= UINT32_MAX) {
            char digits[10];
            const char* first = writeDigitsBefore(digits + sizeof digits, uint32_t(magnitude));
            const int length = int(digits + sizeof digits - first);
            if (char* p = place(value < 0, length, width, zeroPad)) {
                copyShort(p, first, std::size_t(length));
                return *this;
            }
        } else {
            const int digits = decimalLength(magnitude);
            if (char* p = place(value < 0, digits, width, zeroPad)) {
                writeDigits(p + digits, digits, magnitude);
                return *this;
            }
        }
        char text[24];
        const auto r = std::to_chars(text, text + sizeof text, value);
        return padded(text, r.ptr, width, zeroPad);
    }

    // A number the field does not hold, or no field: the digits from the
    // right into a scratch, then copied after the padding.
    [[gnu::noinline]] NumberText& placedFixed(double value, uint64_t scaled, int precision, int width, bool zeroPad)
    {
        if (scaled <= UINT32_MAX) {
            char digits[16];
            char* first = digits + sizeof digits;
            auto rest = uint32_t(scaled);
            for (int i = 0; i < precision; ++i) {
                *--first = char('0' + rest % 10);
                rest /= 10;
            }
            if (precision > 0)
                *--first = '.';
            first = writeDigitsBefore(first, rest);
            const int length = int(digits + sizeof digits - first);
            if (char* p = place(std::signbit(value), length, width, zeroPad)) {
                copyShort(p, first, std::size_t(length));
                return *this;
            }
        } else {
            const uint64_t scale = decimalPowers[precision];
            const uint64_t whole = scaled / scale;
            const int wholeDigits = decimalLength(whole);
            const int length = precision > 0 ? wholeDigits + 1 + precision : wholeDigits;
            if (char* p = place(std::signbit(value), length, width, zeroPad)) {
                writeDigits(p + wholeDigits, wholeDigits, whole);
                if (precision > 0) {
                    p[wholeDigits] = '.';
                    writeDigits(p + length, precision, uint32_t(scaled - whole * scale));
                }
                return *this;
            }
        }
        return anyFixed(value, precision, width, zeroPad);
    }

    // What the integer paths leave: wide values, NaN and infinities, or a
    // text cut off at the end of the buffer.
    [[gnu::noinline]] NumberText& anyFixed(double value, int precision, int width, bool zeroPad)
    {
        char digits[400];
        const char* end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision).ptr;
        // A NaN or an infinity is never padded with zeros.
        return padded(digits, end, width, zeroPad && std::isfinite(value));
    }

    std::size_t room() const { return std::size_t(last_ - at_); }

    // Writes the padding and the sign of a number of `length` characters
    // besides the sign, and returns where those characters go; null, with
    // nothing written, when the whole would not fit.
    char* place(bool negative, int length, int width, bool zeroPad)
    {
        const int signedLength = length + int(negative);
        const int pad = width > signedLength ? width - signedLength : 0;
        if (std::size_t(pad + signedLength) > room())
            return nullptr;
        char* p = at_;
        if (pad > 0) {
            if (negative && zeroPad)
                *p++ = '-';
            fillShort(p, zeroPad ? '0' : ' ', std::size_t(pad));
            p += pad;
            if (negative && !zeroPad)
                *p++ = '-';
        } else if (negative) {
            *p++ = '-';
        }
        at_ = p + length;
        *at_ = '\0';
        return p;
    }

    NumberText& padded(const char* first, const char* last, int width, bool zeroPad)
    {
        int pad = width - int(last - first);
        if (pad > 0) {
            if (zeroPad && (*first == '-' || *first == '+'))
                letter(*first++);
            const std::size_t n = std::min(std::size_t(pad), room());
            fillShort(at_, zeroPad ? '0' : ' ', n);
            at_ += n;
        }
        return text(std::string_view(first, std::size_t(last - first)));
    }

    char* begin_;
    char* at_;
    char* last_; // where the terminating NUL goes when the buffer is full
};
