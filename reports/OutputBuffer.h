#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

// Output gathered in a fixed buffer and written to a stream in large pieces.
class OutputBuffer {
public:
    explicit OutputBuffer(std::FILE* stream) : stream_(stream) {}
    ~OutputBuffer() { flush(); }
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void put(char c)
    {
        if (used_ == capacity)
            flush();
        data_[used_++] = c;
    }
    void put(std::string_view text);
    void putUnsigned(uint64_t value);
    void putHexByte(uint8_t value);
    void putFloat(float value);   // shortest text that reads back as the same float
    void putDouble(double value); // likewise for a double
    void flush();
    // False once a write to the stream failed; error() then says why.
    bool good() const { return good_; }
    int error() const { return error_; }

    // Room for `n` bytes written straight through the pointer it gives;
    // `commit` takes the end of what was written.
    char* reserve(std::size_t n)
    {
        if (capacity - used_ < n)
            flush();
        return data_ + used_;
    }
    void commit(char* end) { used_ = std::size_t(end - data_); }

    // What has been put since the last flush, for tests.
    std::string_view pending() const { return {data_, used_}; }

    static constexpr std::size_t capacity = 1 << 18;

private:
    std::FILE* stream_;
    std::size_t used_ = 0;
    bool good_ = true;
    int error_ = 0;
    char data_[capacity];
};
