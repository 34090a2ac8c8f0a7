/*
 * Pins down the wire format of a message frame and how byte streams are cut into frames and joined
 * again. Serialized frames go into an inbox in arbitrary pieces; Append returns how many frames
 * that call completed, and TakeAll hands them over in order and empties the inbox. By default the
 * inbox searches past bytes that cannot start a frame, while strict framing waits for long frames
 * and stops at an impossible length. The outbox works the other way, cutting queued frames into
 * chunks of limited size.
 */
#include "net/transport/FrameInbox.h"
#include "net/transport/FrameOutbox.h"
#include "support/AppTest.h"
#include "support/ScriptedPeer.h"

using testing::ElementsAre;
using testing::IsEmpty;
using VyqMessagePack::MessagePack;

namespace {

using FramingTest = AppTest;

// Lengths are little-endian and count the 8-byte header: 0A is 8 + 2 payload bytes, and 08 is a
// header alone.
const Bytes twoFrames = Hex("0A 00 00 00 1E 00 00 00 AA BB  08 00 00 00 05 00 00 00");
const MessagePack first{30, Hex("AA BB")};
const MessagePack second{5, {}};

TEST_F(FramingTest, AFrameIsItsLengthItsTypeAndItsPayload) {
    EXPECT_EQ(MessagePack::Serialize2(first) + MessagePack::Serialize2(second), twoFrames);
    EXPECT_EQ(MessagePack::Deserialize2(twoFrames), first);
    // In turn: fewer bytes than a header, a length of 9 with only 8 bytes present, and a length
    // smaller than the header itself.
    for (const char* broken : {"08 00 00 00 01", "09 00 00 00 01 00 00 00", "07 00 00 00 01 00 00 00"}) {
        EXPECT_THROW(MessagePack::Deserialize2(Hex(broken)), FormatError) << broken;
    }
}

TEST_F(FramingTest, AStreamMayBeSplitAnywhere) {
    // Both end values are included, so one of the two appends is empty and must complete nothing.
    for (size_t cut = 0; cut <= twoFrames.size(); ++cut) {
        FrameInbox inbox;
        const int early = inbox.Append(ByteView{twoFrames}.first(cut));
        EXPECT_EQ(early + inbox.Append(ByteView{twoFrames}.subspan(cut)), 2);
        EXPECT_THAT(inbox.TakeAll(), ElementsAre(first, second)) << cut;
        EXPECT_THAT(inbox.TakeAll(), IsEmpty());
    }
}

TEST_F(FramingTest, NoiseAndRuntsAreSkipped) {
    for (const char* noise : {"FF FF FF FF", "70 11 01 FF FF FF", "05 00 00 00 EE"}) {
        FrameInbox inbox;
        // A length of 257 keeps the noise's last bytes from reading as a plausible length together with it.
        const MessagePack frame{1, Bytes(249)};
        inbox.Append(Hex(noise) + MessagePack::Serialize2(frame));
        EXPECT_THAT(inbox.TakeAll(), ElementsAre(frame)) << noise;
    }
}

TEST_F(FramingTest, AnOverlongFrameCountsOnlyWhenItIsAlreadyWhole) {
    const MessagePack huge{3, Bytes(70'000 - 8, 0xFF)};
    const Bytes bytes = MessagePack::Serialize2(huge);
    FrameInbox whole;
    EXPECT_EQ(whole.Append(bytes), 1);

    FrameInbox split;
    split.Append(ByteView{bytes}.first(100));
    split.Append(ByteView{bytes}.subspan(100));
    EXPECT_THAT(split.TakeAll(), testing::Not(testing::Contains(huge)));
}

// A read of the backend's link takes at most 40,960 bytes, and a page of bulletins is longer.
TEST_F(FramingTest, StrictFramingPutsALongFrameTogetherAcrossReads) {
    const MessagePack page{19, Bytes(70'028 - 8, 0x41)};
    const Bytes bytes = MessagePack::Serialize2(page);
    FrameInbox inbox{FrameInbox::Framing::Strict};
    EXPECT_EQ(inbox.Append(ByteView{bytes}.first(40'960)), 0);
    EXPECT_TRUE(inbox.PartialSince());
    // The remaining 29,068 bytes complete the page, which counts 1, and the two small frames add
    // 2.
    EXPECT_EQ(inbox.Append(ByteView{bytes}.subspan(40'960)) + inbox.Append(twoFrames), 3);
    EXPECT_THAT(inbox.TakeAll(), ElementsAre(page, first, second));
    EXPECT_FALSE(inbox.PartialSince());
    EXPECT_FALSE(inbox.Fault());

    const Bytes largest = ByteWriter{}.Int32(MessagePack::MaxFrameLength).Int32(1).Data();
    EXPECT_EQ(inbox.Append(largest), 0);
    EXPECT_FALSE(inbox.Fault()) << "the largest frame is waited for";
}

TEST_F(FramingTest, StrictFramingStopsAtALengthThatNoFrameHasUntilTheNextConnection) {
    const Bytes beyond = ByteWriter{}.Int32(MessagePack::MaxFrameLength + 1).Int32(1).Data();
    // As lengths these are 0, 7, -1 and one above the maximum. The valid frames behind them must
    // stay unread, since strict framing does not search for a new start.
    for (const Bytes& garbage : {Hex("00000000"), Hex("07000000 01"), Hex("FFFFFFFF"), beyond}) {
        FrameInbox inbox{FrameInbox::Framing::Strict};
        EXPECT_EQ(inbox.Append(garbage + twoFrames), 0);
        EXPECT_EQ(inbox.Append(twoFrames), 0);
        EXPECT_THAT(inbox.TakeAll(), IsEmpty());
        EXPECT_TRUE(inbox.Fault());

        // Clears the fault along with the stale bytes, so the next append starts on a frame
        // boundary.
        inbox.DropPartialFrame();
        EXPECT_FALSE(inbox.Fault());
        EXPECT_EQ(inbox.Append(twoFrames), 2);
    }
}

TEST_F(FramingTest, TheOutboxKnowsWhereAChunkCutAFrame) {
    FrameOutbox outbox;
    outbox.Push(30, Hex("AA BB"));
    outbox.Push(5, {});
    outbox.Push(6, {});
    EXPECT_THAT(outbox.TakeRestOfCutFrame(), IsEmpty());
    // Twelve bytes are the whole first frame of 10 and 2 bytes of the second one's length.
    EXPECT_EQ(outbox.TakeChunk(12), Hex("0A 00 00 00 1E 00 00 00 AA BB 08 00"));
    // Only the cut frame's other 6 bytes come out; the third frame stays queued for the next
    // chunk.
    EXPECT_EQ(outbox.TakeRestOfCutFrame(), Hex("00 00 05 00 00 00"));
    EXPECT_EQ(outbox.TakeChunk(100), Hex("08 00 00 00 06 00 00 00"));
    EXPECT_THAT(outbox.TakeChunk(100), IsEmpty());
}

}  // namespace
