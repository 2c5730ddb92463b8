/*
 * Appends frames to a binary file and counts in written_ the bytes of those that succeeded, which
 * is the length fail() cuts the file back to. A failed write also closes the stream, so further
 * writes return false until open() succeeds again.
 */
#include "record/RecordFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

bool RecordFile::open(const std::filesystem::path& path)
{
    close();
    error_.clear();
    path_ = path;
    written_ = 0;
    // Cleared so that a reason left by some earlier call is not reported for this one.
    errno = 0;
    stream_.clear();
    stream_.open(path, std::ios::binary | std::ios::trunc);
    if (!stream_.is_open()) {
        error_ = errno != 0 ? std::strerror(errno) : "cannot be created";
        return false;
    }
    return true;
}

bool RecordFile::write(const uint8_t* frame, int length)
{
    if (!stream_.is_open())
        return false;
    errno = 0;
    stream_.write(reinterpret_cast<const char*>(frame), length);
    stream_.flush();
    if (!stream_) {
        fail();
        return false;
    }
    written_ += static_cast<uint64_t>(length);
    return true;
}

void RecordFile::fail()
{
    error_ = errno != 0 ? std::strerror(errno) : "write error";
    // Whatever part of the failed frame got out is not kept.
    stream_.close();
    // The cut comes after the close, which may still push out buffered bytes. With 300 bytes of
    // whole frames and 20 of a broken one, the file shrinks from 320 to 300.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path_, ignored) && std::filesystem::file_size(path_, ignored) > written_)
        std::filesystem::resize_file(path_, written_, ignored);
}

void RecordFile::close()
{
    if (stream_.is_open())
        stream_.close();
}
