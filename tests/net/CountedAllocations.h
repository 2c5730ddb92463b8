#pragma once

// Heap allocations made by this thread while counting, through malloc,
// calloc, realloc or operator new (which comes to malloc). Where the C
// library cannot be interposed (not glibc, or a sanitizer's heap), nothing
// is counted and allocationsCounted() is false.
bool allocationsCounted();
void startCountingAllocations();
// The allocations since startCountingAllocations().
long stopCountingAllocations();
