#include "tests/net/CountedAllocations.h"

#include <cstddef>

namespace {
// Constant-initialized, so reading it allocates nothing itself.
thread_local bool counting = false;
thread_local long counted = 0;
} // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYVANE_SANITIZED_HEAP
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SKYVANE_SANITIZED_HEAP
#endif

// The sanitizer keeps the heap itself: blocks from the C library's own
// malloc would be foreign to its free.
#if defined(__GLIBC__) && !defined(SKYVANE_SANITIZED_HEAP)

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);

void* malloc(size_t n)
{
    if (counting)
        ++counted;
    return __libc_malloc(n);
}

void* calloc(size_t n, size_t size)
{
    if (counting)
        ++counted;
    return __libc_calloc(n, size);
}

void* realloc(void* p, size_t n)
{
    if (counting)
        ++counted;
    return __libc_realloc(p, n);
}
}

bool allocationsCounted()
{
    return true;
}

#else

bool allocationsCounted()
{
    return false;
}

#endif

void startCountingAllocations()
{
    counted = 0;
    counting = true;
}

long stopCountingAllocations()
{
    counting = false;
    return counted;
}
