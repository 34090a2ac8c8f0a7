#pragma once

// The settings resource of a manager, apart from its record classes: "platform", "region", "sdks" by platform name
// and "customDic", every object and list tagged with "$type".

#include <boost/json/object.hpp>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/ZuvEnums.h"

namespace Zuv {

namespace BaseManagerCheck {
// Where the settings resources lie among the content: "Zuv/AdManagerConfig".
inline constexpr std::string_view ResourceFolder = "Zuv";
// The folder of the content that authoring tools write settings files into. Empty in the game, which then keeps
// default settings in memory and writes nothing.
std::optional<std::filesystem::path>& AuthoringFolder();
// Makes ZUV_ProjectRelated and ZUV_ProjectPinConfig with their Resources and Editor folders under the authoring folder.
void CheckConfigPath();
}  // namespace BaseManagerCheck

namespace Detail {

struct ManagerSettings {
    PlatformEnum platform = PlatformEnum::Invalid;
    RegionEnum region = RegionEnum::Global;
    // Tagged record objects by platform; empty when the text had no "sdks".
    std::optional<std::map<PlatformEnum, std::vector<boost::json::object>>> sdks;
    boost::json::object customDic;
};

// Empty when there is no such resource. Throws FormatError when its text is not a tagged save record.
std::optional<ManagerSettings> LoadManagerSettings(std::string_view resourceName);
std::string WriteManagerSettings(const ManagerSettings& settings);
// Writes the settings file into the authoring folder; false, with an information line, when there is none.
bool SaveManagerSettingsFile(std::string_view resourceName, std::string_view text);

inline constexpr std::string_view SaveHelperType = "Zuv.BaseManager.SaveHelper";
inline constexpr std::string_view PlatformMapType = "Zuv.BaseManager.PlatformSDKs";
inline constexpr std::string_view RecordListType = "Zuv.BaseManager.SDKInfoList";
inline constexpr std::string_view CustomDicType = "Zuv.ConfigDic";

}  // namespace Detail

}  // namespace Zuv
