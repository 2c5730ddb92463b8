/*
 * Starts no thread, so wait has nothing to join.
 */
#include "platform/FontsEarly.h"

FontsEarly::FontsEarly() = default;
FontsEarly::~FontsEarly() = default;
void FontsEarly::wait() {}
