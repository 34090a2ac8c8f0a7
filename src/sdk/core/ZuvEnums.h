#pragma once

#include <cstdint>

#include "engine/core/Describe.h"

namespace Zuv {

// The values are bits: a platform mask combines them.
enum class PlatformEnum : int32_t { Invalid = 0, iOS = 1, Android = 2, Windows = 4, MacOSX = 8 };
ENUM_NAMES(PlatformEnum, Invalid, iOS, Android, Windows, MacOSX)

enum class RegionEnum : int32_t { Global = 0, China = 1 };
ENUM_NAMES(RegionEnum, Global, China)

// What an SDK reports when it starts, and in its other callbacks.
enum class ResultEnum : int32_t { Ok = 0, Failed = 1, Cancel = 2 };
ENUM_NAMES(ResultEnum, Ok, Failed, Cancel)

// The platform whose native layer this build speaks to. The game is built for phones; on a desktop the desktop native
// side stands in for the phone's, so the desktop answers as that platform does.
constexpr PlatformEnum RuntimePlatform() {
    return PlatformEnum::Android;
}

}  // namespace Zuv
