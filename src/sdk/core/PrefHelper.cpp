#include "sdk/core/PrefHelper.h"

#include "engine/storage/Prefs.h"
#include "sdk/core/Helper.h"

namespace Zuv::PrefHelper {

std::string EnwrapKey(std::string_view key) {
    return std::string{PREFIX} + "-" + std::string{key};
}

void SetString(std::string_view key, std::string_view value) {
    Prefs::SetString(EnwrapKey(key), value);
}

std::string GetString(std::string_view key, std::string_view defaultvalue) {
    return Prefs::GetString(EnwrapKey(key), defaultvalue);
}

void SetInt(std::string_view key, int value) {
    Prefs::SetInt(EnwrapKey(key), value);
}

int GetInt(std::string_view key) {
    return Prefs::GetInt(EnwrapKey(key));
}

void SetBool(std::string_view key, bool val) {
    SetInt(key, val ? 1 : 0);
}

bool GetBool(std::string_view key) {
    return GetInt(key) == 1;
}

bool GetBool(std::string_view key, bool def) {
    return Prefs::GetInt(EnwrapKey(key), def ? 1 : 0) == 1;
}

std::string CaculateHashCode(std::string_view str) {
    return Helper::ToLowerAscii(Helper::MD5Hex(str));
}

}  // namespace Zuv::PrefHelper
