// Text typed into a dialog as a number, with a point or a comma as the
// decimal separator (the first byte chooses). A text that converts holds a
// digit and gives a finite number; a number written back out converts to
// itself.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "config/FloatText.h"
#include "fuzz/Require.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string separator = (data[0] & 1) ? "," : ".";
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<double> value = textToFloat(text, separator);
    if (value) {
        FUZZ_REQUIRE(std::isfinite(*value));
        FUZZ_REQUIRE(text.find_first_of("0123456789") != std::string::npos);
        char written[64];
        std::snprintf(written, sizeof written, "%.17g", *value);
        std::string typed = written;
        if (separator == ",") {
            const auto point = typed.find('.');
            if (point != std::string::npos)
                typed.replace(point, 1, ",");
        }
        const std::optional<double> back = textToFloat(typed, separator);
        FUZZ_REQUIRE(back && *back == *value);
    }
    return 0;
}
