#pragma once

// One message across the native bridge, in either direction: a JSON object with "@PRTO" (protocol), "@MET" (method)
// and "@MID" (message id) first, then named parameters in the order they were set. Sent as indented JSON text; any
// layout is read.
//
//     auto message = Zuv::API::APIMessage::Create("com.zuv.native.android", "CheckPermission");
//     message.property("permission", permission);
//     auto status = reply->getProperty<Zuv::AndroidPermissionStatus>("status", Zuv::AndroidPermissionStatus::Denied);
//
// A present value that does not convert to the asked type throws FormatError; a missing one gives the default.

#include <boost/json/object.hpp>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/JsonHelper.h"

namespace Zuv::API {

namespace APIHelper {
std::string Helper_ToLower(std::string_view text);
namespace Detail {
std::string_view Trimmed(std::string_view text);
[[noreturn]] void CannotConvert(std::string_view text, std::string_view type);
}  // namespace Detail

// Reads a value's text form as T: bool ("true"/"false" in any case), the integer types (decimal, in range), float
// and double, and text unchanged; any other type as the JSON text of that type (enums from their integer).
template <class T>
T TypeConvert(std::string_view text) {
    if constexpr (std::same_as<T, std::string> || std::same_as<T, std::optional<std::string>>) {
        return std::string{text};
    } else if constexpr (std::same_as<T, bool>) {
        const std::string lower = Helper_ToLower(Detail::Trimmed(text));
        if (lower == "true") return true;
        if (lower == "false") return false;
        Detail::CannotConvert(text, "bool");
    } else if constexpr (std::is_arithmetic_v<T>) {
        static_assert(sizeof(T) >= 4 || std::same_as<T, uint8_t>, "the bridge reads no such number");
        std::string_view digits = Detail::Trimmed(text);
        // A leading "+" is taken here, as the number reader knows only "-": one sign at most, so not "+-5".
        const bool plus = digits.starts_with('+');
        if (plus) digits.remove_prefix(1);
        T value{};
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || (plus && digits.starts_with('-')) || error != std::errc{} ||
            end != digits.data() + digits.size()) {
            Detail::CannotConvert(text, std::is_integral_v<T> ? "a whole number in range" : "a number");
        }
        return value;
    } else {
        return FromJson<T>(JsonHelper::Parse(text));
    }
}
}  // namespace APIHelper

class APIMessageBase {
public:
    static constexpr std::string_view KEY_PROTOCOL = "@PRTO";
    static constexpr std::string_view KEY_METHOD = "@MET";
    static constexpr std::string_view KEY_MSGID = "@MID";
    static constexpr std::string_view KEY_DATA = "@DATA";

    int32_t SessionId = 0;  // Never sent.
    int64_t MessageId = 0;
    std::optional<std::string> Protocol;
    std::optional<std::string> Method;
};

class APIMessage : public APIMessageBase {
public:
    // Takes the next message id. No "@PRTO" is written for no protocol. Parameters go through propertyTable.
    static APIMessage Create(std::optional<std::string> protocol, std::string method,
                             const Table* parameters = nullptr);
    // None for empty text; throws FormatError for text that is not a JSON object.
    static std::optional<APIMessage> ParseFromJson(std::string_view json);

    std::string serializeToJson() const;
    // Every key, the "@" keys included, with its JSON value.
    Table DataToHashtable() const { return Data; }

    APIMessage& setProtocol(std::optional<std::string> protocol);
    // A new id, for sending one message to several protocols.
    APIMessage& genNewMsgId();

    // Nothing is written for no text.
    APIMessage& property(std::string_view key, const std::optional<std::string>& value);
    APIMessage& property(std::string_view key, const std::string& value) { return property(key, std::optional{value}); }
    APIMessage& property(std::string_view key, const char* value);
    APIMessage& property(std::string_view key, int64_t value);
    APIMessage& property(std::string_view key, int32_t value);
    APIMessage& property(std::string_view key, float value);
    APIMessage& property(std::string_view key, double value);
    APIMessage& property(std::string_view key, bool value);

    // By the declared type: nothing for an empty optional; an array for a vector; an enum's integer; a number or
    // flag as a JSON string of its text ("5"); anything else as a JSON object.
    template <class T>
    APIMessage& propertyOf(std::string_view key, const T& value) {
        if constexpr (Zuv::Detail::IsOptional<T>::value) {
            if (value) propertyOf(key, *value);
        } else if constexpr (Zuv::Detail::IsVector<T>::value) {
            Data[key] = ToJson(value);
        } else if constexpr (std::is_enum_v<T>) {
            Data[key] = static_cast<int64_t>(value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            Data[key] = JsonHelper::Compact(ToJson(value));
        } else {
            Data[key] = ToJson(value);
        }
        return *this;
    }

    // Texts as JSON strings, null as null, any other value as a JSON string of its compact JSON text.
    APIMessage& propertyTable(const Table* table);

    // The default of T when the key is absent.
    template <class T>
    T getProperty(std::string_view key) const {
        return getProperty<T>(key, T{});
    }
    template <class T>
    T getProperty(std::string_view key, T defaultValue) const {
        const auto* value = Data.if_contains(key);
        if (!value) return defaultValue;
        if constexpr (std::same_as<T, std::optional<std::string>>) {
            if (value->is_null()) return std::nullopt;
        }
        return APIHelper::TypeConvert<T>(JsonHelper::TextOf(*value));
    }

    boost::json::object Data;
};

}  // namespace Zuv::API
