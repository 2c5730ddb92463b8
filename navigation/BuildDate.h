#pragma once

#include <cstdint>

// The GPS day of the date this program was built: no true GPS date lies
// before it.
int64_t buildGpsDay();
