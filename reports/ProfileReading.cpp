/*
 * Gathers reports into a Profile that start has emptied. While active is set, take stores the
 * reports that match; complete and missing then test the present flags. No method here clears
 * active, so ending a reading is left to the caller.
 */
#include "reports/ProfileReading.h"

void ProfileReading::start(double now)
{
    active = true;
    startedAt = now;
    got = Profile{};
}

void ProfileReading::take(int id, const uint8_t* payload, int length)
{
    if (!active)
        return;
    // A longer identity report is cut to identityLength; a shorter one goes on to the setting
    // lookup.
    if (id == identityReportId && length >= identityLength) {
        got.identity.take(payload, identityLength);
        return;
    }
    if (const auto s = profileSettingOf(id, payload, length))
        got[*s].take(payload, profileSettingKind(*s).length);
}

bool ProfileReading::complete() const
{
    // The identity is not counted, so a reading can complete without it.
    for (const ProfilePayload& p : got.settings)
        if (!p.present)
            return false;
    return true;
}

std::vector<ProfileSetting> ProfileReading::missing() const
{
    std::vector<ProfileSetting> settings;
    for (ProfileSetting s : profileSettings)
        if (!got[s].present)
            settings.push_back(s);
    return settings;
}

std::string settingList(const std::vector<ProfileSetting>& settings, bool withQuery)
{
    std::string text;
    for (size_t i = 0; i < settings.size(); ++i) {
        // Three names give "A, B and C".
        if (i > 0)
            text += i + 1 == settings.size() ? " and " : ", ";
        const ProfileSettingKind& k = profileSettingKind(settings[i]);
        text += k.name;
        if (withQuery)
            text += std::string(" (") + k.query + ")";
    }
    return text;
}
