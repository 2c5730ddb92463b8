/*
 * Turns raw receiver report payloads into named, readable fields, and maps reports and names to
 * the settings a profile keeps. The kinds table drives recognition: profileSettingOf matches a
 * report by its id, minimum length and first byte, and ProfilePayload::take can then keep the
 * bytes. profileFields picks the decoder for a setting; the decoders read fixed offsets, so they
 * need a payload of the full length. The texts made here are also what a field's text is matched
 * against when it is turned back into bytes, so changing a wording changes which files can be
 * read.
 */
#include "reports/Profile.h"

#include <algorithm>
#include <cstring>

#include "config/DatumReport.h"
#include "config/ReceiverConfigReport.h"
#include "link/PortCodes.h"
#include "link/PortConfigView.h"
#include "protocol/Codecs.h"
#include "tracking/SoftwareVersions.h"

namespace {

// The rows stand in the order of the ProfileSetting values, because profileSettingKind uses the
// value as an index. Both ports answer with report 0xBC and are told apart by the first payload
// byte. No length may exceed maxProfilePayload, or take would cut the payload short.
constexpr ProfileSettingKind kinds[profileSettingCount] = {
    {"I/O Options", "55", "0x35", 0x55, -1, 4},
    {"Datum", "8F-15", "0x8E-15", 0x8F, 0x15, 43},
    {"Receiver Configuration", "BB", "0xBB 03", 0xBB, 0x03, 40},
    {"Filters", "70", "0x70", 0x70, -1, 4},
    {"Serial Port 1", "BC", "0xBC 00", 0xBC, 0x00, 10},
    {"Serial Port 2", "BC", "0xBC 01", 0xBC, 0x01, 10},
};

std::string codeText(unsigned code)
{
    return "code " + std::to_string(code);
}

// A list's row text for a code; a row that several codes share
// ("--Not Used--") or a code beyond the list is named by its code.
template <size_t N>
std::string rowText(const char* const (&items)[N], uint8_t code)
{
    // Naming a shared row by its code keeps the texts distinct: reading a text back takes the
    // lowest code that yields it, so two codes with one text would both come back as the lower.
    if (code < N && std::strcmp(items[code], "--Not Used--") != 0)
        return items[code];
    return codeText(code);
}

template <size_t N>
std::string rowText(const std::array<const char*, N>& items, uint8_t code)
{
    return code < N ? std::string(items[code]) : codeText(code);
}

std::string protocolText(uint8_t code)
{
    // Only single values are named, not combinations of bits: 3 comes out as "code 3", not as RNCX
    // with RNBX.
    switch (code) {
    case 0: return "none";
    case 1: return "RNCX";
    case 2: return "RNBX";
    case 4: return "NMEA";
    case 8: return "RTCM";
    default: return codeText(code);
    }
}

std::string pairText(uint8_t bits, const char* first, const char* second, const char* both)
{
    // The mask drops the other flags in the byte: 0x16 has 2 in its low bits and gives the second
    // text.
    switch (bits & 0x03) {
    case 1: return first;
    case 2: return second;
    case 3: return both;
    default: return "none";
    }
}

std::vector<ProfileField> ioOptionFields(const uint8_t* p)
{
    // Each key is the masked bits left in place, not shifted, so double precision has key 16. Byte
    // 3 has no field and shows only in the hex.
    return {
        {"Output Format", pairText(p[0], "XYZ ECEF", "LLA", "XYZ ECEF and LLA"), uint64_t(p[0] & 0x03)},
        {"LLA Altitude output", (p[0] & 0x04) ? "MSL geoid" : "HAE (datum)", uint64_t(p[0] & 0x04)},
        {"Altitude Input", (p[0] & 0x08) ? "MSL geoid" : "HAE (datum)", uint64_t(p[0] & 0x08)},
        {"Precision of Output", (p[0] & 0x10) ? "double" : "single", uint64_t(p[0] & 0x10)},
        {"Velocity", pairText(p[1], "XYZ ECEF output", "ENU output", "XYZ ECEF and ENU output"), uint64_t(p[1] & 0x03)},
        {"Timing", (p[2] & 0x01) ? "UTC time" : "GPS time", uint64_t(p[2] & 0x01)},
    };
}

std::vector<ProfileField> datumFields(const uint8_t* p)
{
    // p[0] is the sub-code, so the index starts at p + 1, high byte first: 01 2C is 300. An empty
    // name means the index is not listed; the number is in the text either way, so it can be read
    // back.
    const uint16_t index = readBE16(p + 1);
    const char* name = datumNameText(index);
    std::string text = *name ? std::string(name) + " (" + std::to_string(index) + ")"
                             : std::to_string(index) + " (not in the list)";
    return {{"Datum", std::move(text), index}};
}

uint64_t singleKey(const uint8_t* p)
{
    // The key is the bit pattern, so even a change too small for the text counts: 3F 80 00 00
    // gives 0x3F800000. Widening before the shift keeps a first byte of 0x80 or more out of the
    // sign bit of an int.
    return (uint64_t(p[0]) << 24) | (uint64_t(p[1]) << 16) | (uint64_t(p[2]) << 8) | p[3];
}

std::vector<ProfileField> receiverConfigFields(const uint8_t* p)
{
    // The parse result is used without a test, which relies on p holding receiverConfigLength
    // bytes. The texts of the four masks and limits held as singles are rounded, so their keys
    // come from the raw bytes at 15, 19, 23 and 27.
    const ReceiverConfig c = *parseReceiverConfig(p, receiverConfigLength);
    const ReceiverConfigView v = receiverConfigView(c);
    return {
        {"Receiver Mode", rowText(receiverModeItems, c.receiverMode), c.receiverMode},
        {"Dynamics Code", rowText(dynamicsCodeItems, c.dynamicsCode), c.dynamicsCode},
        {"DGPS Mode", rowText(dgpsModeItems, c.dgpsMode), c.dgpsMode},
        {"Track Mode", rowText(trackModeItems, c.trackMode), c.trackMode},
        {"Elevation Mask (degrees)", v.elevationMask.data(), singleKey(p + 15)},
        {"Signal Level Mask (AMU)", v.signalLevelMask.data(), singleKey(p + 19)},
        {"PDOP Mask", v.pdopMask.data(), singleKey(p + 23)},
        {"PDOP Switch", v.pdopSwitch.data(), singleKey(p + 27)},
        {"DGPS Age Limit (seconds)", v.dgpsAgeLimit.data(), c.dgpsAgeLimit},
    };
}

std::vector<ProfileField> filterFields(const uint8_t* p)
{
    // A nonzero byte reads as on and has key 1, so 01 and FF count as equal when keys are
    // compared.
    auto onOff = [](uint8_t b) { return std::string(b ? "on" : "off"); };
    return {
        {"Position-Velocity Filter", onOff(p[0]), p[0] != 0},
        {"Static Filter", onOff(p[1]), p[1] != 0},
        {"Altitude Filter", onOff(p[2]), p[2] != 0},
    };
}

std::vector<ProfileField> portFields(const uint8_t* p)
{
    const PortConfig c = *parsePortConfig(p, portConfigLength);
    const char* bits = dataBitsText(c.dataBits);
    return {
        {"Baud Rate", rowText(baudRateItems, c.baudRate), c.baudRate},
        {"Data Bits", *bits ? std::string(bits) : codeText(c.dataBits), c.dataBits},
        {"Parity", rowText(parityItems, c.parity), c.parity},
        {"Stop Bits", rowText(stopBitsItems, c.stopBits), c.stopBits},
        {"Input Protocol", protocolText(c.inputProtocol), c.inputProtocol},
        {"Output Protocol", protocolText(c.outputProtocol), c.outputProtocol},
    };
}

} // namespace

const ProfileSettingKind& profileSettingKind(ProfileSetting setting)
{
    return kinds[size_t(setting)];
}

std::optional<ProfileSetting> profileSettingNamed(const std::string& name)
{
    // Names must match exactly, case included: "Serial Port 2" is found, "serial port 2" is not.
    for (ProfileSetting s : profileSettings)
        if (name == profileSettingKind(s).name)
            return s;
    return std::nullopt;
}

void ProfilePayload::take(const uint8_t* payload, int count)
{
    present = true;
    // Clamping keeps the copy inside the buffer: a count of 50 keeps 43 bytes and a negative one
    // keeps none, though the payload is still marked present.
    length = uint8_t(std::clamp(count, 0, maxProfilePayload));
    std::copy(payload, payload + length, bytes.begin());
}

std::optional<ProfileSetting> profileSettingOf(int id, const uint8_t* payload, int length)
{
    for (ProfileSetting s : profileSettings) {
        const ProfileSettingKind& k = profileSettingKind(s);
        // The length test comes before payload[0] is read, so a report that is too short is not
        // touched; a longer one still matches. An 0xBC report beginning with 01 fails the row of
        // port 1 and matches port 2, and one beginning with 02 matches nothing.
        if (k.reportId == id && length >= k.length && (k.subCode < 0 || payload[0] == k.subCode))
            return s;
    }
    return std::nullopt;
}

std::vector<ProfileField> profileFields(ProfileSetting setting, const uint8_t* payload)
{
    switch (setting) {
    case ProfileSetting::IoOptions: return ioOptionFields(payload);
    case ProfileSetting::Datum: return datumFields(payload);
    case ProfileSetting::ReceiverConfig: return receiverConfigFields(payload);
    case ProfileSetting::Filters: return filterFields(payload);
    case ProfileSetting::Port1:
    case ProfileSetting::Port2: return portFields(payload);
    }
    return {};
}

std::vector<ProfileField> identityFields(const uint8_t* payload)
{
    const SoftwareVersionsView v = softwareVersionsView(*parseSoftwareVersions(payload, identityLength));
    // The keys stay 0 because identity fields are compared by their bytes, in sameEntryField, not
    // by key.
    return {
        {"Navigation Version", v.navVersion.data(), 0},
        {"Navigation Date", v.navDate.data(), 0},
        {"Signal Processor Version", v.sigVersion.data(), 0},
        {"Signal Processor Date", v.sigDate.data(), 0},
    };
}

std::string hexText(const uint8_t* bytes, int count)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(size_t(count) * 3);
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ' ';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}
