#pragma once

// Small utilities that the framework's modules share: time stamps, tokens, GUIDs, addresses, digests, Base64, and
// the app's identity on this device.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Describe.h"
#include "engine/core/Errors.h"

namespace Zuv {

namespace BasisHelper {
// Whole seconds since 1970-01-01 00:00 UTC, by the engine's clock.
int64_t TimeStampNow();
int64_t TimeStampOf(DateTime utc);
// 1, 2, 3 ... from any thread.
int32_t NewOnceToken();
// A new random GUID, 36 lower-case characters with hyphens.
std::string GUID();
// Drops one trailing "/" of the base, then joins with one "/".
std::string URLCombine(std::string_view baseurl, std::string_view part);
// Unescaped, as callers pass values that need none.
std::string URLQueryString(std::string_view key, std::string_view val);
std::string URLQueryString(const std::vector<std::pair<std::string, std::string>>& pairs);
// Names under the reserved top-level domain "invalid" (the shipped placeholders) name no host anywhere: they are
// answered "not found" here, without asking the network.
bool IsReservedName(std::string_view host);
// Percent escaping of every byte but letters, digits and "-_.~".
std::string EscapeURL(std::string_view text);
std::string UnEscapeURL(std::string_view text);
// The first IPv4 address of this host's name; empty without one.
std::optional<std::string> GetLocalIPv4();
}  // namespace BasisHelper

namespace Helper {
std::string ToLowerAscii(std::string_view text);
// MD5 of the bytes as 32 upper-case hex digits.
std::string MD5Hex(std::string_view bytes);
// MD5 of the text taken as ASCII, each other character read as "?", in upper-case hex digits.
std::string CalculateMD5Hash(std::string_view input);
std::string Base64Encode(std::string_view text);
// Throws FormatError for text that is not Base64.
std::string Base64Decode(std::string_view text);

// A member's name in any letter case. Throws FormatError for a name that matches none.
template <NamedEnum Enum>
Enum ParseEnum(std::string_view value) {
    std::optional<Enum> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto entry) {
        if (!found && ToLowerAscii(value) == ToLowerAscii(entry.name)) found = entry.value;
    });
    if (!found) throw FormatError{"no member named \"" + std::string{value} + "\""};
    return *found;
}

// The same elements with the same counts, in any order.
template <class T>
bool ScrambledEquals(const std::vector<T>& list1, const std::vector<T>& list2) {
    std::map<T, int> counts;
    for (const T& entry : list1) ++counts[entry];
    for (const T& entry : list2) {
        const auto found = counts.find(entry);
        if (found == counts.end()) return false;
        --found->second;
    }
    return std::ranges::all_of(counts, [](const auto& entry) { return entry.second == 0; });
}

std::string reverse(std::string_view s);
// The device's id; this platform has no telephony id, so it is the engine's device id. Never logged.
std::string GetAndroid_IMEI();
inline std::string GetiOS_IDFA() {
    return "";
}
inline std::string GetiOS_IDFV() {
    return "";
}
inline bool HasCameraPermission() {
    return true;
}
inline bool HasIosCameraPermission() {
    return false;
}
}  // namespace Helper

namespace ApplicationHelper {
// The app's identifier ("com.zarn.henhouse" unless a test sets another).
const std::string& BundleIdentifier();
void SetBundleIdentifier(std::string identifier);
// The operating system's text up to its last blank, and from that blank on; "unknown" for both without a blank.
const std::string& OS_INFO();
const std::string& OS_VERSION();
// For tests: splits a given text as OS_INFO and OS_VERSION do.
std::pair<std::string, std::string> CalculateOSInfo(std::string_view osText);
}  // namespace ApplicationHelper

}  // namespace Zuv
