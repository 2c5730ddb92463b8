/*
 * Gathers bytes and number texts in a fixed array and hands them to the stream when it fills or
 * flush is called.
 */
#include "reports/OutputBuffer.h"

#include <cerrno>
#include <charconv>
#include <cstring>

void OutputBuffer::put(std::string_view text)
{
    while (!text.empty()) {
        if (used_ == capacity)
            flush();
        // With 4 bytes free, a text of 10 goes in as 4, then 6 after a flush.
        const std::size_t n = std::min(text.size(), capacity - used_);
        std::memcpy(data_ + used_, text.data(), n);
        used_ += n;
        text.remove_prefix(n);
    }
}

void OutputBuffer::putUnsigned(uint64_t value)
{
    char text[24];
    const auto r = std::to_chars(text, text + sizeof text, value);
    put(std::string_view(text, std::size_t(r.ptr - text)));
}

void OutputBuffer::putHexByte(uint8_t value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    put(digits[value >> 4]);
    put(digits[value & 15]);
}

void OutputBuffer::putFloat(float value)
{
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, value);
    put(std::string_view(text, std::size_t(r.ptr - text)));
}

void OutputBuffer::putDouble(double value)
{
    char text[32];
    const auto r = std::to_chars(text, text + sizeof text, value);
    put(std::string_view(text, std::size_t(r.ptr - text)));
}

void OutputBuffer::flush()
{
    if (used_ == 0)
        return;
    errno = 0;
    // The write comes before the test of good_, so it still runs after a failure, but only the
    // first error is kept.
    if (std::fwrite(data_, 1, used_, stream_) != used_ && good_) {
        good_ = false;
        error_ = errno ? errno : EIO;
    }
    // Emptied even after a failed write: put would otherwise loop forever on a full buffer.
    used_ = 0;
}
