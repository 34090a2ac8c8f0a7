#pragma once

// JSON for the framework and every module built on it. Objects keep their keys in the order they were first set,
// integers stay 64-bit integers apart from doubles, and text is written compact or indented by two blanks.
//
// A table is a boost::json::object. Typed values go through ToJson and FromJson: bool, integers, floating types,
// texts, enums (as their integer), std::optional (null when empty), vectors and arrays, maps with text keys, JSON
// values, and records described with BOOST_DESCRIBE_CLASS (their public members by name).
//
//     Zuv::JsonHelper::jsonEncode(Zuv::Table{{"a", 1}})         // {"a":1}
//     auto record = Zuv::JsonHelper::jsonDecode<MyRecord>(text);  // throws FormatError when it does not fit

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>
#include <cmath>
#include <concepts>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Errors.h"

namespace Zuv {

using Table = boost::json::object;

namespace Detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsTextMap : std::false_type {};
template <class T, class C, class A>
struct IsTextMap<std::map<std::string, T, C, A>> : std::true_type {};

// A float as the shortest decimal that reads back as the same float: 44.7f is 44.7, not 44.70000076293945.
double FloatAsDouble(float value);
// The number as T when it fits exactly.
template <class T>
std::optional<T> TryNumber(const boost::json::value& value) {
    if (!value.is_number()) return std::nullopt;
    boost::system::error_code error;
    const T number = value.to_number<T>(error);
    if (error) return std::nullopt;
    return number;
}
[[noreturn]] void DoesNotFit(std::string_view expected, const boost::json::value& value);
}  // namespace Detail

template <class T>
boost::json::value ToJson(const T& value) {
    using namespace boost::describe;
    if constexpr (std::same_as<T, boost::json::value> || std::same_as<T, boost::json::object> ||
                  std::same_as<T, boost::json::array>) {
        return value;
    } else if constexpr (std::same_as<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int64_t>(value);
    } else if constexpr (std::unsigned_integral<T>) {
        return static_cast<uint64_t>(value);
    } else if constexpr (std::integral<T>) {
        return static_cast<int64_t>(value);
    } else if constexpr (std::same_as<T, float>) {
        return Detail::FloatAsDouble(value);
    } else if constexpr (std::floating_point<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return boost::json::string{std::string_view{value}};
    } else if constexpr (Detail::IsOptional<T>::value) {
        return value ? ToJson(*value) : boost::json::value{};
    } else if constexpr (Detail::IsTextMap<T>::value) {
        boost::json::object object;
        for (const auto& [key, entry] : value) object[key] = ToJson(entry);
        return object;
    } else if constexpr (requires { std::begin(value), std::end(value); }) {
        boost::json::array array;
        for (const auto& entry : value) array.push_back(ToJson(entry));
        return array;
    } else {
        static_assert(has_describe_members<T>::value, "describe the record's members");
        boost::json::object object;
        boost::mp11::mp_for_each<describe_members<T, mod_public | mod_inherited>>(
            [&](auto member) { object[member.name] = ToJson(value.*member.pointer); });
        return object;
    }
}

// Throws FormatError when the value does not fit the type. A record takes the members it finds and leaves the rest.
template <class T>
T FromJson(const boost::json::value& value) {
    using namespace boost::describe;
    if constexpr (std::same_as<T, boost::json::value>) {
        return value;
    } else if constexpr (std::same_as<T, boost::json::object>) {
        if (!value.is_object()) Detail::DoesNotFit("an object", value);
        return value.get_object();
    } else if constexpr (std::same_as<T, boost::json::array>) {
        if (!value.is_array()) Detail::DoesNotFit("an array", value);
        return value.get_array();
    } else if constexpr (std::same_as<T, bool>) {
        if (!value.is_bool()) Detail::DoesNotFit("a boolean", value);
        return value.get_bool();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(FromJson<std::underlying_type_t<T>>(value));
    } else if constexpr (std::integral<T>) {
        const auto number = Detail::TryNumber<T>(value);
        if (!number) Detail::DoesNotFit("a whole number in range", value);
        return *number;
    } else if constexpr (std::floating_point<T>) {
        // A text may hold 1e999, which reads as an infinity.
        const double number = value.is_number() ? value.to_number<double>() : 0;
        if (!value.is_number() || !(std::abs(number) <= std::numeric_limits<T>::max()))
            Detail::DoesNotFit("a finite number in range", value);
        return static_cast<T>(number);
    } else if constexpr (std::same_as<T, std::string>) {
        if (!value.is_string()) Detail::DoesNotFit("a text", value);
        return std::string{value.get_string()};
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (value.is_null()) return std::nullopt;
        return FromJson<typename T::value_type>(value);
    } else if constexpr (Detail::IsTextMap<T>::value) {
        T map;
        for (const auto& [key, entry] : FromJson<boost::json::object>(value))
            map.emplace(std::string{key}, FromJson<typename T::mapped_type>(entry));
        return map;
    } else if constexpr (Detail::IsVector<T>::value) {
        T list;
        for (const auto& entry : FromJson<boost::json::array>(value))
            list.push_back(FromJson<typename T::value_type>(entry));
        return list;
    } else {
        static_assert(has_describe_members<T>::value, "describe the record's members");
        const auto& object = FromJson<boost::json::object>(value);
        T record{};
        boost::mp11::mp_for_each<describe_members<T, mod_public | mod_inherited>>([&](auto member) {
            if (const auto* found = object.if_contains(member.name)) {
                using Member = std::remove_cvref_t<decltype(record.*member.pointer)>;
                record.*member.pointer = FromJson<Member>(*found);
            }
        });
        return record;
    }
}

namespace JsonHelper {

// Any valid JSON layout. Throws FormatError for anything else.
boost::json::value Parse(std::string_view text);

std::string Compact(const boost::json::value& value);
// Two blanks a level, one member or element a line.
std::string Indented(const boost::json::value& value);

inline std::string jsonEncode(const Table& table) {
    return Compact(table);
}
template <class T>
std::string jsonEncode(const T& value) {
    return Compact(ToJson(value));
}

// Throws FormatError when the text is not a JSON object.
Table jsonDecode(std::string_view text);
template <class T>
T jsonDecode(std::string_view text) {
    return FromJson<T>(Parse(text));
}

// A value as readers of bridge messages and settings see it: a text without quotes, an integer's digits, another
// number's decimal text, "True" or "False", "" for null, and the JSON text of an object or array.
std::string TextOf(const boost::json::value& value);

// Tagged form of settings files: every object carries "$type" naming its class, and a list is an object with
// "$type" and "$values".
inline constexpr std::string_view TypeKey = "$type";
inline constexpr std::string_view ValuesKey = "$values";
boost::json::object TaggedList(std::string_view typeName, boost::json::array values);
// The elements of a tagged list, or of a plain array. Throws FormatError for anything else.
const boost::json::array& ValuesOf(const boost::json::value& list);
// The "$type" of an object; empty when it has none.
std::string TypeOf(const boost::json::value& value);
// The value with every "$type" member dropped and every tagged list turned back into an array.
boost::json::value Untagged(const boost::json::value& value);

}  // namespace JsonHelper

// Tables with text keys. A missing value is JSON null.
namespace HashtableExtension {
// Null when the table is null or lacks the key.
boost::json::value GetValue(const Table* table, std::string_view key);
// An existing key takes the value, also null; a missing one is added only for a value that is not null.
void PutValue(Table& table, std::string_view key, const boost::json::value& value);
void PutValues(Table& table, const Table* values);
// "null" for no table; else a line break, "{", a line break, "  key : value" lines, and "}".
std::string AllToString(const Table* table);
}  // namespace HashtableExtension

namespace DictionaryExtension {
// Copies every entry of `other` over `target`, replacing values of keys it has. Answers `target`.
template <class Map>
Map& AddRange(Map& target, const Map* other) {
    if (other) {
        for (const auto& [key, value] : *other) target.insert_or_assign(key, value);
    }
    return target;
}
}  // namespace DictionaryExtension

}  // namespace Zuv
