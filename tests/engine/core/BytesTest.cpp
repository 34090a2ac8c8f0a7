/*
 * Pins down the byte layout that ByteWriter produces and ByteReader takes back, down to the exact
 * bits of half floats. Failed reads must throw FormatError and leave the reader where it was.
 */
#include "engine/core/Bytes.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Bytes, AreLittleEndianAndUnpadded) {
    // The text is written without a length or an end mark, so the reader can only take it as the
    // rest. Date reads the eight bytes of the Int64 as ticks.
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
    // 2^61 items of 8 bytes make 2^64, which wraps to 0 in 64 bits, so a plain product would seem
    // to fit.
    EXPECT_THROW(reader.Count(int64_t{1} << 61, 8), FormatError);
    EXPECT_EQ(reader.Position(), 0u);

    // Eight bytes of FF are -1 ticks, before the first date.
    const Bytes noDate(8, 0xFF);
    EXPECT_THROW(ByteReader{noDate}.Date(), FormatError);
    for (const char* text : {"ABC", "0G", "-1"}) EXPECT_THROW(FromHex(text), FormatError) << text;
}

TEST(Bytes, HalvesRoundTowardZero) {
    // Halves just above 1 are 1/1024 apart, so 1.0009 falls back to 1. 65535 becomes the largest
    // half, 65504, while 65536 becomes infinity. The smallest half is about 5.96e-8: 6e-8 reaches
    // it and 5e-8 gives 0.
    const std::pair<float, const char*> cases[]{{1, "003C"},     {-2, "00C0"},    {1.0009f, "003C"}, {0.1f, "662E"},
                                                {65535, "FF7B"}, {65536, "007C"}, {6e-8f, "0100"},   {5e-8f, "0000"}};
    for (const auto& [value, hex] : cases) EXPECT_EQ(ToHex(ByteWriter{}.Half(value)), hex) << value;
}

TEST(Bytes, EveryHalfWidensExactly) {
    // The counter is an int because a uint16_t would wrap and never end the loop. Bytes are
    // compared, not values, since a NaN does not equal itself.
    for (int bits = 0; bits <= UINT16_MAX; ++bits) {
        const Bytes half = ByteWriter{}.UInt16(bits).Data();
        ASSERT_EQ(ByteWriter{}.Half(ByteReader{half}.Half()).Data(), half) << bits;
    }
}

// A checked read lets through only a finite value within its bounds, and otherwise throws without regard to the kind.
TEST(Bytes, ACheckedFloatIsFiniteAndWithinItsBounds) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN(), Inf = std::numeric_limits<float>::infinity();
    // The bad values must stay bad as halves too: 3.4e38 turns into infinity, and 10.01 into
    // 10.0078125, still above 10.
    const std::pair<float, bool> cases[]{{0, true},     {-10, true},      {10, true},      {NaN, false}, {Inf, false},
                                         {-Inf, false}, {3.4e38f, false}, {10.01f, false}, {-11, false}};
    for (const auto& [value, fits] : cases) {
        const Bytes single = ByteWriter{}.Float(value).Data(), half = ByteWriter{}.Half(value).Data();
        ByteReader singles{single}, halves{half};
        if (fits) {
            EXPECT_EQ(singles.Float(-10, 10), value);
            EXPECT_EQ(halves.Half(-10, 10), value);
        } else {
            EXPECT_THROW(singles.Float(-10, 10), FormatError) << value;
            EXPECT_THROW(halves.Half(-10, 10), FormatError) << value;
        }
    }
}

}  // namespace
