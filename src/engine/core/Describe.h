#pragma once

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <optional>
#include <string>
#include <string_view>

// Inside a struct: names the fields that content files and text records hold, in order (52 at most).
#define FIELDS(Type, ...) BOOST_DESCRIBE_CLASS(Type, (), (__VA_ARGS__), (), ())

// After an enum at namespace scope, or inside a class: makes its names known to EnumName, ParseEnum and the loader.
#define ENUM_NAMES(Enum, ...) BOOST_DESCRIBE_ENUM(Enum, __VA_ARGS__)
#define NESTED_ENUM_NAMES(Enum, ...) BOOST_DESCRIBE_NESTED_ENUM(Enum, __VA_ARGS__)

template <class T>
concept Described = boost::describe::has_describe_members<T>::value;

template <class T>
concept NamedEnum = boost::describe::has_describe_enumerators<T>::value;

// Calls visit(name, field) for each described field of the record.
template <class Record, class Visitor>
void ForEachField(Record& record, Visitor&& visit) {
    using namespace boost::describe;
    using Members = describe_members<std::remove_const_t<Record>, mod_any_access | mod_inherited>;
    boost::mp11::mp_for_each<Members>(
        [&](auto member) { visit(std::string_view{member.name}, record.*member.pointer); });
}

// The enumerator's name, or its number when it has none.
template <NamedEnum Enum>
std::string EnumName(Enum value) {
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name ? name : std::to_string(static_cast<long long>(value));
}

template <NamedEnum Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
    std::optional<Enum> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto entry) {
        if (name == entry.name) found = entry.value;
    });
    return found;
}
