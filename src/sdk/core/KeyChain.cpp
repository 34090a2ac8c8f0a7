#include "sdk/core/KeyChain.h"

#include <set>

#include "engine/core/AppStatic.h"
#include "engine/core/Strings.h"
#include "sdk/core/Helper.h"
#include "sdk/core/JsonHelper.h"
#include "sdk/core/Stores.h"
#include "sdk/core/ZuvFramework.h"

namespace Zuv::KeyChain {
namespace {

// The platform's primitives.
class PlatformStore : public SharedStore {
public:
    bool Put(std::string_view key, std::string_view value, std::string_view service) override {
        return ReinstallPersistent::SharedKeychainPut(key, value, service);
    }
    std::string Get(std::string_view key, std::string_view service) override {
        return ReinstallPersistent::SharedKeychainGet(key, service);
    }
    bool Remove(std::string_view key, std::string_view service) override {
        return ReinstallPersistent::SharedKeychainRemove(key, service);
    }
    bool Clear(std::string_view service) override { return ReinstallPersistent::SharedKeychainClear(service); }
};

constexpr std::string_view ListService = "default";

// A list of texts stored joined by "," under its name.
struct ListWrapper {
    std::string name;
    std::vector<std::string> valueList;
};

struct Identifier {
    std::map<std::string, std::vector<KeychainMessageHandler>> handlers;
    std::map<std::string, std::string> lastKnown;
    ListWrapper keys;
    bool isSetUp = false;  // Cleared by ClearAllData, which keeps the handlers.
};

struct Helper {
    std::unique_ptr<SharedStore> store = std::make_unique<PlatformStore>();
    bool isSetUp = false;
    std::map<std::string, Identifier, std::less<>> identifiers;
    ListWrapper identifierList{"identifiers", {}};
    KeychainIdentifierChangeHandler identifierAddedHandler;
};

Helper& State() {
    static AppStatic<Helper> helper;
    return *helper;
}

ListWrapper ReadList(std::string name) {
    ListWrapper list{std::move(name), {}};
    const std::string stored = State().store->Get(list.name, ListService);
    if (!stored.empty()) list.valueList = Split(stored, ',');
    return list;
}

void WriteList(const ListWrapper& list) {
    State().store->Put(list.name, Join(list.valueList, ","), ListService);
}

void AddToList(ListWrapper& list, const std::string& value) {
    if (std::ranges::find(list.valueList, value) != list.valueList.end()) return;
    list.valueList.push_back(value);
    WriteList(list);
}

void InitIdentifier(const std::string& identifier) {
    Helper& helper = State();
    Identifier& entry = helper.identifiers[identifier];
    if (entry.isSetUp) return;
    entry.isSetUp = true;
    entry.keys = ReadList(identifier);
    for (const auto& key : entry.keys.valueList) {
        if (!key.empty()) entry.lastKnown[key] = helper.store->Get(key, identifier);
    }
}

Helper& SetUp() {
    Helper& helper = State();
    if (!helper.isSetUp) {
        helper.isSetUp = true;
        KeychainManagerEventListener::instance();
        helper.identifierList = ReadList("identifiers");
        AddToList(helper.identifierList, ApplicationHelper::BundleIdentifier());
        for (const auto& identifier : helper.identifierList.valueList) InitIdentifier(identifier);
    }
    return helper;
}

Identifier* Known(std::string_view identifier) {
    Helper& helper = SetUp();
    const auto found = helper.identifiers.find(identifier);
    return found == helper.identifiers.end() || !found->second.isSetUp ? nullptr : &found->second;
}

}  // namespace

void InstallStore(std::unique_ptr<SharedStore> store) {
    Helper& helper = State();
    helper = Helper{};
    helper.store = std::move(store);
}

namespace KeychainManager {

void Put(std::string_view key, std::string_view value) {
    Put(key, value, ApplicationHelper::BundleIdentifier());
}

void Put(std::string_view key, std::string_view value, std::string_view identifier) {
    Identifier* entry = identifier.empty() ? nullptr : Known(identifier);
    if (key.empty() || !entry) return;
    AddToList(entry->keys, std::string{key});
    State().store->Put(key, value, identifier);
    entry->lastKnown[std::string{key}] = value;
}

std::string Get(std::string_view key) {
    return Get(key, ApplicationHelper::BundleIdentifier());
}

std::string Get(std::string_view key, std::string_view identifier) {
    if (key.empty() || identifier.empty()) return "";
    SetUp();
    return State().store->Get(key, identifier);
}

void Remove(std::string_view key) {
    Remove(key, ApplicationHelper::BundleIdentifier());
}

void Remove(std::string_view key, std::string_view identifier) {
    Identifier* entry = identifier.empty() ? nullptr : Known(identifier);
    if (key.empty() || !entry) return;
    std::erase(entry->keys.valueList, std::string{key});
    WriteList(entry->keys);
    State().store->Remove(key, identifier);
}

void PutConfigItem(ConfigItem record) {
    PutConfigItem(std::move(record), ApplicationHelper::BundleIdentifier());
}

void PutConfigItem(ConfigItem record, std::string_view identifier) {
    if (record.Key.empty()) return;
    if (!record.Value) {
        if (record.Options.empty()) return;
        record.Value = record.Options.front();
    }
    Put(record.Key, JsonHelper::jsonEncode(record), identifier);
}

std::optional<ConfigItem> JsonToConfigItem(std::string_view text) {
    try {
        return JsonHelper::jsonDecode<ConfigItem>(text);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::optional<ConfigItem> GetConfigItem(std::string_view key) {
    return GetConfigItem(key, ApplicationHelper::BundleIdentifier());
}

std::optional<ConfigItem> GetConfigItem(std::string_view key, std::string_view identifier) {
    auto record = JsonToConfigItem(Get(key, identifier));
    if (!record) return std::nullopt;
    if (!record->Value) {
        if (record->Options.empty()) return std::nullopt;
        record->Value = record->Options.front();
    }
    return record;
}

void ClearAllData(std::string_view identifier) {
    if (identifier.empty()) return;
    Helper& helper = SetUp();
    helper.store->Clear(identifier);
    std::erase(helper.identifierList.valueList, std::string{identifier});
    WriteList(helper.identifierList);
    if (Identifier* entry = Known(identifier)) {
        entry->lastKnown.clear();
        entry->keys.valueList.clear();
        entry->isSetUp = false;
    }
}

void RegisterHandler(std::string_view key, KeychainMessageHandler handler, std::string_view identifier) {
    Identifier* entry = identifier.empty() ? nullptr : Known(identifier);
    if (key.empty() || !handler || !entry) return;
    entry->handlers[std::string{key}].push_back(std::move(handler));
}

void RegisterIdentifiersChangedHandler(KeychainIdentifierChangeHandler handler) {
    SetUp().identifierAddedHandler = std::move(handler);
}

std::optional<std::map<std::string, std::string>> GetAllValue(std::string_view identifier) {
    Identifier* entry = Known(identifier);
    if (!entry) {
        ::Log::Info("Keychain Not Contain identifier:{}", identifier);
        return std::nullopt;
    }
    return entry->lastKnown;
}

std::optional<std::vector<ConfigItem>> GetAllConfigItem(std::string_view identifier) {
    const auto values = GetAllValue(identifier);
    if (!values) return std::nullopt;
    std::vector<ConfigItem> records;
    for (const auto& [key, text] : *values) {
        if (auto record = JsonToConfigItem(text)) records.push_back(std::move(*record));
    }
    return records;
}

std::vector<std::string> GetIdentifierList() {
    return SetUp().identifierList.valueList;
}

void OnApplicationResumed() {
    Helper& helper = SetUp();
    const auto stored = ReadList("identifiers").valueList;
    for (const auto& identifier : stored) {
        if (!Known(identifier)) {
            InitIdentifier(identifier);
            AddToList(helper.identifierList, identifier);
            // A copy: the handler may hand over to another, which replaces the one that is running.
            if (const KeychainIdentifierChangeHandler added = helper.identifierAddedHandler)
                added(identifier, helper.identifiers[identifier].lastKnown);
            continue;
        }
        Identifier& entry = helper.identifiers[identifier];
        std::set<std::string> keys{entry.keys.valueList.begin(), entry.keys.valueList.end()};
        for (const auto& key : ReadList(identifier).valueList) keys.insert(key);
        for (const auto& key : keys) {
            const std::string text = helper.store->Get(key, identifier);
            if (const auto known = entry.lastKnown.find(key); known != entry.lastKnown.end() && known->second == text) {
                continue;
            }
            const auto record = JsonToConfigItem(text);
            const std::string value = record && record->Value ? *record->Value : text;
            const auto found = entry.handlers.find(key);
            if (found == entry.handlers.end() || found->second.empty()) {
                ZuvFramework::Log("Not register handler: " + key);
                continue;
            }
            // The handlers as they stand: one that registers another adds to the list, which would move under the
            // walk. The one it adds hears the next change.
            const std::vector<KeychainMessageHandler> handlers = found->second;
            for (const auto& handler : handlers) handler(key, value);
            if (text.empty()) {
                entry.lastKnown.erase(key);
            } else {
                entry.lastKnown[key] = text;
            }
        }
    }
}

}  // namespace KeychainManager

void KeychainManagerEventListener::OnFocus(bool focused) {
    if (focused) KeychainManager::OnApplicationResumed();
}

namespace KeychainSharingClient {

void Put(std::string_view key, std::string_view value, std::string_view category, std::vector<std::string> options,
         std::string_view type) {
    KeychainManager::PutConfigItem(
        {std::string{category}, std::string{type}, std::string{key}, std::string{value}, std::move(options)});
}

std::string GetWithDefaultValue(std::string_view key, std::string_view value, std::string_view category,
                                std::vector<std::string> options, std::string_view type) {
    if (const auto stored = KeychainManager::GetConfigItem(key)) return stored->Value.value_or("");
    Put(key, value, category, std::move(options), type);
    return std::string{value};
}

std::optional<std::string> Get(std::string_view key) {
    const auto stored = KeychainManager::GetConfigItem(key);
    return stored ? stored->Value : std::nullopt;
}

void RegisterHandler(std::string_view key, KeychainMessageHandler handler) {
    KeychainManager::RegisterHandler(key, std::move(handler), ApplicationHelper::BundleIdentifier());
}

}  // namespace KeychainSharingClient

}  // namespace Zuv::KeyChain

DEFINE_COMPONENT(Zuv::KeyChain::KeychainManagerEventListener)
