#!/usr/bin/env python3
"""Writes platform/DecimalScales.h: for each k, 10^-k as beta * 2^r with
2^125 <= beta < 2^126, and floor(beta) + 1 split into its upper and lower 63
bits. The shortest-text formatters scale by these.
    scripts/make-decimal-scales.py > platform/DecimalScales.h
"""

MIN_K, MAX_K = -324, 292


def floor_log2_pow10(e):
    # Exact, then checked against the fixed-point form the formatters use.
    exact = (10**e).bit_length() - 1 if e >= 0 else -((10 ** -e).bit_length())
    assert exact == (e * 913124641741) >> 38, e
    return exact


lines = []
for k in range(MIN_K, MAX_K + 1):
    e = -k
    r = floor_log2_pow10(e) - 125
    if e >= 0:
        beta = 10**e >> r if r >= 0 else 10**e << -r
    else:
        beta = (1 << -r) // 10 ** -e
    assert 1 << 125 <= beta < 1 << 126, k
    g = beta + 1
    lines.append("    {0x%016X, 0x%016X}, // %d" % (g >> 63, g & ((1 << 63) - 1), k))

print("""#pragma once

#include <cstdint>

// Made by scripts/make-decimal-scales.py; do not edit.
// For k from %d to %d: 10^-k = beta * 2^r with 2^125 <= beta < 2^126, and
// floor(beta) + 1 split into its upper and lower 63 bits.
namespace decimal_scales {

constexpr int minK = %d;
constexpr int maxK = %d;

struct Scale {
    uint64_t upper;
    uint64_t lower;
};

inline constexpr Scale table[] = {
%s
};

} // namespace decimal_scales""" % (MIN_K, MAX_K, MIN_K, MAX_K, "\n".join(lines)))
