#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/ShortCopy.h"

// Builds a display text in a fixed buffer the way printf's "%*d" and
// "%*.*f" would, without printf's cost: the receive path formats dozens of
// numbers per report. Always NUL-terminated; what does not fit is cut off.
template <std::size_t N>
class NumberText {
public:
    explicit NumberText(std::array<char, N>& buffer) : begin_(buffer.data()), at_(buffer.data())
    {
        buffer[0] = '\0';
    }

    NumberText& text(std::string_view s)
    {
        const std::size_t n = std::min(s.size(), room());
        copyShort(at_, s.data(), n);
        at_ += n;
        *at_ = '\0';
        return *this;
    }

    NumberText& letter(char c) { return text(std::string_view(&c, 1)); }

    // A text already formatted, right-aligned in `width` as "%*s" would.
    NumberText& field(const char* formatted, int width)
    {
        const std::string_view s(formatted);
        std::size_t first = 0;
        while (first < s.size() && s[first] == ' ')
            ++first; // blanks of an earlier, narrower padding
        return padded(s.data() + first, s.data() + s.size(), width, false);
    }

    // "%d" with a minimum width, padded with blanks or, after the sign, zeros.
    NumberText& integer(long long value, int width = 0, bool zeroPad = false)
    {
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, value);
        return padded(digits, r.ptr, width, zeroPad);
    }

    // "%.Nf": the exact binary value correctly rounded (ties to even), as
    // printf does.
    NumberText& fixed(double value, int precision, int width = 0, bool zeroPad = false)
    {
        char digits[400];
        char* end = fixedQuick(value, precision, digits);
        if (!end)
            end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision).ptr;
        // A NaN or an infinity is never padded with zeros.
        return padded(digits, end, width, zeroPad && std::isfinite(value));
    }

private:
    // The common case exactly in integers: a value below 2^43 with at most
    // five decimals is m * 2^e, so value * 10^p is a 128-bit integer shifted
    // right, and the remainder decides the rounding. Null for other cases.
    static char* fixedQuick(double value, int precision, char* out)
    {
        constexpr uint64_t powers[] = {1, 10, 100, 1000, 10000, 100000};
        if (precision < 0 || precision > 5 || !(std::fabs(value) < 8796093022208.0))
            return nullptr;
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        const int biased = int((bits >> 52) & 0x7FF);
        uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
        int exponent = biased - 1075;
        if (biased == 0)
            exponent = -1074; // subnormal
        else
            mantissa |= uint64_t(1) << 52;
        const uint64_t scale = powers[precision];
        uint64_t scaled;
        if (exponent >= 0) {
            scaled = (mantissa << exponent) * scale;
        } else {
            const int shift = -exponent;
            const unsigned __int128 n = (unsigned __int128)mantissa * scale;
            if (shift >= 128) {
                scaled = 0; // far below half a unit of the last decimal
            } else {
                scaled = uint64_t(n >> shift);
                const unsigned __int128 rest = n & (((unsigned __int128)1 << shift) - 1);
                const unsigned __int128 half = (unsigned __int128)1 << (shift - 1);
                if (rest > half || (rest == half && (scaled & 1)))
                    ++scaled;
            }
        }
        if (bits >> 63)
            *out++ = '-';
        const uint64_t whole = scaled / scale;
        uint64_t fraction = scaled % scale;
        out = std::to_chars(out, out + 24, whole).ptr;
        if (precision > 0) {
            *out++ = '.';
            for (int i = precision - 1; i >= 0; --i) {
                out[i] = char('0' + fraction % 10);
                fraction /= 10;
            }
            out += precision;
        }
        return out;
    }

    std::size_t room() const { return N - 1 - std::size_t(at_ - begin_); }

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
};
