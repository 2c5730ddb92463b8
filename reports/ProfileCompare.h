#pragma once

#include <string>
#include <vector>

#include "reports/Profile.h"

// A profile beside what the receiver reports now, field by field.
struct ComparisonRow {
    enum class State { Same, Differs, NotInFile, NoAnswer };
    ProfileSetting setting{};
    std::string settingName;
    std::string field;
    std::string inFile;     // empty when the file lacks the setting
    std::string inReceiver; // empty when the receiver did not answer
    State state = State::Same;
};

std::vector<ComparisonRow> compareProfiles(const Profile& file, const Profile& receiver);

// The settings of the file that the receiver holds otherwise, in the order
// they are safely sent back: the serial ports last, port 2 before port 1,
// which carries the PC's own link.
std::vector<ProfileSetting> settingsToRestore(const std::vector<ComparisonRow>& rows);

// What the "Differs" column says for a row.
const char* differsText(ComparisonRow::State state);

// The table as plain text, columns aligned, for a text copy.
std::string comparisonText(const std::vector<ComparisonRow>& rows, const std::string& heading);
