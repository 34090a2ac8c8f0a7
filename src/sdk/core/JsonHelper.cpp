#include "sdk/core/JsonHelper.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <charconv>
#include <cmath>

namespace Zuv {

namespace Detail {

double FloatAsDouble(float value) {
    if (!std::isfinite(value)) return value;
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    double wide = 0;
    std::from_chars(text.data(), end, wide);
    return wide;
}

void DoesNotFit(std::string_view expected, const boost::json::value& value) {
    throw FormatError{"expected " + std::string{expected} + ", found " + JsonHelper::Compact(value)};
}

}  // namespace Detail

namespace JsonHelper {
namespace {

// The library writes 5.5 as "5.5E0"; peers and people expect the shortest decimal, with ".0" on a whole number.
void WriteDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    std::array<char, 32> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    const std::string_view written{text.data(), static_cast<size_t>(end - text.data())};
    out += written;
    if (written.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void NewLine(std::string& out, int indent, int depth) {
    if (indent == 0) return;
    out += '\n';
    out.append(static_cast<size_t>(indent) * static_cast<size_t>(depth), ' ');
}

void Write(std::string& out, const boost::json::value& value, int indent, int depth) {
    switch (value.kind()) {
        case boost::json::kind::object: {
            const auto& object = value.get_object();
            if (object.empty()) {
                out += "{}";
                return;
            }
            out += '{';
            bool first = true;
            for (const auto& [key, member] : object) {
                if (!std::exchange(first, false)) out += ',';
                NewLine(out, indent, depth + 1);
                out += boost::json::serialize(boost::json::string_view{key});
                out += indent ? ": " : ":";
                Write(out, member, indent, depth + 1);
            }
            NewLine(out, indent, depth);
            out += '}';
            return;
        }
        case boost::json::kind::array: {
            const auto& array = value.get_array();
            if (array.empty()) {
                out += "[]";
                return;
            }
            out += '[';
            for (size_t i = 0; i < array.size(); ++i) {
                if (i > 0) out += ',';
                NewLine(out, indent, depth + 1);
                Write(out, array[i], indent, depth + 1);
            }
            NewLine(out, indent, depth);
            out += ']';
            return;
        }
        case boost::json::kind::double_: WriteDouble(out, value.get_double()); return;
        default: out += boost::json::serialize(value);
    }
}

}  // namespace

boost::json::value Parse(std::string_view text) {
    boost::system::error_code error;
    auto value = boost::json::parse(text, error);
    if (error) throw FormatError{"not JSON: " + error.message()};
    return value;
}

std::string Compact(const boost::json::value& value) {
    std::string out;
    Write(out, value, 0, 0);
    return out;
}

std::string Indented(const boost::json::value& value) {
    std::string out;
    Write(out, value, 2, 0);
    return out;
}

Table jsonDecode(std::string_view text) {
    return FromJson<Table>(Parse(text));
}

std::string TextOf(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::string: return std::string{value.get_string()};
        case boost::json::kind::bool_: return value.get_bool() ? "True" : "False";
        case boost::json::kind::null: return "";
        default: return Compact(value);
    }
}

boost::json::object TaggedList(std::string_view typeName, boost::json::array values) {
    return {{TypeKey, typeName}, {ValuesKey, std::move(values)}};
}

const boost::json::array& ValuesOf(const boost::json::value& list) {
    if (list.is_array()) return list.get_array();
    if (list.is_object()) {
        if (const auto* values = list.get_object().if_contains(ValuesKey); values && values->is_array()) {
            return values->get_array();
        }
    }
    throw FormatError{"expected a list, found " + Compact(list)};
}

std::string TypeOf(const boost::json::value& value) {
    const auto* object = value.if_object();
    const auto* type = object ? object->if_contains(TypeKey) : nullptr;
    return type && type->is_string() ? std::string{type->get_string()} : "";
}

boost::json::value Untagged(const boost::json::value& value) {
    if (const auto* array = value.if_array()) {
        boost::json::array plain;
        for (const auto& entry : *array) plain.push_back(Untagged(entry));
        return plain;
    }
    const auto* object = value.if_object();
    if (!object) return value;
    if (object->contains(ValuesKey)) return Untagged(object->at(ValuesKey));
    boost::json::object plain;
    for (const auto& [key, member] : *object) {
        if (key != TypeKey) plain[key] = Untagged(member);
    }
    return plain;
}

}  // namespace JsonHelper

namespace HashtableExtension {

boost::json::value GetValue(const Table* table, std::string_view key) {
    if (!table) return nullptr;
    const auto* found = table->if_contains(key);
    return found ? *found : nullptr;
}

void PutValue(Table& table, std::string_view key, const boost::json::value& value) {
    if (auto* found = table.if_contains(key)) {
        *found = value;
    } else if (!value.is_null()) {
        table[key] = value;
    }
}

void PutValues(Table& table, const Table* values) {
    if (!values) return;
    for (const auto& [key, value] : *values) PutValue(table, key, value);
}

std::string AllToString(const Table* table) {
    if (!table) return "null";
    std::string text = "\n{\n";
    for (const auto& [key, value] : *table) {
        text += "  " + std::string{key} + " : " + (value.is_null() ? "null" : JsonHelper::TextOf(value)) + "\n";
    }
    return text + "}";
}

}  // namespace HashtableExtension

}  // namespace Zuv
