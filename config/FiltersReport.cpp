/*
 * Turns a filter report's payload into three flags, and those flags into the states of the
 * dialog's boxes.
 */
#include "config/FiltersReport.h"

std::optional<Filters> parseFilters(const uint8_t* payload, int length)
{
    if (length < filtersLength)
        return std::nullopt;
    return Filters{payload[0] != 0, payload[1] != 0, payload[2] != 0};
}

FiltersView filtersView(const Filters& f)
{
    return FiltersView{f.positionVelocity, f.staticFilter, f.positionVelocity, f.altitude};
}
