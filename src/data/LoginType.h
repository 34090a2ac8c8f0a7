#pragma once

#include "engine/core/Describe.h"

// How the player signs in. The number is stored in the preferences.
enum class LoginType { Device, WeChat, Toutiao, Facebook, Google, Apple, Count };
ENUM_NAMES(LoginType, Device, WeChat, Toutiao, Facebook, Google, Apple, Count)
