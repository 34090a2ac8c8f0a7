#pragma once

// The base of every framework manager. A manager serves a family of vendor SDKs named by its SDK enumeration, keeps
// one settings record per SDK and platform (loaded from the resource "Zuv/<Manager>Config"), and reaches each active
// SDK through a method named by a prefix and the SDK's name. Adding one:
//
//     namespace Zuv {
//     enum class GASDKEnum { GoogleGASDKInfo };
//     ENUM_NAMES(GASDKEnum, GoogleGASDKInfo)
//     class GASDKInfo : public BaseSDKInfo<GASDKEnum> { using BaseSDKInfo::BaseSDKInfo; };
//     class GoogleGASDKInfo : public SDKInfoRecord<GoogleGASDKInfo, GASDKInfo> { ... };  // see BaseSDKInfo.h
//
//     class AnalyticsManager : public BaseManager<AnalyticsManager, GASDKInfo, GASDKEnum> {
//     public:
//         void Start() { Init({}, [](auto record, ResultEnum result, const Table&) { ... }); }
//         COMPONENT(AnalyticsManager, BaseManager)
//     private:
//         friend BaseManager;
//         static void ListSDKMethods(SDKMethodTable<AnalyticsManager>& table) {
//             ZUV_SDK_METHOD(table, Init_GoogleGASDKInfo);          // found as "Init_" + "GoogleGASDKInfo"
//         }
//         void Init_GoogleGASDKInfo(Table args, InitCallback callback);
//     };
//     }  // namespace Zuv
//     DEFINE_ZUV_MANAGER(Zuv::AnalyticsManager)  // in its source file; also ZUV_SDK_INFO for each record class
//
// Arguments reach the methods as std::any and must have the methods' exact parameter types (Init_ takes Table and
// InitCallback); a method without parameters takes any. Dispatch happens on the main thread.

#include <any>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "sdk/core/BaseSDKInfo.h"
#include "sdk/core/ConfigDic.h"
#include "sdk/core/ManagerSettings.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/core/bridge/APIDispatcher.h"

namespace Zuv {

// A manager whose SDKs are started over the bridge: the bridge methods that ask a native protocol for the SDK it
// serves, and that start that SDK with its settings. See ProtocolSDKInit.
class IProtocolManager : public API::IAPIReceiver {
public:
    virtual std::string Protocol_Method_GetSDKId() const = 0;
    virtual std::string Protocol_Method_SDKInit() const = 0;
};

// A manager's per-SDK methods by name.
template <class TManager>
class SDKMethodTable {
public:
    using Manager = TManager;
    using Handler = std::function<void(TManager&, std::span<std::any>)>;

    template <class... Parameters>
    void Add(std::string name, void (TManager::*method)(Parameters...)) {
        methods.insert_or_assign(std::move(name), [method](TManager& manager, std::span<std::any> args) {
            if constexpr (sizeof...(Parameters) == 0) {
                (manager.*method)();
            } else {
                if (args.size() != sizeof...(Parameters)) throw std::invalid_argument{"wrong number of arguments"};
                Call(manager, method, args, std::index_sequence_for<Parameters...>{});
            }
        });
    }

    const Handler* Find(std::string_view name) const {
        const auto found = methods.find(name);
        return found == methods.end() ? nullptr : &found->second;
    }

private:
    template <class... Parameters, size_t... Index>
    static void Call(TManager& manager, void (TManager::*method)(Parameters...), std::span<std::any> args,
                     std::index_sequence<Index...>) {
        (manager.*method)(std::any_cast<std::decay_t<Parameters>>(args[Index])...);
    }

    std::map<std::string, Handler, std::less<>> methods;
};

#define ZUV_SDK_METHOD(table, Method) (table).Add(#Method, &std::remove_reference_t<decltype(table)>::Manager::Method)

template <class TManager, class TSDKInfo, class TSDKEnum>
class BaseManager : public SingletonComponentClass<TManager> {
public:
    using InfoPtr = std::shared_ptr<TSDKInfo>;
    using InfoList = std::vector<InfoPtr>;
    using SDKMap = std::map<PlatformEnum, InfoList>;
    using InitCallback = std::function<void(InfoPtr, ResultEnum, const Table&)>;

    // Reached by the per-SDK methods that the app's pausing and resuming calls, with true when paused.
    static constexpr std::string_view PausePrefix = "OnPause_";

    BaseManager() : config(GetManagerTypeName()) {}

    virtual PlatformEnum Platform() const { return platform; }
    virtual void SetPlatform(PlatformEnum value) { platform = value; }
    RegionEnum Region = RegionEnum::Global;
    ConfigDic config;

    // All records; a read while there are none loads the settings first.
    SDKMap& SDKs() {
        if (sdks.empty()) LoadConfigData();
        return sdks;
    }
    bool IsInited() const { return isInited; }

    static const std::vector<std::string>& SDKEnumNames() {
        static const std::vector<std::string> names = GetSDKEnumNames();
        return names;
    }
    static std::vector<std::string> GetSDKEnumNames() {
        std::vector<std::string> names;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<TSDKEnum>>(
            [&](auto entry) { names.emplace_back(entry.name); });
        return names;
    }
    // "AdManager".
    static std::string GetManagerTypeName() {
        const std::string full = FullTypeName<TManager>();
        return full.substr(full.rfind('.') + 1);
    }
    static std::string ResourceName() { return GetManagerTypeName() + "Config"; }

    // Loads the settings once: the resource, or default records when there is none. Leaves the current platform's
    // list in the messenger under the manager's name. Throws FormatError for a resource that does not parse.
    void InitManager() {
        if (isInited) return;
        ZuvFramework::InitLoad();
        if (Detail::LoadManagerSettings(ResourceName())) {
            LoadConfigData();
        } else {
            InitConfigData();
            SaveConfigData();
        }
        Messenger::LeaveMessage(GetManagerTypeName(), CurrentListJson());
        isInited = true;
    }
    virtual void FinalizeManager() { isInited = false; }

    // The first record of the current platform with that member's name, or none with an error line.
    InfoPtr GetSDKInfo(TSDKEnum sdk) {
        const auto name = EnumName(sdk);
        const auto list = SDKs().find(Platform());
        if (list == sdks.end()) return nullptr;
        if (auto found = FindByName(list->second, name)) return found;
        WriteFrameworkLine(LogPrefix(), "can't find sdkInfo:" + name);
        return nullptr;
    }
    // A copy of the current platform's list; empty when there is none.
    InfoList GetCurrentSDKInfos() {
        const auto list = SDKs().find(Platform());
        return list == sdks.end() ? InfoList{} : list->second;
    }
    // The member of exactly that name.
    static std::optional<TSDKEnum> QueryManagerContainsSDK(std::string_view sdkid) {
        return ParseEnum<TSDKEnum>(sdkid);
    }
    // The record's members that its class lists in SDKInfoFields.
    static Table GetSDKInfoFields(const TSDKInfo& record) { return record.SDKInfoFieldValues(); }

    // Reads the resource afresh without touching any manager: that platform's list, or none.
    static std::optional<InfoList> PreFetchSDKInfos(PlatformEnum forPlatform) {
        const auto settings = Detail::LoadManagerSettings(ResourceName());
        if (!settings || !settings->sdks) return std::nullopt;
        const auto list = settings->sdks->find(forPlatform);
        if (list == settings->sdks->end()) return std::nullopt;
        return MakeRecords(list->second);
    }

    // Takes platform, region, records and the custom table from the resource; logs "SaveHelper is null" without one.
    void LoadConfigData() {
        const auto settings = Detail::LoadManagerSettings(ResourceName());
        if (!settings) {
            WriteFrameworkLine(LogPrefix(), "SaveHelper is null");
            return;
        }
        SetPlatform(settings->platform);
        Region = settings->region;
        if (settings->sdks) {
            sdks.clear();
            for (const auto& [at, records] : *settings->sdks) sdks[at] = MakeRecords(records);
        } else {
            InitConfigData();
        }
        config.FromJson(settings->customDic);
    }
    // Writes the settings file, when there is an authoring folder to write to.
    virtual void SaveConfigData() {
        Detail::SaveManagerSettingsFile(ResourceName(), Detail::WriteManagerSettings(Save()));
    }
    // One inactive record of each class for every platform; the platform stays as it is.
    virtual void InitConfigData() {
        sdks.clear();
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<PlatformEnum>>([&](auto entry) {
            auto& list = sdks[entry.value];
            for (const auto& name : SDKEnumNames()) {
                if (auto record = ReflectionHelper::CreateInstance<TSDKInfo>("Zuv." + name))
                    list.emplace_back(std::move(record));
            }
        });
    }

    // True for an inactive record or one whose mask holds the current platform; otherwise makes it inactive.
    bool CheckSDKInfoShouldActive(TSDKInfo& record) {
        if ((record.AvailablePlatform & static_cast<int32_t>(Platform())) != 0 || !record.IsActive) return true;
        record.IsActive = false;
        return false;
    }

    // Authoring: adds a record of that class ("Zuv." is put in front when missing) to the current platform's list.
    void AddConfigData(std::string_view classname) {
        std::string name{classname};
        if (name.find("Zuv.") == std::string::npos) name = "Zuv." + name;
        if (auto record = ReflectionHelper::CreateInstance<TSDKInfo>(name))
            SDKs()[Platform()].emplace_back(std::move(record));
    }
    // Authoring: records for the members past the list's count, then saves.
    void AddMissingSDK() {
        auto& list = SDKs()[Platform()];
        const auto& names = SDKEnumNames();
        for (size_t at = list.size(); at < names.size(); ++at) {
            if (auto record = ReflectionHelper::CreateInstance<TSDKInfo>("Zuv." + names[at]))
                list.emplace_back(std::move(record));
        }
        SaveConfigData();
    }
    void EditorInitManager() { InitManager(); }
    std::optional<std::string> GetAllSDKInfosString() {
        if (sdks.empty()) return std::nullopt;
        return JsonHelper::Indented(TaggedMap());
    }
    void SetAllSDKInfo(std::string_view text) {
        sdks.clear();
        for (const auto& [name, list] : FromJson<boost::json::object>(JsonHelper::Parse(text))) {
            if (name == JsonHelper::TypeKey) continue;
            if (const auto at = ParseEnum<PlatformEnum>(name)) {
                std::vector<boost::json::object> records;
                for (const auto& record : JsonHelper::ValuesOf(list))
                    records.push_back(FromJson<boost::json::object>(record));
                sdks[*at] = MakeRecords(records);
            }
        }
    }

protected:
    // Loads the settings once, then calls "Init_" + the SDK's name with (args, callback) for each active SDK. When
    // no SDK is started that way, the callback is called at once with no record and Failed, so nobody waits.
    void Init(Table args, InitCallback callback) { InitOnly(std::move(args), std::nullopt, std::move(callback)); }
    void Init(Table args, const std::vector<TSDKEnum>& list, InitCallback callback) {
        InitOnly(std::move(args), list, std::move(callback));
    }

    // Calls prefix + name on every active SDK of the current platform that has such a method, in the order of the
    // enumeration (or of `list`). An exception ends the dispatch and reaches the caller. Answers how many were called.
    template <class... Args>
    int DispatchCall(std::string_view prefix, Args&&... args) {
        return DispatchCallTo(prefix, std::nullopt, std::forward<Args>(args)...);
    }
    template <class... Args>
    int DispatchCallTo(std::string_view prefix, const std::optional<std::vector<TSDKEnum>>& list, Args&&... args) {
        std::vector<std::any> arguments{std::any{std::forward<Args>(args)}...};
        std::vector<std::string> names;
        if (list) {
            for (const TSDKEnum member : *list) names.push_back(EnumName(member));
        } else {
            names = SDKEnumNames();
        }
        int called = 0;
        for (const auto& name : names) {
            const auto current = SDKs().find(Platform());
            const auto record = current == sdks.end() ? nullptr : FindByName(current->second, name);
            if (!record || !record->IsActive) continue;
            if (const auto* method = Methods().Find(std::string{prefix} + name)) {
                (*method)(static_cast<TManager&>(*this), arguments);
                ++called;
            }
        }
        return called;
    }

    virtual void SdkInitResult(std::string /*sdkId*/, bool /*success*/, Table /*extra*/) {}
    virtual void SaveLoadCustomFunc(Table& /*dic*/, bool /*isSerialize*/) {}

    void OnPause(bool paused) override { DispatchCall(PausePrefix, paused); }

    static std::string LogPrefix() { return FullTypeName<TManager>(); }

    // Once: registers the manager as receiver of `protocol`, loads the settings, asks each native protocol of the
    // category for the SDK it serves, and starts each SDK the manager knows with its record's SDKInfoFields.
    void ProtocolSDKInit(const std::string& protocol, std::string_view protocol_category) {
        if constexpr (std::is_base_of_v<IProtocolManager, TManager>) {
            if (m_protocolInited) return;
            auto& self = static_cast<TManager&>(*this);
            const auto dispatcher = API::APIDispatcher::instance();
            m_validSDKEnums.clear();
            dispatcher->registReceiver(self, protocol);
            InitManager();
            auto ask = API::APIMessage::Create(std::nullopt, self.Protocol_Method_GetSDKId());
            for (const auto& native : dispatcher->queryRemoteProtocols(protocol_category)) {
                const auto reply = dispatcher->call(ask.setProtocol(native).genNewMsgId());
                const auto sdkId =
                    reply ? reply->template getProperty<std::optional<std::string>>("sdkId") : std::nullopt;
                const auto member = sdkId ? QueryManagerContainsSDK(*sdkId) : std::nullopt;
                if (member && !m_sdkProtocolMap.contains(*member)) m_sdkProtocolMap.emplace(*member, native);
            }
            for (const auto& [member, native] : m_sdkProtocolMap) {
                if (const auto record = GetSDKInfo(member)) {
                    const Table fields = GetSDKInfoFields(*record);
                    dispatcher->send(API::APIMessage::Create(native, self.Protocol_Method_SDKInit(), &fields));
                }
            }
            m_protocolInited = true;
        }
    }

    // The native protocol start: filled by ProtocolSDKInit.
    std::vector<TSDKEnum> m_validSDKEnums;
    std::map<TSDKEnum, std::string> m_sdkProtocolMap;
    bool m_protocolInited = false;

private:
    void InitOnly(Table args, const std::optional<std::vector<TSDKEnum>>& list, InitCallback callback) {
        InitManager();
        if (DispatchCallTo("Init_", list, std::move(args), callback) == 0 && callback) {
            callback(nullptr, ResultEnum::Failed, Table{{"message", "no active SDK"}});
        }
    }

    static const SDKMethodTable<TManager>& Methods() {
        static const SDKMethodTable<TManager> table = [] {
            SDKMethodTable<TManager> made;
            if constexpr (requires { TManager::ListSDKMethods(made); }) TManager::ListSDKMethods(made);
            return made;
        }();
        return table;
    }

    static InfoPtr FindByName(const InfoList& list, std::string_view name) {
        for (const auto& record : list) {
            if (record && record->Name == name) return record;
        }
        return nullptr;
    }

    static InfoList MakeRecords(const std::vector<boost::json::object>& objects) {
        InfoList list;
        for (const auto& object : objects) {
            const auto type = JsonHelper::TypeOf(object);
            auto record = ReflectionHelper::CreateInstance<TSDKInfo>(type);
            if (!record) throw FormatError{"no record class " + type};
            record->ReadTagged(object);
            list.emplace_back(std::move(record));
        }
        return list;
    }

    Detail::ManagerSettings Save() {
        Detail::ManagerSettings settings{Platform(), Region, std::map<PlatformEnum, std::vector<boost::json::object>>{},
                                         config.ToJson()};
        for (const auto& [at, list] : SDKs()) {
            auto& records = (*settings.sdks)[at];
            for (const auto& record : list) records.push_back(record->WriteTagged());
        }
        return settings;
    }

    boost::json::object TaggedMap() const {
        boost::json::object map{{JsonHelper::TypeKey, Detail::PlatformMapType}};
        for (const auto& [at, list] : sdks) {
            boost::json::array records;
            for (const auto& record : list) records.push_back(record->WriteTagged());
            map[EnumName(at)] = JsonHelper::TaggedList(Detail::RecordListType, std::move(records));
        }
        return map;
    }

    std::string CurrentListJson() {
        boost::json::array list;
        for (const auto& record : GetCurrentSDKInfos()) list.push_back(JsonHelper::Untagged(record->WriteTagged()));
        return JsonHelper::Compact(list);
    }

    PlatformEnum platform = PlatformEnum::Invalid;
    SDKMap sdks;
    bool isInited = false;
};

}  // namespace Zuv

// In the manager's source file, at global scope: registers the component and the class.
#define DEFINE_ZUV_MANAGER(Class) \
    DEFINE_COMPONENT(Class)       \
    ZUV_REGISTER_CLASS(Class, .baseGenericDefinition = "Zuv.BaseManager")
