#include "reports/ProfileFieldReading.h"

#include <charconv>
#include <cmath>
#include <span>

#include "config/FloatText.h"
#include "protocol/Angles.h"
#include "protocol/Codecs.h"

namespace {

// How a field's text becomes its bytes.
enum class Form {
    Code,    // a list row or a flag: the text the program writes for a code
    Degrees, // a single in radians, written in degrees, 0 to 90
    Single,  // a single, 0 or more
    Count,   // a byte, 0 to 255
    Datum,   // a 16-bit index, "European (13)" or "300 (not in the list)"
    Version, // two bytes, "7.6"
    Date,    // three bytes, "9/14/99"
};

// Where a field lives in its entry's bytes, in the order of its fields.
struct Place {
    Form form;
    int offset;
    uint8_t mask = 0xFF; // a code's bits
    int copy = -1;       // a byte that repeats the code (the output rate)
};

constexpr Place ioOptionPlaces[] = {{Form::Code, 0, 0x03}, {Form::Code, 0, 0x04}, {Form::Code, 0, 0x08},
                                    {Form::Code, 0, 0x10}, {Form::Code, 1, 0x03}, {Form::Code, 2, 0x01}};
constexpr Place datumPlaces[] = {{Form::Datum, 1}};
constexpr Place receiverConfigPlaces[] = {{Form::Code, 1},    {Form::Code, 3},    {Form::Code, 2},
                                          {Form::Code, 6},    {Form::Degrees, 15}, {Form::Single, 19},
                                          {Form::Single, 23}, {Form::Single, 27}, {Form::Count, 35}};
constexpr Place filterPlaces[] = {{Form::Code, 0}, {Form::Code, 1}, {Form::Code, 2}};
constexpr Place portPlaces[] = {{Form::Code, 1, 0xFF, 2}, {Form::Code, 3}, {Form::Code, 4},
                                {Form::Code, 5},          {Form::Code, 7}, {Form::Code, 8}};
constexpr Place identityPlaces[] = {{Form::Version, 0}, {Form::Date, 2}, {Form::Version, 5}, {Form::Date, 7}};

std::span<const Place> placesOf(ProfileEntry entry)
{
    if (!entry)
        return identityPlaces;
    switch (*entry) {
    case ProfileSetting::IoOptions: return ioOptionPlaces;
    case ProfileSetting::Datum: return datumPlaces;
    case ProfileSetting::ReceiverConfig: return receiverConfigPlaces;
    case ProfileSetting::Filters: return filterPlaces;
    case ProfileSetting::Port1:
    case ProfileSetting::Port2: return portPlaces;
    }
    return {};
}

int widthOf(Form form)
{
    switch (form) {
    case Form::Code:
    case Form::Count: return 1;
    case Form::Datum:
    case Form::Version: return 2;
    case Form::Date: return 3;
    case Form::Degrees:
    case Form::Single: return 4;
    }
    return 0;
}

// A whole number of 0 to 255 and nothing else.
bool readByte(std::string_view text, uint8_t& byte)
{
    unsigned value = 256;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 255)
        return false;
    byte = uint8_t(value);
    return true;
}

// Numbers between the separators of "7.6" or "9/14/99".
bool readBytes(std::string_view text, char separator, uint8_t* bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        const size_t end = i + 1 < count ? text.find(separator) : text.size();
        if (end == std::string_view::npos || !readByte(text.substr(0, end), bytes[i]))
            return false;
        text.remove_prefix(std::min(text.size(), end + 1));
    }
    return true;
}

// The index in "European (13)" or "300 (not in the list)".
bool readDatumIndex(std::string_view text, uint8_t* bytes)
{
    constexpr std::string_view notListed = " (not in the list)";
    std::string_view digits;
    if (text.ends_with(notListed)) {
        digits = text.substr(0, text.size() - notListed.size());
    } else if (const size_t open = text.rfind(" ("); open != std::string_view::npos && text.ends_with(')')) {
        digits = text.substr(open + 2, text.size() - open - 3);
    }
    unsigned index = 65536;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || index > 65535)
        return false;
    writeBE16(int32_t(index), bytes);
    return true;
}

bool sameText(ProfileEntry entry, size_t index, const uint8_t* bytes, std::string_view text)
{
    return entryFields(entry, bytes)[index].text == text;
}

// A code's bits: the value whose text the program writes as `text`.
bool writeCode(ProfileEntry entry, size_t index, const Place& place, std::string_view text, uint8_t* bytes)
{
    const uint8_t kept = bytes[place.offset];
    for (unsigned value = 0; value <= 0xFF; ++value) {
        if ((value & ~unsigned(place.mask)) != 0)
            continue;
        bytes[place.offset] = uint8_t((kept & ~place.mask) | value);
        if (sameText(entry, index, bytes, text)) {
            if (place.copy >= 0)
                bytes[place.copy] = uint8_t(value);
            return true;
        }
    }
    bytes[place.offset] = kept;
    return false;
}

} // namespace

std::vector<ProfileField> entryFields(ProfileEntry entry, const uint8_t* bytes)
{
    return entry ? profileFields(*entry, bytes) : identityFields(bytes);
}

std::vector<uint8_t> entryBaseBytes(ProfileEntry entry)
{
    if (!entry)
        return std::vector<uint8_t>(identityLength, 0);
    const ProfileSettingKind& kind = profileSettingKind(*entry);
    // Fields the receiver configuration command does not set go out as FF.
    std::vector<uint8_t> bytes(size_t(kind.length), *entry == ProfileSetting::ReceiverConfig ? 0xFF : 0x00);
    if (kind.subCode >= 0)
        bytes[0] = uint8_t(kind.subCode);
    return bytes;
}

bool writeEntryField(ProfileEntry entry, size_t index, std::string_view text, uint8_t* bytes, std::string& why)
{
    const Place& place = placesOf(entry)[index];
    uint8_t* at = bytes + place.offset;
    const std::optional<double> number =
        place.form == Form::Degrees || place.form == Form::Single ? textToFloat(text, ".") : std::nullopt;
    switch (place.form) {
    case Form::Code:
        if (writeCode(entry, index, place, text, bytes))
            return true;
        break;
    case Form::Degrees:
        // As the Receiver Configuration dialog converts it.
        if (number && *number >= 0.0 && *number <= 90.0) {
            writeSingle(double(float(*number)) * radiansPerDegree, at);
            return true;
        }
        why = "which is not a number of 0 to 90 degrees";
        return false;
    case Form::Single:
        if (number && *number >= 0.0 && std::isfinite(float(*number))) {
            writeSingle(*number, at);
            return true;
        }
        why = "which is not a number of 0 or more";
        return false;
    case Form::Count:
        if (readByte(text, *at))
            return true;
        why = "which is not a whole number of 0 to 255";
        return false;
    case Form::Datum:
    case Form::Version:
    case Form::Date: {
        // Read, then written again: only the program's own text is taken.
        uint8_t read[3] = {};
        const int width = widthOf(place.form);
        const bool taken = place.form == Form::Datum     ? readDatumIndex(text, read)
                           : place.form == Form::Version ? readBytes(text, '.', read, width)
                                                         : readBytes(text, '/', read, width);
        uint8_t kept[3];
        std::copy(at, at + width, kept);
        std::copy(read, read + width, at);
        if (taken && sameText(entry, index, bytes, text))
            return true;
        std::copy(kept, kept + width, at);
        break;
    }
    }
    why = "which is none of its values";
    return false;
}

bool sameEntryField(ProfileEntry entry, size_t index, const uint8_t* a, const uint8_t* b)
{
    const Place& place = placesOf(entry)[index];
    if (place.form == Form::Code)
        return ((a[place.offset] ^ b[place.offset]) & place.mask) == 0;
    return std::equal(a + place.offset, a + place.offset + widthOf(place.form), b + place.offset);
}
