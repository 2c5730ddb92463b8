#pragma once

#include <cstdint>

// The delta display's start position has been taken; cleared to make the next
// LLA report the new start.
extern int32_t deltaOriginSet;
