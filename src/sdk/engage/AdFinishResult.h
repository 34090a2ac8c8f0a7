#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Zuv {

// The outcome of a shown ad.
struct AdFinishResult {
    AdFinishResult() = default;
    AdFinishResult(bool success, std::string adtype) : IsSuccess(success), AdType(std::move(adtype)) {}

    bool IsSuccess = false;  // The video was watched to the end, so its reward may be granted.
    std::string AdType;      // The provider that played it; "Default" for the game's own grants.
    std::optional<std::string> cName;
    int32_t cAmount = 0;

    // "(AdFinishResult success:True AdType:AdMob)".
    std::string ToString() const {
        return std::string{"(AdFinishResult success:"} + (IsSuccess ? "True" : "False") + " AdType:" + AdType + ")";
    }
};

// The answer to a show request: the provider that got the video, or why none did.
struct ADShowInfo {
    ADShowInfo() = default;
    ADShowInfo(bool success, std::string info) : Success(success) {
        (success ? Supplier : ErrorInfo) = std::move(info);
    }

    bool Success = false;
    std::string Supplier;
    std::string ErrorInfo;
};

struct AdLoadResult {
    std::string Placement;
};
struct AdWallResult {};

}  // namespace Zuv
