/*
 * Keeps the preferences in one in-memory map behind a mutex and mirrors them to a text file in the
 * data folder. Setters only mark the store as changed; SaveChangedPrefs or Save then writes the
 * whole map. LoadPrefs must run after the data folder is opened, and ClosePrefs before it is
 * closed. Serialize and Deserialize must stay in step, as must Escape and Unescape.
 */
#include "engine/storage/Prefs.h"

#include <map>
#include <mutex>
#include <variant>

#include "engine/core/Bytes.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Lifecycle.h"
#include "engine/storage/Services.h"

// The file is a first line, one line "type<tab>key<tab>value" an entry, and a last line that shows it is complete.
namespace {

constexpr std::string_view FileName = "prefs.txt";
constexpr std::string_view FirstLine = "henhouse preferences 1\n";
constexpr std::string_view LastLine = "end\n";

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// Guarded by `mutex` as a whole: each function that touches it takes the lock first. Functions
// here also call Prefs::Save while holding the lock, which a plain mutex would not allow.
struct Store {
    Values values;
    bool changed = false;  // Since the last try at saving.
    bool lastSaveFailed = false;
};

// Recursive because a failed save is logged, and a log listener may read a preference.
std::recursive_mutex mutex;
Store store;

std::string Escape(std::string_view text) {
    std::string escaped;
    for (const char byte : text) {
        // Tabs and newlines separate fields and entries, so they may not appear raw; '%' is
        // escaped because it starts an escape. "50%" becomes "50%25" and a tab "%09". The cast
        // keeps UTF-8 bytes from 0x80 up from counting as negative, so they pass unchanged.
        if (byte == '%' || static_cast<uint8_t>(byte) < ' ') {
            escaped += fmt::format("%{:02X}", static_cast<int>(byte));
        } else {
            escaped += byte;
        }
    }
    return escaped;
}

std::string Unescape(std::string_view text) {
    ByteReader reader{AsBytes(text)};
    std::string plain;
    while (!reader.AtEnd()) {
        const ByteView byte = reader.Take(1);
        plain += byte.front() == '%' ? AsText(FromHex(AsText(reader.Take(2)))) : AsText(byte);
    }
    return plain;
}

std::string Serialize(const Values& values) {
    // Indexed by the variant's alternative, so the order must match Value, and the names must
    // match those in ParseValue.
    constexpr std::array TypeNames{"int", "float", "text"};
    std::string text{FirstLine};
    for (const auto& [key, value] : values) {
        const std::string shown = std::visit([](const auto& held) { return fmt::to_string(held); }, value);
        // An int 7 under "volume" becomes "int<tab>volume<tab>7". The map is ordered, so equal
        // values always give the same file.
        text += fmt::format("{}\t{}\t{}\n", TypeNames.at(value.index()), Escape(key), Escape(shown));
    }
    return text += LastLine;
}

Value ParseValue(std::string_view type, std::string_view text) {
    if (type == "int") return Parse<int>(text);
    if (type == "float") return Parse<float>(text);
    if (type == "text") return Unescape(text);
    throw FormatError{"unknown type"};
}

Values Deserialize(std::string_view text) {
    if (!text.starts_with(FirstLine)) throw FormatError{"not a preferences file"};
    text.remove_prefix(FirstLine.size());
    Values values;
    // Only a remainder of exactly "end\n" finishes the loop. A file cut short runs out of
    // newlines, and text after the last line makes "end" a line with one field; both throw. When a
    // key is repeated, the later line wins.
    while (text != LastLine) {
        const size_t end = text.find('\n');
        const auto fields = Split(text.substr(0, end), '\t');
        if (end == text.npos || fields.size() != 3) throw FormatError{"broken line"};
        values[Unescape(fields[1])] = ParseValue(fields[0], fields[2]);
        text.remove_prefix(end + 1);
    }
    return values;
}

template <class T>
T Get(std::string_view key, T fallback) {
    const std::lock_guard lock{mutex};
    const auto found = store.values.find(key);
    // get_if gives null when the stored type is not T, so a float read as an int yields the
    // fallback without conversion.
    const T* const value = found == store.values.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

void Set(std::string_view key, Value value) {
    const std::lock_guard lock{mutex};
    const auto [entry, isNew] = store.values.try_emplace(std::string{key});
    // A new entry starts as the int 0, so without isNew the first SetInt(key, 0) would look
    // unchanged and not be saved. The comparison includes the type: replacing int 1 with float 1
    // counts as a change.
    if (!isNew && entry->second == value) return;
    entry->second = std::move(value);
    store.changed = true;
}

}  // namespace

bool Prefs::HasKey(std::string_view key) {
    const std::lock_guard lock{mutex};
    return store.values.contains(key);
}

int Prefs::GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    return Get(key, std::string{fallback});
}

void Prefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string{value});
}

void Prefs::DeleteKey(std::string_view key) {
    const std::lock_guard lock{mutex};
    // The key is copied to a string because the map's erase, unlike its find, may not accept a
    // string_view.
    if (store.values.erase(std::string{key}) > 0) store.changed = true;
}

void Prefs::DeleteAll() {
    const std::lock_guard lock{mutex};
    store.values.clear();
    store.changed = true;
}

bool Prefs::Save() {
    const std::lock_guard lock{mutex};
    // The flag is cleared before writing, so a preference set by a log listener during the write
    // marks the store changed again. After a failure the write is repeated even when nothing
    // changed since.
    if (!std::exchange(store.changed, false) && !store.lastSaveFailed) return true;
    store.lastSaveFailed = !DataFolder::Write(FileName, Serialize(store.values));
    return !store.lastSaveFailed;
}

// A failed save is tried again at the next change and at quit, not in every frame.
void Lifecycle::SaveChangedPrefs() {
    const std::lock_guard lock{mutex};
    if (store.changed) Prefs::Save();
}

void Detail::LoadPrefs() {
    const std::lock_guard lock{mutex};
    store = {};
    if (!DataFolder::Exists(FileName)) return;
    try {
        // One that cannot be read, or is damaged and cannot be set aside, is kept as it is by the data folder: the
        // preferences start afresh, and their saves fail rather than replace it.
        const std::optional<std::string> text = DataFolder::Read(FileName);
        // Deserialize builds a separate map, so when it throws, the store stays empty rather than
        // half filled.
        if (text) store.values = Deserialize(*text);
    } catch (const FormatError&) {
        DataFolder::SetAside(FileName);
    }
}

void Detail::ClosePrefs() {
    const std::lock_guard lock{mutex};
    // Tries once more if the last save failed; the values are dropped afterwards whatever the
    // result.
    Prefs::Save();
    store = {};
}
