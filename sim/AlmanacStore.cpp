#include "sim/AlmanacStore.h"

#include <bit>
#include <cmath>

#include "protocol/Codecs.h"
#include "sim/SkyModel.h"

namespace {

// Reference time of the almanac within its week, seconds.
constexpr double almanacReferenceTime = 405504.0;

} // namespace

AlmanacBlock* AlmanacStore::find(uint8_t type, uint8_t prn)
{
    switch (type) {
    case 1:
        return prn >= 1 && prn <= 32 ? &raw_[prn - 1] : nullptr;
    case 2:
        return prn >= 1 && prn <= 32 ? &almanac_[prn - 1] : nullptr;
    case 3:
        return prn == 0 ? &health_ : nullptr;
    case 4:
        return prn == 0 ? &ionosphere_ : nullptr;
    case 5:
        return prn == 0 ? &utc_ : nullptr;
    default:
        return nullptr;
    }
}

const AlmanacBlock* AlmanacStore::find(uint8_t type, uint8_t prn) const
{
    return const_cast<AlmanacStore*>(this)->find(type, prn);
}

void AlmanacStore::clear()
{
    for (auto& b : raw_)
        b.present = false;
    for (auto& b : almanac_)
        b.present = false;
    health_.present = ionosphere_.present = utc_.present = false;
}

void AlmanacStore::collect(uint16_t week, double gpsUtcOffset)
{
    constexpr double pi = 3.14159265358979323846;
    // Health page: week of the almanac, t_oa in units of 4096 s, 32 health bytes.
    health_.present = true;
    health_.length = 34;
    health_.data[0] = static_cast<uint8_t>(week & 0xFF);
    health_.data[1] = static_cast<uint8_t>(almanacReferenceTime / 4096.0);
    for (int i = 0; i < 32; ++i)
        health_.data[2 + i] = 0;

    // Decoded almanac: health, then eccentricity, t_oa, inclination, rate of
    // right ascension, root of the semi-major axis, right ascension, argument
    // of perigee, mean anomaly, clock terms, as singles; then the week.
    for (int prn = 1; prn <= 32; ++prn) {
        AlmanacBlock& b = almanac_[prn - 1];
        const OrbitElements el = orbitOf(prn);
        b.present = true;
        b.length = 43;
        b.data[0] = 0;
        writeSingle(0.0, b.data + 1);
        writeSingle(almanacReferenceTime, b.data + 5);
        writeSingle(orbitInclination, b.data + 9);
        writeSingle(0.0, b.data + 13);
        writeSingle(std::sqrt(orbitRadius), b.data + 17);
        writeSingle(std::remainder(el.rightAscension, 2.0 * pi), b.data + 21);
        writeSingle(0.0, b.data + 25);
        writeSingle(std::remainder(el.meanAnomaly, 2.0 * pi), b.data + 29);
        writeSingle(1.0e-5 * (prn % 7), b.data + 33);
        writeSingle(0.0, b.data + 37);
        writeBE16(week, b.data + 41);
    }

    // Ionosphere: eight reserved bytes, then alpha0..3 and beta0..3.
    const double iono[8] = {1.1176e-8, 7.4506e-9, -5.9605e-8, -5.9605e-8,
                            90112.0, 0.0, -196608.0, -65536.0};
    ionosphere_.present = true;
    ionosphere_.length = 40;
    for (int i = 0; i < 8; ++i)
        ionosphere_.data[i] = 0;
    for (int i = 0; i < 8; ++i)
        writeSingle(iono[i], ionosphere_.data + 8 + 4 * i);

    // UTC: A0 (double), A1, leap seconds, t_ot, WN_t, WN_LSF, DN, leap seconds after.
    utc_.present = true;
    utc_.length = 26;
    writeBE64(std::bit_cast<uint64_t>(-9.313e-10), utc_.data);
    writeSingle(-1.776e-15, utc_.data + 8);
    writeBE16(static_cast<int32_t>(gpsUtcOffset), utc_.data + 12);
    writeSingle(405504.0, utc_.data + 14);
    writeBE16(week, utc_.data + 18);
    writeBE16(1929, utc_.data + 20);
    writeBE16(7, utc_.data + 22);
    writeBE16(static_cast<int32_t>(gpsUtcOffset), utc_.data + 24);
}

bool AlmanacStore::complete() const
{
    if (!health_.present || !ionosphere_.present || !utc_.present)
        return false;
    for (const auto& b : almanac_)
        if (!b.present)
            return false;
    return true;
}
