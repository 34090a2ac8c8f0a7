#pragma once

#include <optional>
#include <string_view>
#include <vector>

// A setting of the backend's that offers something by the recent record: "HOURS,RATE,RATE...", how far back the
// record counts and, for each number of recent entries, the chance in percent. Empty when it is not that: too short,
// not numbers, or numbers that are not finite or lie outside what such a setting can mean.
struct RateSetting {
    double hours = 0;
    std::vector<float> rates;

    static std::optional<RateSetting> Read(std::string_view text);
};
