#include "services/RateSetting.h"

#include <cmath>

#include "engine/core/Strings.h"

namespace {

// Ten years back, and a percentage with room to spare: anything beyond is a damaged setting, and beyond a float's
// range would not even convert.
constexpr double MostHours = 24.0 * 365 * 10, MostRate = 1e6;

bool Within(double value, double most) {
    return std::isfinite(value) && value >= -most && value <= most;
}

}  // namespace

std::optional<RateSetting> RateSetting::Read(std::string_view text) {
    const auto parts = Split(text, ',');
    if (parts.size() < 2) return std::nullopt;
    const auto hours = TryParse<double>(parts[0]);
    if (!hours || !Within(*hours, MostHours) || *hours < 0) return std::nullopt;
    RateSetting setting{*hours, {}};
    for (size_t at = 1; at < parts.size(); ++at) {
        const auto rate = TryParse<double>(parts[at]);
        if (!rate || !Within(*rate, MostRate)) return std::nullopt;
        setting.rates.push_back(static_cast<float>(*rate));
    }
    return setting;
}
