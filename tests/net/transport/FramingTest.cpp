#include "net/transport/FrameInbox.h"
#include "net/transport/FrameOutbox.h"
#include "support/AppTest.h"
#include "support/ScriptedPeer.h"

using testing::ElementsAre;
using testing::IsEmpty;
using VyqMessagePack::MessagePack;

namespace {

using FramingTest = AppTest;

const Bytes twoFrames = Hex("0A 00 00 00 1E 00 00 00 AA BB  08 00 00 00 05 00 00 00");
const MessagePack first{30, Hex("AA BB")};
const MessagePack second{5, {}};

TEST_F(FramingTest, AFrameIsItsLengthItsTypeAndItsPayload) {
    EXPECT_EQ(MessagePack::Serialize2(first) + MessagePack::Serialize2(second), twoFrames);
    EXPECT_EQ(MessagePack::Deserialize2(twoFrames), first);
    for (const char* broken : {"08 00 00 00 01", "09 00 00 00 01 00 00 00", "07 00 00 00 01 00 00 00"}) {
        EXPECT_THROW(MessagePack::Deserialize2(Hex(broken)), FormatError) << broken;
    }
}

TEST_F(FramingTest, AStreamMayBeSplitAnywhere) {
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

TEST_F(FramingTest, TheOutboxKnowsWhereAChunkCutAFrame) {
    FrameOutbox outbox;
    outbox.Push(30, Hex("AA BB"));
    outbox.Push(5, {});
    outbox.Push(6, {});
    EXPECT_THAT(outbox.TakeRestOfCutFrame(), IsEmpty());
    EXPECT_EQ(outbox.TakeChunk(12), Hex("0A 00 00 00 1E 00 00 00 AA BB 08 00"));
    EXPECT_EQ(outbox.TakeRestOfCutFrame(), Hex("00 00 05 00 00 00"));
    EXPECT_EQ(outbox.TakeChunk(100), Hex("08 00 00 00 06 00 00 00"));
    EXPECT_THAT(outbox.TakeChunk(100), IsEmpty());
}

}  // namespace
