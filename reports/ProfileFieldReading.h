#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/Profile.h"

// A profile's fields read back into bytes: what a person who edited the
// fields of a setting by hand meant, as the bytes a restore sends. Lists and
// flags take the texts the program writes for them; numbers take any plain
// number in the range the receiver accepts.

// An entry of a profile file: a setting, or (none) the receiver's identity.
using ProfileEntry = std::optional<ProfileSetting>;

// The entry's fields, as `bytes` (its full length) give them.
std::vector<ProfileField> entryFields(ProfileEntry entry, const uint8_t* bytes);

// The bytes of an entry that has fields and no hex, before the fields are
// written in: those the command that restores it sends for what it does not
// set, the sub-code first.
std::vector<uint8_t> entryBaseBytes(ProfileEntry entry);

// Writes the value `text` of field `index` into the bytes the field stands
// for, and leaves the others. False with `why` ("which is not a number of 0
// to 90 degrees") when `text` is none of the field's values.
bool writeEntryField(ProfileEntry entry, size_t index, std::string_view text, uint8_t* bytes, std::string& why);

// True when field `index` stands for the same bytes in `a` and in `b`.
bool sameEntryField(ProfileEntry entry, size_t index, const uint8_t* a, const uint8_t* b);
