#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property is a finding: say which, then stop so the fuzzer keeps
// the input.
#define FUZZ_REQUIRE(condition)                                                                      \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__);   \
            std::abort();                                                                            \
        }                                                                                            \
    } while (0)
