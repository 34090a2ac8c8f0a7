#pragma once

#include <string>

namespace Zuv {

// The outcome of a shown ad.
struct AdFinishResult {
    bool IsSuccess = false;  // The video was watched to the end, so its reward may be granted.
    std::string AdType;      // The provider that played it.
};

}  // namespace Zuv
