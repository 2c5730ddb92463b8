/*
 * Opens a file for reading only when its name leads to a regular file; otherwise the result is
 * null and `why` holds the reason. The type is tested by name before opening and again on the open
 * descriptor. A stream that fails the second test is closed here, while one that is returned is
 * the caller's to close.
 */
#include "reports/decode/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

std::string notRegular(unsigned short mode)
{
    switch (mode & _S_IFMT) {
    case _S_IFDIR: return std::strerror(EISDIR);
    case _S_IFIFO: return "Is a pipe, not a regular file";
    case _S_IFCHR: return "Is a character device, not a regular file";
    default: return "Not a regular file";
    }
}

} // namespace

std::FILE* openRegularFile(const char* name, std::string& why)
{
    // Looked at before opening: opening a device (CON, COM1) can itself act.
    struct _stat64 info {};
    if (::_stat64(name, &info) != 0) {
        why = std::strerror(errno);
        return nullptr;
    }
    if ((info.st_mode & _S_IFMT) != _S_IFREG) {
        why = notRegular(info.st_mode);
        return nullptr;
    }
    std::FILE* file = std::fopen(name, "rb");
    if (!file) {
        why = std::strerror(errno);
        return nullptr;
    }
    // What is there may have changed since.
    if (::_fstat64(_fileno(file), &info) != 0) {
        // Taken before fclose, which may change errno.
        why = std::strerror(errno);
        std::fclose(file);
        return nullptr;
    }
    if ((info.st_mode & _S_IFMT) != _S_IFREG) {
        why = notRegular(info.st_mode);
        std::fclose(file);
        return nullptr;
    }
    return file;
}
