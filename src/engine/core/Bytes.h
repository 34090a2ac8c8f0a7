#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Errors.h"

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

// The one way to read bytes from outside: little-endian, and every read past the end throws FormatError.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : bytes(bytes) {}

    size_t Position() const { return position; }
    size_t Remaining() const { return bytes.size() - position; }
    bool AtEnd() const { return Remaining() == 0; }

    bool Bool();
    uint8_t UInt8();
    int8_t Int8();
    uint16_t UInt16();
    int16_t Int16();
    uint32_t UInt32();
    int32_t Int32();
    uint64_t UInt64();
    int64_t Int64();
    float Half();
    float Float();
    // A value that must be finite and between low and high, both included; throws FormatError otherwise.
    float Half(float low, float high);
    float Float(float low, float high);
    double Double();
    DateTime Date();  // 64-bit ticks; throws when they are no date.

    ByteView Take(int64_t count);
    ByteView Rest();
    std::string Text(int64_t byteCount);  // UTF-8; malformed sequences become U+FFFD.
    std::string RestText();
    void Skip(int64_t count);

    // Answers `count` when that many entries of at least `entrySize` bytes can still follow, so that it is safe to
    // allocate for them: reader.Count(reader.Int32(), 8).
    size_t Count(int64_t count, size_t entrySize) const;

private:
    ByteView bytes;
    size_t position = 0;
};

class ByteWriter {
public:
    ByteWriter& Bool(bool value);
    ByteWriter& UInt8(uint8_t value);
    ByteWriter& Int8(int8_t value);
    ByteWriter& UInt16(uint16_t value);
    ByteWriter& Int16(int16_t value);
    ByteWriter& UInt32(uint32_t value);
    ByteWriter& Int32(int32_t value);
    ByteWriter& UInt64(uint64_t value);
    ByteWriter& Int64(int64_t value);
    ByteWriter& Half(float value);
    ByteWriter& Float(float value);
    ByteWriter& Double(double value);
    ByteWriter& Date(DateTime value);
    ByteWriter& Append(ByteView value);
    ByteWriter& Text(std::string_view value);  // No length and no terminator.

    const Bytes& Data() const { return bytes; }
    operator ByteView() const { return bytes; }

private:
    Bytes bytes;
};

ByteView AsBytes(std::string_view text);
std::string_view AsText(ByteView bytes);
std::string ToHex(ByteView bytes);     // Upper case, no separators.
Bytes FromHex(std::string_view text);  // Either case, white space allowed; throws FormatError.
