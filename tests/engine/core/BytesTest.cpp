#include "engine/core/Bytes.h"

#include <gtest/gtest.h>

namespace {

TEST(Bytes, AreLittleEndianAndUnpadded) {
    const Bytes bytes = ByteWriter{}.Bool(true).Int16(-2).UInt32(0x01020304).Float(1).Int64(5).Text("鸡").Data();
    EXPECT_EQ(bytes, FromHex("01 feff 04030201 0000803F 0500000000000000 E9B8A1"));

    ByteReader reader{bytes};
    EXPECT_TRUE(reader.Bool());
    EXPECT_EQ(reader.Int16(), -2);
    EXPECT_EQ(reader.UInt32(), 0x01020304u);
    EXPECT_EQ(reader.Float(), 1);
    EXPECT_EQ(reader.Date().Ticks(), 5);
    EXPECT_EQ(reader.RestText(), "鸡");
    EXPECT_TRUE(reader.AtEnd());
}

TEST(Bytes, ABadReadThrowsAndTakesNothing) {
    const Bytes bytes{1, 2, 3};
    ByteReader reader{bytes};
    EXPECT_THROW(reader.Int32(), FormatError);
    EXPECT_THROW(reader.Take(-1), FormatError);
    EXPECT_THROW(reader.Text(INT64_MAX), FormatError);
    EXPECT_THROW(reader.Count(int64_t{1} << 61, 8), FormatError);
    EXPECT_EQ(reader.Position(), 0u);

    const Bytes noDate(8, 0xFF);
    EXPECT_THROW(ByteReader{noDate}.Date(), FormatError);
    for (const char* text : {"ABC", "0G", "-1"}) EXPECT_THROW(FromHex(text), FormatError) << text;
}

TEST(Bytes, HalvesRoundTowardZero) {
    const std::pair<float, const char*> cases[]{{1, "003C"},     {-2, "00C0"},    {1.0009f, "003C"}, {0.1f, "662E"},
                                                {65535, "FF7B"}, {65536, "007C"}, {6e-8f, "0100"},   {5e-8f, "0000"}};
    for (const auto& [value, hex] : cases) EXPECT_EQ(ToHex(ByteWriter{}.Half(value)), hex) << value;
}

TEST(Bytes, EveryHalfWidensExactly) {
    for (int bits = 0; bits <= UINT16_MAX; ++bits) {
        const Bytes half = ByteWriter{}.UInt16(bits).Data();
        ASSERT_EQ(ByteWriter{}.Half(ByteReader{half}.Half()).Data(), half) << bits;
    }
}

}  // namespace
