/*
 * Reads a whole profile file into memory, parses it and prints it as text on standard output. Each
 * failure gives a message on standard error and 1, before anything has gone to standard output.
 * The caller has to flush and test standard output, as the result of the write is not looked at
 * here.
 */
#include "reports/decode/ProfileCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "reports/ProfileFile.h"
#include "reports/decode/RegularFile.h"

namespace {

// Far more than any profile: a file this large is something else.
constexpr long maxProfileBytes = 1 << 20;

} // namespace

int printProfile(const char* fileName)
{
    std::string why;
    std::FILE* in = openRegularFile(fileName, why);
    if (!in) {
        std::fprintf(stderr, "%s: %s\n", fileName, why.c_str());
        return 1;
    }
    std::string text;
    char chunk[4096];
    std::size_t n;
    errno = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0 && long(text.size()) <= maxProfileBytes)
        text.append(chunk, n);
    // The reason as the failed read left it.
    const int readError = std::ferror(in) ? (errno ? errno : EIO) : 0;
    std::fclose(in);
    if (readError) {
        std::fprintf(stderr, "%s: %s\n", fileName, std::strerror(readError));
        return 1;
    }
    // Exactly 1048576 bytes still pass: the loop reads on at that size, so a single byte more is
    // taken in and shows here.
    if (long(text.size()) > maxProfileBytes) {
        std::fprintf(stderr, "%s:1: too large for a profile\n", fileName);
        return 1;
    }
    Profile profile;
    std::string error;
    if (!readProfile(text, fileName, profile, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string shown = profileText(profile);
    std::fwrite(shown.data(), 1, shown.size(), stdout);
    return 0;
}
