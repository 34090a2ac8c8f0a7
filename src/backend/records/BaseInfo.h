#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bytes.h"
#include "engine/core/Describe.h"
#include "engine/core/Strings.h"

// The text form of the backend's records: one "name=value" line a field, with nothing escaped.
// No error names a text value, since one may be a credential.
namespace TextRecord {

// Split at LF, CR LF or CR. A final line end opens no empty line.
std::vector<std::string_view> Lines(std::string_view text);

// Throws FormatError for a line break, which would add fields of the value's own choosing.
std::string Write(const std::string& value);
std::string Write(const Bytes& value);
std::string Write(std::integral auto value) {
    return ToText(value);
}

void Read(std::string_view text, std::string& value);
void Read(std::string_view text, Bytes& value);
template <std::integral T>
void Read(std::string_view text, T& value) {
    value = Parse<T>(text);
}

}  // namespace TextRecord

// The base of a record that travels as text. The record lists its fields with FIELDS.
template <class Record>
struct BaseInfo {
    // Throws FormatError when a text field holds a line break.
    Bytes Serialize() const {
        ByteWriter writer;
        ForEachField(static_cast<const Record&>(*this), [&](std::string_view name, const auto& value) {
            writer.Text(name).Text("=").Text(TextRecord::Write(value)).Text("\n");
        });
        return writer.Data();
    }

    // Sets the fields that the lines name and leaves the others. Throws FormatError at the first line that is no
    // field of the record.
    static void Deserialize(ByteView bytes, Record& record) {
        const std::string text = ByteReader{bytes}.RestText();
        for (const std::string_view line : TextRecord::Lines(text)) {
            const size_t sign = line.find('=');
            bool isField = false;
            ForEachField(record, [&](std::string_view name, auto& value) {
                if (sign == line.npos || name != line.substr(0, sign)) return;
                TextRecord::Read(line.substr(sign + 1), value);
                isField = true;
            });
            if (!isField) throw FormatError{"a line names no field of the record"};
        }
    }

    static Record Deserialize(ByteView bytes) {
        Record record;
        Deserialize(bytes, record);
        return record;
    }

    friend bool operator==(const BaseInfo&, const BaseInfo&) = default;
};
