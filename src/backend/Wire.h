#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Bytes.h"
#include "engine/core/Log.h"

// The forms that many backend payloads share. Several reads may stand in one braced list, which runs left to right;
// never in one argument list.
namespace Wire {

// The payload of a request that has nothing to say.
inline constexpr uint8_t NoArguments[] = {1};

inline std::string Text(ByteReader& reader) {
    return reader.RestText();
}

inline int32_t Int32(ByteReader& reader) {
    return reader.Int32();
}

// [int32 length][text]
inline std::string CountedText(ByteReader& reader) {
    return reader.Text(reader.Int32());
}

inline Bytes Counted(std::string_view text) {
    return ByteWriter{}.Int32(static_cast<int32_t>(text.size())).Text(text).Data();
}

inline Bytes Copy(ByteView bytes) {
    return {bytes.begin(), bytes.end()};
}

// A text record that fills the payload.
template <class T>
T Record(ByteReader& reader) {
    return T::Deserialize(reader.Rest());
}

// [int32 length][text record]
template <class T>
T CountedRecord(ByteReader& reader) {
    return T::Deserialize(reader.Take(reader.Int32()));
}

// Nothing, with a warning, for a record that cannot travel as text.
std::optional<Bytes> TextForm(const auto& record) {
    try {
        return record.Serialize();
    } catch (const FormatError& error) {
        Log::Warning("A request is not sent: {}", error.what());
        return std::nullopt;
    }
}

template <class Read>
auto CountedList(ByteReader& reader, int64_t count, size_t smallestEntry, Read read) {
    std::vector<std::invoke_result_t<Read, ByteReader&>> entries(reader.Count(count, smallestEntry));
    for (auto& entry : entries) entry = std::invoke(read, reader);
    return entries;
}

// As many entries as fit. A remainder is ignored.
template <class Read>
auto ListToEnd(ByteReader& reader, size_t entrySize, Read read) {
    return CountedList(reader, static_cast<int64_t>(reader.Remaining() / entrySize), entrySize, read);
}

// The same, but a remainder is an error.
template <class Read>
auto ExactListToEnd(ByteReader& reader, size_t entrySize, Read read) {
    if (reader.Remaining() % entrySize != 0) throw FormatError{"the last entry is cut short"};
    return ListToEnd(reader, entrySize, read);
}

inline std::vector<int16_t> Int16List(ByteReader& reader) {
    return ListToEnd(reader, sizeof(int16_t), &ByteReader::Int16);
}

inline std::vector<int32_t> Int32List(ByteReader& reader) {
    return ListToEnd(reader, sizeof(int32_t), &ByteReader::Int32);
}

// The values back to back: Each(ids, &ByteWriter::Int32).
template <class T>
Bytes Each(const std::vector<T>& values, ByteWriter& (ByteWriter::*write)(T)) {
    ByteWriter writer;
    for (const T value : values) (writer.*write)(value);
    return writer.Data();
}

}  // namespace Wire
