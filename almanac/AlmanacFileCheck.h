#pragma once

#include <cstdint>
#include <filesystem>

// A look at a chosen almanac file before it is opened. A whole almanac is 35
// blocks of at most 260 bytes; a device or a FIFO may never end (or block the
// open itself), and a file of megabytes is no almanac either.
constexpr std::uintmax_t maxAlmanacFileSize = std::uintmax_t{1} << 20;

enum class AlmanacFileKind {
    Missing,    // nothing there (yet): the open says what it says
    Regular,    // a plain file of at most maxAlmanacFileSize bytes
    TooLarge,   // a plain file beyond that
    NotRegular, // a device, a FIFO, a folder, a socket
};

// Follows links, as opening would.
AlmanacFileKind almanacFileKind(const std::filesystem::path& path);
