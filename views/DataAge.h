#pragma once

#include <array>
#include <string_view>

// Data is old once nothing has come for this long.
constexpr double staleAfterSeconds = 3.0;

inline bool isStale(double heardAt, double now)
{
    return now - heardAt >= staleAfterSeconds;
}

// "No data for 12 s", whole seconds; the view of `room`.
std::string_view noDataText(double silentSeconds, std::array<char, 32>& room);
