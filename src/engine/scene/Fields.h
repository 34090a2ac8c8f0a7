#pragma once

#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Math.h"
#include "engine/scene/BindableEvent.h"
#include "engine/storage/Xml.h"

// A reference that a component cannot do without. Its file must set it: loading fails, naming the file and line of the
// component, when it is left out.
template <class T>
class Part : public Ref<T> {
public:
    using Ref<T>::Ref;
    Part() = default;
    Part(Ref<T> other) : Ref<T>(other) {}
};

namespace Detail {

class Links;

// Where a field's value is written: in an attribute (or a piece of one), or as an element of its own.
struct FieldSource {
    XmlNode node;
    std::optional<std::string_view> attribute;
    const Links* links = nullptr;  // Only a component's fields have them.

    // These throw FormatError.
    std::string_view Text() const;
    std::string_view Word() const;  // The text, trimmed.
    std::vector<FieldSource> Entries(bool splitAtSpaces) const;
    ObjectId Target(const std::type_info& pointerType) const;
    std::vector<HandlerBinding> Bindings(ArgumentKind offered) const;
};

// From each object and component inside the source of a clone to its copy.
class CloneMap {
public:
    void Add(const Object& source, const Object& copy) { copies.emplace(&source, copy.ObjectId()); }
    ObjectId Map(ObjectId id) const;  // What lies outside stays as it is.

private:
    std::unordered_map<const Object*, ObjectId> copies;
};

// One for each type of field, shared by every class that has such a field, so that a class adds little code.
struct FieldCodec {
    void (*read)(void* field, const FieldSource& source);
    void (*copy)(void* field, const void* original, const CloneMap& clones);
    bool (*isMissing)(const void* field) = nullptr;  // Only for what content must set.
};

struct FieldSlot {
    std::string_view name;
    void* address = nullptr;
    const FieldCodec* codec = nullptr;

    void Read(const FieldSource& source) const;  // Throws ContentError.
};

void ReadRecord(const FieldSource& source, std::span<const FieldSlot> fields);
int64_t ReadInteger(std::string_view text, int64_t min, int64_t max);
[[noreturn]] void ThrowUnknownEnumerator(std::string_view name);
void RequireEntryCount(size_t found, size_t wanted);

void ReadText(std::string_view text, bool& value);
void ReadText(std::string_view text, uint64_t& value);
void ReadText(std::string_view text, float& value);
void ReadText(std::string_view text, double& value);
void ReadText(std::string_view text, Vec2& value);
void ReadText(std::string_view text, Vec2i& value);
void ReadText(std::string_view text, Vec3& value);
void ReadText(std::string_view text, Vec4& value);
void ReadText(std::string_view text, Quat& value);

template <std::integral T>
void ReadText(std::string_view text, T& value) {
    value = static_cast<T>(ReadInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

template <NamedEnum T>
void ReadText(std::string_view text, T& value) {
    const std::optional<T> found = ParseEnum<T>(text);
    if (!found) ThrowUnknownEnumerator(text);
    value = *found;
}

template <class T>
concept SelfParsing = requires(std::string_view text) {
    { T::Parse(text) } -> std::convertible_to<T>;
};

template <class T>
constexpr bool IsOneWord = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <class T>
void ReadErased(void* field, const FieldSource& source) {
    Field<T>::Read(*static_cast<T*>(field), source);
}

template <class T>
void CopyErased(void* field, const void* original, const CloneMap& clones) {
    Field<T>::Remap(*static_cast<T*>(field) = *static_cast<const T*>(original), clones);
}

template <class T>
bool IsMissingErased(const void* field) {
    return Field<T>::IsMissing(*static_cast<const T*>(field));
}

template <class T>
constexpr auto MissingCheck() -> bool (*)(const void*) {
    if constexpr (requires(const T& value) { Field<T>::IsMissing(value); }) {
        return &IsMissingErased<T>;
    } else {
        return nullptr;
    }
}

template <class T>
constexpr FieldCodec ComponentFieldCodec{&ReadErased<T>, &CopyErased<T>, MissingCheck<T>()};

// A record is copied whole, so its fields need only be read.
template <class T>
constexpr FieldCodec RecordFieldCodec{&ReadErased<T>, nullptr};

// How a type is read from content, and how a fresh copy of it is pointed at the inside of a clone.
template <class T>
struct Field {
    static void Read(T& value, const FieldSource& source) {
        if constexpr (Described<T>) {
            if constexpr (SelfParsing<T>) {
                if (source.attribute) return void(value = T::Parse(source.Word()));
            }
            std::vector<FieldSlot> fields;
            ForEachField(value, [&]<class Member>(std::string_view name, Member& member) {
                fields.push_back({name, &member, &RecordFieldCodec<Member>});
            });
            ReadRecord(source, fields);
        } else if constexpr (SelfParsing<T>) {
            value = T::Parse(source.Word());
        } else if constexpr (std::same_as<T, std::string>) {
            value = source.Text();
        } else {
            static_assert(
                requires { ReadText("", value); },
                "content cannot hold this type: it needs FIELDS, ENUM_NAMES or Parse");
            ReadText(source.Word(), value);
        }
    }

    static void Remap(T& value, const CloneMap& clones) {
        if constexpr (Described<T>) {
            ForEachField(value,
                         [&]<class Member>(std::string_view, Member& member) { Field<Member>::Remap(member, clones); });
        }
    }
};

template <class T>
struct Field<std::vector<T>> {
    static void Read(std::vector<T>& list, const FieldSource& source) {
        list.clear();
        for (const FieldSource& entry : source.Entries(IsOneWord<T>)) {
            T value{};
            FieldSlot{{}, &value, &RecordFieldCodec<T>}.Read(entry);
            list.push_back(std::move(value));
        }
    }

    static void Remap(std::vector<T>& list, const CloneMap& clones) {
        if constexpr (!IsOneWord<T>) {
            for (T& value : list) Field<T>::Remap(value, clones);
        }
    }
};

template <class T, size_t Length>
struct Field<std::array<T, Length>> {
    static void Read(std::array<T, Length>& list, const FieldSource& source) {
        const std::vector<FieldSource> entries = source.Entries(IsOneWord<T>);
        RequireEntryCount(entries.size(), Length);
        for (size_t i = 0; i < Length; ++i) FieldSlot{{}, &list[i], &RecordFieldCodec<T>}.Read(entries[i]);
    }

    static void Remap(std::array<T, Length>& list, const CloneMap& clones) {
        for (T& value : list) Field<T>::Remap(value, clones);
    }

    // A row of parts is missing while any of them is.
    static bool IsMissing(const std::array<T, Length>& list) requires requires(const T& value) {
        Field<T>::IsMissing(value);
    }
    {
        for (const T& value : list) {
            if (Field<T>::IsMissing(value)) return true;
        }
        return false;
    }
};

template <class T>
struct Field<std::optional<T>> {
    static void Read(std::optional<T>& value, const FieldSource& source) {
        if (!value) value = T{};
        Field<T>::Read(*value, source);
    }

    static void Remap(std::optional<T>& value, const CloneMap& clones) {
        if (value) Field<T>::Remap(*value, clones);
    }
};

// Goes by ids and by the type of a pointer, so that T may be incomplete.
template <class T>
struct Field<Ref<T>> {
    static void Read(Ref<T>& ref, const FieldSource& source) { ref.id = source.Target(typeid(T*)); }
    static void Remap(Ref<T>& ref, const CloneMap& clones) { ref.id = clones.Map(ref.id); }
};

template <class T>
struct Field<Part<T>> : Field<Ref<T>> {
    static bool IsMissing(const Part<T>& part) { return !part; }
};

template <class... Args>
struct Field<BindableEvent<Args...>> {
    static void Read(BindableEvent<Args...>& event, const FieldSource& source) {
        event.Bind(source.Bindings(KindOf<Args...>()));
    }

    static void Remap(BindableEvent<Args...>& event, const CloneMap& clones) {
        std::vector<HandlerBinding> bindings = std::move(event.bindings);
        for (HandlerBinding& binding : bindings) Field<Ref<Object>>::Remap(binding.target, clones);
        event.Bind(std::move(bindings));
    }
};

}  // namespace Detail

// Fills a record that has FIELDS from an element; docs/content.md gives the forms. A field that is left out keeps its
// initialiser, and an unknown one is a ContentError. A field may be a bool, a number, a std::string, a named enum, a
// vector or quaternion, a std::vector, std::array or std::optional of fields, another record, or any type with
// `static T Parse(std::string_view)`. In a component it may also be a Ref or a BindableEvent.
template <class Record>
void ReadFields(const XmlNode& element, Record& record) {
    Detail::FieldSlot{{}, &record, &Detail::RecordFieldCodec<Record>}.Read({element});
}

// One attribute in the form of any such field. It must be there.
template <class T>
T ReadAttribute(const XmlNode& element, std::string_view name) {
    const std::string text = element.Get<std::string>(name);
    T value{};
    Detail::FieldSlot{name, &value, &Detail::RecordFieldCodec<T>}.Read({element, text});
    return value;
}

// A whole resource as one record. On failure nothing half-read is left behind.
template <class Record>
Record LoadRecord(std::string_view path) {
    Record record;
    ReadFields(XmlNode::Load(path), record);
    return record;
}
