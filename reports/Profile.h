#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A receiver profile: every setting the receiver reports, each kept as the
// payload of its report, the bytes that a restore sends back. The fields are
// those bytes read for people; they are derived from the bytes, never the
// other way round.

enum class ProfileSetting : uint8_t { IoOptions, Datum, ReceiverConfig, Filters, Port1, Port2 };
constexpr int profileSettingCount = 6;
constexpr std::array<ProfileSetting, profileSettingCount> profileSettings{
    ProfileSetting::IoOptions, ProfileSetting::Datum,  ProfileSetting::ReceiverConfig,
    ProfileSetting::Filters,   ProfileSetting::Port1,  ProfileSetting::Port2};

struct ProfileSettingKind {
    const char* name;    // "Serial Port 2", as the file and the table name it
    const char* packet;  // the report: "BC"
    const char* query;   // what asks for it: "0xBC 01"
    int reportId;        // 0xBC
    int subCode;         // the first payload byte it must carry, or -1
    int length;          // the payload's length
};

const ProfileSettingKind& profileSettingKind(ProfileSetting setting);
std::optional<ProfileSetting> profileSettingNamed(const std::string& name);

// The largest payload a profile keeps (0x8F-15).
constexpr int maxProfilePayload = 43;

// One report's payload, kept in a fixed buffer: taking it allocates nothing.
struct ProfilePayload {
    bool present = false;
    uint8_t length = 0;
    std::array<uint8_t, maxProfilePayload> bytes{};

    void take(const uint8_t* payload, int count);
    bool operator==(const ProfilePayload&) const = default;
};

struct Profile {
    std::array<ProfilePayload, profileSettingCount> settings{};
    ProfilePayload identity;  // report 0x45, the firmware versions, if known
    std::string saved;        // when, as the PC's UTC ("2026-12-15T12:00:04Z"); may be empty

    ProfilePayload& operator[](ProfileSetting s) { return settings[size_t(s)]; }
    const ProfilePayload& operator[](ProfileSetting s) const { return settings[size_t(s)]; }
};

// The setting a report carries, when it is one a profile keeps and long
// enough for its layout.
std::optional<ProfileSetting> profileSettingOf(int id, const uint8_t* payload, int length);
// The identity report: 0x45 and its length.
constexpr int identityReportId = 0x45;
constexpr int identityLength = 10;

// One field of a setting as people read it. `key` is what the field stands
// for in the bytes (a code, some bits, a single's pattern): two fields
// differ when their keys differ, even where the texts round alike.
struct ProfileField {
    std::string name;
    std::string text;
    uint64_t key = 0;
};

// The fields of a payload of the setting's full length.
std::vector<ProfileField> profileFields(ProfileSetting setting, const uint8_t* payload);
std::vector<ProfileField> identityFields(const uint8_t* payload);

// "12 02 01 00".
std::string hexText(const uint8_t* bytes, int count);
