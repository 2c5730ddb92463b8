#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// The open record file. Every frame reaches the system as soon as it is
// written, so a crash or a pulled cable loses at most the frame in hand, and
// the file ends with a whole frame: a write that fails is cut back off.
class RecordFile {
public:
    RecordFile() = default;
    ~RecordFile() { close(); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Creates the file, or empties an existing one. On failure error() says why.
    bool open(const std::filesystem::path& path);
    bool isOpen() const { return stream_.is_open(); }
    // Appends one whole frame. False when it could not be written; error()
    // says why, and the file is closed with only whole frames in it.
    bool write(const uint8_t* frame, int length);
    void close();
    const std::string& error() const { return error_; }
    const std::filesystem::path& path() const { return path_; }

private:
    void fail();

    std::ofstream stream_;
    std::filesystem::path path_;
    uint64_t written_ = 0; // bytes of whole frames known to be in the file
    std::string error_;
};
