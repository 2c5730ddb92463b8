#pragma once

#include <string>
#include <string_view>

#include "reports/Profile.h"

// The profile file: one JSON object, schema "skyvane32-profile", version 1.
//
//   {
//     "schema": "skyvane32-profile",
//     "version": 1,
//     "saved": "2026-12-15T12:00:04Z",
//     "receiver": {"packet": "45", "hex": "07 06 ...", "values": {...}},
//     "settings": {
//       "Filters": {"packet": "70", "hex": "01 01 00 00",
//                   "values": {"Position-Velocity Filter": "on", ...}},
//       ...
//     }
//   }
//
// "saved" and "receiver" may be missing, and so may a setting, but not all
// of them. The hex is what a restore sends. An entry may have its hex, its
// values or both: values without hex must all be there, and give the bytes
// (so a person may edit the values and delete the hex); values beside hex
// must say what the hex says, else the file is refused, naming the field and
// the bytes each gives, since which was meant cannot be known. Files written
// before read the same.

constexpr const char* profileSchema = "skyvane32-profile";
constexpr int profileVersion = 1;

std::string profileJson(const Profile& profile);

// False with `error` "profile.json:7: expected a string for \"hex\"" when the
// text is no profile this program wrote, or one since damaged; `fileName`
// is the name the error begins with.
bool readProfile(std::string_view text, std::string_view fileName, Profile& profile, std::string& error);

// The profile for people: each setting and its fields, one to a line.
std::string profileText(const Profile& profile);
