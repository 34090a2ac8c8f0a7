#pragma once

// Small settings records in a store shared between the maker's apps on one device, grouped by app identifier, with
// handlers told when a value changed while the app was away. This platform has no such store: its primitives keep
// nothing, so writes are dropped, reads give their defaults and no handler fires. Tests install a working store.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Describe.h"
#include "sdk/core/Singleton.h"

namespace Zuv::KeyChain {

// One record, stored as the compact JSON of its fields.
struct ConfigItem {
    std::string Category;
    std::string Type;
    std::string Key;
    std::optional<std::string> Value;
    std::vector<std::string> Options;  // The first is the fallback value.
    BOOST_DESCRIBE_CLASS(ConfigItem, (), (Category, Type, Key, Value, Options), (), ())
};

using KeychainMessageHandler = std::function<void(const std::string& key, const std::string& value)>;
using KeychainIdentifierChangeHandler =
    std::function<void(const std::string& identifier, const std::map<std::string, std::string>& values)>;

// The shared store's primitives: texts by key within a service.
class SharedStore {
public:
    virtual ~SharedStore() = default;
    virtual bool Put(std::string_view key, std::string_view value, std::string_view service) = 0;
    virtual std::string Get(std::string_view key, std::string_view service) = 0;  // "" when absent
    virtual bool Remove(std::string_view key, std::string_view service) = 0;
    virtual bool Clear(std::string_view service) = 0;
};
// The platform's store (which keeps nothing here) until another is installed; the next use starts afresh.
void InstallStore(std::unique_ptr<SharedStore> store);

namespace KeychainManager {
// The forms without an identifier use the app's bundle identifier; an empty identifier given names nothing, so that
// a write to it is dropped and a read finds nothing.
void Put(std::string_view key, std::string_view value);
void Put(std::string_view key, std::string_view value, std::string_view identifier);
std::string Get(std::string_view key);
std::string Get(std::string_view key, std::string_view identifier);
void Remove(std::string_view key);
void Remove(std::string_view key, std::string_view identifier);
void PutConfigItem(ConfigItem record);
void PutConfigItem(ConfigItem record, std::string_view identifier);
std::optional<ConfigItem> GetConfigItem(std::string_view key);
std::optional<ConfigItem> GetConfigItem(std::string_view key, std::string_view identifier);
// Forgets the identifier until a later scan finds it again; its handlers stay.
void ClearAllData(std::string_view identifier);
void RegisterHandler(std::string_view key, KeychainMessageHandler handler, std::string_view identifier);
void RegisterIdentifiersChangedHandler(KeychainIdentifierChangeHandler handler);
// None, with a log line, for an identifier that is not known.
std::optional<std::map<std::string, std::string>> GetAllValue(std::string_view identifier);
std::optional<std::vector<ConfigItem>> GetAllConfigItem(std::string_view identifier);
std::vector<std::string> GetIdentifierList();
std::optional<ConfigItem> JsonToConfigItem(std::string_view text);
// Looks for values that another app changed; the app calls it when it regains the focus.
void OnApplicationResumed();
}  // namespace KeychainManager

// Looks for changed values each time the app regains the focus; made when the keychain is first used.
class KeychainManagerEventListener : public SingletonComponentClass<KeychainManagerEventListener> {
public:
    COMPONENT(KeychainManagerEventListener, SingletonComponentClass<KeychainManagerEventListener>)

protected:
    void OnFocus(bool focused) override;
};

// Records on the app's own identifier.
namespace KeychainSharingClient {
inline constexpr std::string_view DefaultCategory = "DefaultCategory";
inline constexpr std::string_view DefaultType = "string";
void Put(std::string_view key, std::string_view value, std::string_view category = DefaultCategory,
         std::vector<std::string> options = {}, std::string_view type = DefaultType);
// The stored record's value; else stores a record with the given value and answers it.
std::string GetWithDefaultValue(std::string_view key, std::string_view value, std::string_view category,
                                std::vector<std::string> options, std::string_view type = DefaultType);
std::optional<std::string> Get(std::string_view key);
void RegisterHandler(std::string_view key, KeychainMessageHandler handler);
}  // namespace KeychainSharingClient

}  // namespace Zuv::KeyChain
