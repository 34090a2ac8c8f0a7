#include "engine/core/Bytes.h"

#include <fmt/format.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/Strings.h"

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

namespace {

constexpr int HalfMantissaBits = 10;
constexpr int FloatMantissaBits = 23;
constexpr int DroppedBits = FloatMantissaBits - HalfMantissaBits;
constexpr int HalfBias = 15;
constexpr int FloatBias = 127;
constexpr uint32_t HalfSign = 0x8000;
constexpr uint32_t HalfInfinity = 0x7C00;
constexpr uint32_t FloatInfinity = 0x7F80'0000;
constexpr int SmallestHalfExponent = 1 - HalfBias - HalfMantissaBits;

// Rounds toward zero, as peers do.
uint16_t NarrowToHalf(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    const uint32_t sign = bits >> 16 & HalfSign;
    const uint32_t mantissa = bits & ((1u << FloatMantissaBits) - 1);
    const int exponent = static_cast<int>(bits >> FloatMantissaBits & 0xFF) - FloatBias;
    if (std::isnan(value)) return sign | HalfInfinity | std::max(mantissa >> DroppedBits, 1u);
    if (exponent > HalfBias) return sign | HalfInfinity;
    if (exponent > -HalfBias) return sign | (exponent + HalfBias) << HalfMantissaBits | mantissa >> DroppedBits;
    return sign | static_cast<uint32_t>(std::ldexp(std::abs(value), -SmallestHalfExponent));
}

float WidenHalf(uint32_t half) {
    const uint32_t mantissa = half & ((1u << HalfMantissaBits) - 1);
    const uint32_t exponent = (half & HalfInfinity) >> HalfMantissaBits;
    const uint32_t floatExponent =
        (half & HalfInfinity) == HalfInfinity ? FloatInfinity : (exponent + FloatBias - HalfBias) << FloatMantissaBits;
    const float magnitude = exponent == 0 ? std::ldexp(static_cast<float>(mantissa), SmallestHalfExponent)
                                          : std::bit_cast<float>(floatExponent | mantissa << DroppedBits);
    return half & HalfSign ? -magnitude : magnitude;
}

template <class T>
T Read(ByteReader& reader) {
    T value;
    std::memcpy(&value, reader.Take(sizeof value).data(), sizeof value);
    return value;
}

template <class T>
ByteWriter& Write(ByteWriter& writer, T value) {
    return writer.Append({reinterpret_cast<const uint8_t*>(&value), sizeof value});
}

}  // namespace

bool ByteReader::Bool() {
    return UInt8() != 0;
}

uint8_t ByteReader::UInt8() {
    return Read<uint8_t>(*this);
}

int8_t ByteReader::Int8() {
    return Read<int8_t>(*this);
}

uint16_t ByteReader::UInt16() {
    return Read<uint16_t>(*this);
}

int16_t ByteReader::Int16() {
    return Read<int16_t>(*this);
}

uint32_t ByteReader::UInt32() {
    return Read<uint32_t>(*this);
}

int32_t ByteReader::Int32() {
    return Read<int32_t>(*this);
}

uint64_t ByteReader::UInt64() {
    return Read<uint64_t>(*this);
}

int64_t ByteReader::Int64() {
    return Read<int64_t>(*this);
}

float ByteReader::Float() {
    return Read<float>(*this);
}

double ByteReader::Double() {
    return Read<double>(*this);
}

float ByteReader::Half() {
    return WidenHalf(UInt16());
}

namespace {

float Within(float value, float low, float high) {
    // A NaN fails both comparisons.
    if (!(value >= low && value <= high)) throw FormatError{fmt::format("{} lies outside {} to {}", value, low, high)};
    return value;
}

}  // namespace

float ByteReader::Half(float low, float high) {
    return Within(Half(), low, high);
}

float ByteReader::Float(float low, float high) {
    return Within(Float(), low, high);
}

DateTime ByteReader::Date() {
    const int64_t ticks = Int64();
    if (const auto date = DateTime::FromTicks(ticks)) return *date;
    throw FormatError{fmt::format("{} ticks are no date", ticks)};
}

ByteView ByteReader::Take(int64_t count) {
    const ByteView taken = bytes.subspan(position, Count(count, 1));
    position += taken.size();
    return taken;
}

ByteView ByteReader::Rest() {
    return Take(static_cast<int64_t>(Remaining()));
}

std::string ByteReader::Text(int64_t byteCount) {
    return ToUtf8(ToUtf32(AsText(Take(byteCount))));
}

std::string ByteReader::RestText() {
    return Text(static_cast<int64_t>(Remaining()));
}

void ByteReader::Skip(int64_t count) {
    Take(count);
}

size_t ByteReader::Count(int64_t count, size_t entrySize) const {
    if (count >= 0 && static_cast<size_t>(count) <= Remaining() / std::max<size_t>(entrySize, 1)) return count;
    throw FormatError{
        fmt::format("cannot read {} x {} bytes at offset {} of {}", count, entrySize, position, bytes.size())};
}

ByteWriter& ByteWriter::Bool(bool value) {
    return UInt8(value ? 1 : 0);
}

ByteWriter& ByteWriter::UInt8(uint8_t value) {
    return Write(*this, value);
}

ByteWriter& ByteWriter::Int8(int8_t value) {
    return Write(*this, value);
}

ByteWriter& ByteWriter::UInt16(uint16_t value) {
    return Write(*this, value);
}

ByteWriter& ByteWriter::Int16(int16_t value) {
    return Write(*this, value);
}

ByteWriter& ByteWriter::UInt32(uint32_t value) {
    return Write(*this, value);
}

ByteWriter& ByteWriter::Int32(int32_t value) {
    return Write(*this, value);
}

ByteWriter& ByteWriter::UInt64(uint64_t value) {
    return Write(*this, value);
}

ByteWriter& ByteWriter::Int64(int64_t value) {
    return Write(*this, value);
}

ByteWriter& ByteWriter::Float(float value) {
    return Write(*this, value);
}

ByteWriter& ByteWriter::Double(double value) {
    return Write(*this, value);
}

ByteWriter& ByteWriter::Half(float value) {
    return UInt16(NarrowToHalf(value));
}

ByteWriter& ByteWriter::Date(DateTime value) {
    return Int64(value.Ticks());
}

ByteWriter& ByteWriter::Append(ByteView value) {
    bytes.insert(bytes.end(), value.begin(), value.end());
    return *this;
}

ByteWriter& ByteWriter::Text(std::string_view value) {
    return Append(AsBytes(value));
}

ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string ToHex(ByteView bytes) {
    return fmt::format("{:02X}", fmt::join(bytes, ""));
}

Bytes FromHex(std::string_view text) {
    const std::string digits = Join(SplitWords(text), "");
    if (digits.size() % 2 != 0) throw FormatError{"odd number of hexadecimal digits"};
    Bytes bytes(digits.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char* const pair = digits.data() + 2 * i;
        if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2) throw FormatError{"not a hexadecimal digit"};
    }
    return bytes;
}
