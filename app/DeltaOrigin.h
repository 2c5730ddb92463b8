#pragma once

#include "navigation/DeltaPosition.h"

// The delta display's start position. Clearing its flag makes the next LLA
// report the new start.
extern DeltaOrigin deltaOrigin;
extern bool& deltaOriginSet;
