// A profile file of any bytes. One that is refused says where and why; one
// that is taken is written out again to the same profile, and beside itself
// differs nowhere.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Require.h"
#include "reports/ProfileCompare.h"
#include "reports/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Profile profile;
    std::string error;
    if (!readProfile(text, "p.json", profile, error)) {
        FUZZ_REQUIRE(error.rfind("p.json:", 0) == 0);
        FUZZ_REQUIRE(error.size() > 9);
        return 0;
    }
    Profile again;
    FUZZ_REQUIRE(readProfile(profileJson(profile), "again.json", again, error));
    FUZZ_REQUIRE(again.saved == profile.saved && again.identity == profile.identity);
    for (ProfileSetting s : profileSettings)
        FUZZ_REQUIRE(again[s] == profile[s]);
    for (const ComparisonRow& row : compareProfiles(profile, again))
        FUZZ_REQUIRE(row.state == ComparisonRow::State::Same);
    FUZZ_REQUIRE(!profileText(profile).empty());
    return 0;
}
