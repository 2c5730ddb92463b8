#include "reports/decode/ProfileCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "reports/ProfileFile.h"

namespace {

// Far more than any profile: a file this large is something else.
constexpr long maxProfileBytes = 1 << 20;

} // namespace

int printProfile(const char* fileName)
{
    std::FILE* in = std::fopen(fileName, "rb");
    if (!in) {
        std::fprintf(stderr, "%s: %s\n", fileName, std::strerror(errno));
        return 1;
    }
    std::string text;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0 && long(text.size()) <= maxProfileBytes)
        text.append(chunk, n);
    const bool failed = std::ferror(in);
    std::fclose(in);
    if (failed) {
        std::fprintf(stderr, "%s: %s\n", fileName, std::strerror(EIO));
        return 1;
    }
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
