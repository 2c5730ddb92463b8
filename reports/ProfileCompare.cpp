/*
 * Compares a profile from a file with one from the receiver, works out which settings must be sent
 * back, and lays the comparison out as text. compareProfiles decodes both payloads of a setting
 * with profileFields and makes one row per field; the other functions work from those rows alone.
 * Field keys decide whether two values differ, while the texts are for display.
 */
#include "reports/ProfileCompare.h"

#include <algorithm>
#include <array>

namespace {

// Restore order: anything else first, then port 2, then port 1.
int restoreRank(ProfileSetting s)
{
    return s == ProfileSetting::Port1 ? 2 : s == ProfileSetting::Port2 ? 1 : 0;
}

} // namespace

std::vector<ComparisonRow> compareProfiles(const Profile& file, const Profile& receiver)
{
    std::vector<ComparisonRow> rows;
    for (ProfileSetting s : profileSettings) {
        const ProfilePayload& f = file[s];
        const ProfilePayload& r = receiver[s];
        if (!f.present && !r.present)
            continue;
        const std::vector<ProfileField> fileFields = f.present ? profileFields(s, f.bytes.data()) : std::vector<ProfileField>{};
        const std::vector<ProfileField> receiverFields = r.present ? profileFields(s, r.bytes.data()) : std::vector<ProfileField>{};
        // One setting yields the same fields in the same order on both sides, so index i means the
        // same field in each list, and either list can supply the names.
        const std::vector<ProfileField>& names = f.present ? fileFields : receiverFields;
        for (size_t i = 0; i < names.size(); ++i) {
            ComparisonRow row;
            row.setting = s;
            row.settingName = profileSettingKind(s).name;
            row.field = names[i].name;
            if (f.present)
                row.inFile = fileFields[i].text;
            if (r.present)
                row.inReceiver = receiverFields[i].text;
            // The two absent cases go first: past them both lists are filled, so indexing both by
            // i is valid. Equal keys leave the row at Same.
            if (!f.present) {
                row.state = ComparisonRow::State::NotInFile;
            } else if (!r.present) {
                row.state = ComparisonRow::State::NoAnswer;
            } else if (fileFields[i].key != receiverFields[i].key) {
                row.state = ComparisonRow::State::Differs;
                // Two values a tenth apart or less look alike at one decimal.
                if (row.inFile == row.inReceiver) {
                    // The hex is that of the whole payload, not of the field alone.
                    row.inFile += " [" + hexText(f.bytes.data(), f.length) + "]";
                    row.inReceiver += " [" + hexText(r.bytes.data(), r.length) + "]";
                }
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::vector<ProfileSetting> settingsToRestore(const std::vector<ComparisonRow>& rows)
{
    // A setting is sent back as a whole, so several differing fields add it once. Settings that
    // the file lacks or the receiver did not answer for are left out.
    std::vector<ProfileSetting> settings;
    for (const ComparisonRow& row : rows)
        if (row.state == ComparisonRow::State::Differs &&
            std::find(settings.begin(), settings.end(), row.setting) == settings.end())
            settings.push_back(row.setting);
    // Stability keeps equally ranked settings in row order: Datum, Serial Port 1, Serial Port 2
    // becomes Datum, Serial Port 2, Serial Port 1.
    std::stable_sort(settings.begin(), settings.end(),
                     [](ProfileSetting a, ProfileSetting b) { return restoreRank(a) < restoreRank(b); });
    return settings;
}

const char* differsText(ComparisonRow::State state)
{
    switch (state) {
    case ComparisonRow::State::Same: return "";
    case ComparisonRow::State::Differs: return "differs";
    case ComparisonRow::State::NotInFile: return "not in the file";
    case ComparisonRow::State::NoAnswer: return "no answer";
    }
    return "";
}

std::string comparisonText(const std::vector<ComparisonRow>& rows, const std::string& heading)
{
    const std::array<const char*, 5> titles{"Setting", "Field", "In the file", "In the receiver", "Differs"};
    std::vector<std::array<std::string, 5>> cells;
    // The titles are a line like the others, so the widths allow for them too.
    cells.push_back({titles[0], titles[1], titles[2], titles[3], titles[4]});
    for (const ComparisonRow& r : rows)
        cells.push_back({r.settingName, r.field, r.inFile.empty() ? "-" : r.inFile,
                         r.inReceiver.empty() ? "-" : r.inReceiver, differsText(r.state)});
    std::array<size_t, 5> widths{};
    for (const auto& line : cells)
        for (size_t c = 0; c < line.size(); ++c)
            widths[c] = std::max(widths[c], line[c].size());
    std::string out = heading.empty() ? std::string() : heading + "\n\n";
    for (const auto& line : cells) {
        std::string text;
        for (size_t c = 0; c < line.size(); ++c) {
            text += line[c];
            // Padding fills a cell to the widest of its column plus two blanks: "Datum" in a
            // column whose widest cell is "Serial Port 1" gets 13 - 5 + 2 = 10. The last column is
            // not padded.
            if (c + 1 < line.size())
                text += std::string(widths[c] - line[c].size() + 2, ' ');
        }
        // An empty last cell, as in a Same row, would leave the padding of the fourth column at
        // the end of the line.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        out += text + "\n";
    }
    return out;
}
