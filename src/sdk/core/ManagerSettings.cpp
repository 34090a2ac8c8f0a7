#include "sdk/core/ManagerSettings.h"

#include "engine/core/AppStatic.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "sdk/core/JsonHelper.h"
#include "sdk/core/ZuvLog.h"

namespace Zuv {

namespace BaseManagerCheck {

std::optional<std::filesystem::path>& AuthoringFolder() {
    static AppStatic<std::optional<std::filesystem::path>> folder;
    return *folder;
}

void CheckConfigPath() {
    if (!AuthoringFolder()) return;
    for (const char* project : {"ZUV_ProjectRelated", "ZUV_ProjectPinConfig"}) {
        for (const char* inner : {"Resources", "Editor"}) {
            std::error_code ignored;
            std::filesystem::create_directories(*AuthoringFolder() / project / inner, ignored);
        }
    }
}

}  // namespace BaseManagerCheck

namespace Detail {

std::optional<ManagerSettings> LoadManagerSettings(std::string_view resourceName) {
    const auto text =
        Resources::LoadText(std::string{BaseManagerCheck::ResourceFolder} + "/" + std::string{resourceName});
    if (!text) return std::nullopt;
    const auto root = FromJson<boost::json::object>(JsonHelper::Parse(*text));
    ManagerSettings settings;
    if (const auto* platform = root.if_contains("platform")) settings.platform = FromJson<PlatformEnum>(*platform);
    if (const auto* region = root.if_contains("region")) settings.region = FromJson<RegionEnum>(*region);
    if (const auto* sdks = root.if_contains("sdks"); sdks && !sdks->is_null()) {
        auto& lists = settings.sdks.emplace();
        for (const auto& [name, list] : FromJson<boost::json::object>(*sdks)) {
            if (name == JsonHelper::TypeKey) continue;
            const auto platform = ParseEnum<PlatformEnum>(name);
            if (!platform) throw FormatError{"no platform named " + std::string{name}};
            auto& records = lists[*platform];
            for (const auto& record : JsonHelper::ValuesOf(list))
                records.push_back(FromJson<boost::json::object>(record));
        }
    }
    if (const auto* custom = root.if_contains("customDic"); custom && custom->is_object()) {
        settings.customDic = custom->get_object();
    }
    return settings;
}

std::string WriteManagerSettings(const ManagerSettings& settings) {
    boost::json::object sdks{{JsonHelper::TypeKey, PlatformMapType}};
    if (settings.sdks) {
        for (const auto& [platform, records] : *settings.sdks) {
            boost::json::array list;
            for (const auto& record : records) list.push_back(record);
            sdks[EnumName(platform)] = JsonHelper::TaggedList(RecordListType, std::move(list));
        }
    }
    boost::json::object custom{{JsonHelper::TypeKey, CustomDicType}};
    for (const auto& [key, value] : settings.customDic) custom[key] = value;
    const boost::json::object root{{JsonHelper::TypeKey, SaveHelperType},
                                   {"platform", static_cast<int64_t>(settings.platform)},
                                   {"region", static_cast<int64_t>(settings.region)},
                                   {"sdks", std::move(sdks)},
                                   {"customDic", std::move(custom)}};
    return JsonHelper::Indented(root);
}

bool SaveManagerSettingsFile(std::string_view resourceName, std::string_view text) {
    const auto& folder = BaseManagerCheck::AuthoringFolder();
    if (!folder) {
        WriteFrameworkLine("Zuv", "No authoring folder: the settings " + std::string{resourceName} + " stay in memory");
        return false;
    }
    BaseManagerCheck::CheckConfigPath();
    const auto path = *folder / BaseManagerCheck::ResourceFolder / (std::string{resourceName} + ".txt");
    if (const auto error = Files::Write(path, text)) {
        ::Log::Warning("The settings file {} cannot be written: {}", path.string(), error.message());
        return false;
    }
    return true;
}

}  // namespace Detail

}  // namespace Zuv
