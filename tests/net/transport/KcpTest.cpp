#include <random>
#include <thread>

#include "engine/core/Random.h"
#include "net/transport/kcp/KcpClient.h"
#include "net/transport/kcp/KcpControl.h"
#include "support/AppTest.h"
#include "support/ScriptedPeer.h"
#include "support/UdpLink.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A message that says which it is, of a length that varies with its number; some need several segments.
Bytes Numbered(int number) {
    Bytes message(static_cast<size_t>(1 + (number * 397) % 3000));
    for (size_t index = 0; index < message.size(); ++index) message[index] = static_cast<uint8_t>(number + index);
    return message;
}

// A message of the given size whose bytes depend on its number.
Bytes Patterned(size_t size, int number) {
    Bytes message(size);
    for (size_t index = 0; index < size; ++index) message[index] = static_cast<uint8_t>(number * 31 + index * 7);
    return message;
}

std::vector<Bytes> Drain(KcpControl& end) {
    std::vector<Bytes> messages;
    for (Bytes message; end.Receive(message);) messages.push_back(message);
    return messages;
}

// One segment of a packet, as it stands on the wire.
struct WireSegment {
    size_t offset = 0;  // Of its header in the packet.
    uint8_t command = 0;
    uint8_t fragment = 0;
    uint16_t window = 0;
    uint32_t timestamp = 0;
    uint32_t serial = 0;
    uint32_t unacknowledged = 0;
    uint32_t length = 0;

    Bytes In(ByteView packet) const {
        const auto start = packet.begin() + static_cast<ptrdiff_t>(offset);
        return {start, start + KcpControl::HeaderSize + length};
    }
};

std::vector<WireSegment> SegmentsOf(ByteView packet) {
    std::vector<WireSegment> segments;
    ByteReader reader{packet};
    while (reader.Remaining() >= KcpControl::HeaderSize) {
        WireSegment segment{.offset = reader.Position()};
        reader.UInt32();
        segment.command = reader.UInt8();
        segment.fragment = reader.UInt8();
        segment.window = reader.UInt16();
        segment.timestamp = reader.UInt32();
        segment.serial = reader.UInt32();
        segment.unacknowledged = reader.UInt32();
        segment.length = reader.UInt32();
        reader.Skip(segment.length);
        segments.push_back(segment);
    }
    return segments;
}

// Two control blocks with the game's settings, whose packets the test carries by hand on a clock that it moves.
struct Script {
    Script() {
        for (KcpControl* end : {&a, &b}) {
            end->SetNoDelay(1, 10, 2, false);
            end->SetWindows(32, 32);
            end->Update(now);
        }
    }

    KcpControl& To(int from) { return from == 0 ? b : a; }
    // The packets that an end (0: a, 1: b) has sent since they were last taken.
    std::vector<Bytes> Take(int from) { return std::exchange(out[from], {}); }
    // The one packet that an end has sent since, which the test means to carry itself.
    Bytes TakeOne(int from) {
        auto packets = Take(from);
        EXPECT_EQ(packets.size(), 1u);
        return packets.empty() ? Bytes{} : packets.front();
    }
    void Give(int from, ByteView packet) { EXPECT_EQ(To(from).Input(packet), KcpControl::InputResult::Taken); }
    // Moves the clock on, updating both ends every millisecond, and carries nothing.
    void Wait(uint32_t ms) {
        for (; ms > 0; --ms) {
            ++now;
            a.Update(now);
            b.Update(now);
        }
    }
    // Moves the clock on a millisecond at a time and carries every packet across at once; `watch` sees each first.
    void Run(uint32_t ms, const std::function<void(int from, ByteView packet)>& watch = {}) {
        for (; ms > 0; --ms) {
            Wait(1);
            for (const int from : {0, 1}) {
                for (const Bytes& packet : Take(from)) {
                    if (watch) watch(from, packet);
                    Give(from, packet);
                }
            }
        }
    }

    uint32_t now = 1000;
    std::vector<Bytes> out[2];
    KcpControl a{7, [this](ByteView packet) { out[0].emplace_back(packet.begin(), packet.end()); }};
    KcpControl b{7, [this](ByteView packet) { out[1].emplace_back(packet.begin(), packet.end()); }};
};

// Two control blocks on a virtual clock, joined by a seeded bad network in memory.
struct Pair {
    struct InFlight {
        uint32_t arrival;
        Bytes packet;
    };

    explicit Pair(uint32_t seed, UdpLink::Impairments bad = UdpLink::Impairments{}) : random(seed), bad(bad) {
        for (KcpControl* end : {&a, &b}) {
            end->SetNoDelay(1, 10, 2, false);
            end->SetWindows(32, 32);
        }
    }

    void Carry(int to, ByteView packet) {
        if (std::bernoulli_distribution{bad.loss}(random)) return;
        const int copies = std::bernoulli_distribution{bad.duplication}(random) ? 2 : 1;
        // A held-back packet arrives up to 30 ms late, behind those sent after it.
        const uint32_t delay = 5 + (std::bernoulli_distribution{bad.reordering}(random) ? random() % 30 : 0);
        for (int copy = 0; copy < copies; ++copy) wire[to].push_back({now + delay, {packet.begin(), packet.end()}});
    }

    // Advances the clock by a millisecond, delivers what has arrived and updates both ends.
    void Tick() {
        ++now;
        for (int to = 0; to < 2; ++to) {
            KcpControl& end = to == 0 ? a : b;
            std::erase_if(wire[to], [&](const InFlight& packet) {
                if (packet.arrival > now) return false;
                EXPECT_EQ(end.Input(packet.packet), KcpControl::InputResult::Taken);
                return true;
            });
        }
        a.Update(now);
        b.Update(now);
    }

    uint32_t now = 1000;
    std::mt19937 random;
    UdpLink::Impairments bad;
    std::vector<InFlight> wire[2];
    KcpControl a{7, [this](ByteView packet) { Carry(1, packet); }};
    KcpControl b{7, [this](ByteView packet) { Carry(0, packet); }};
};

TEST(KcpControlTest, DeliversEveryMessageOnceAndInOrderOverABadNetwork) {
    const UdpLink::Impairments cases[] = {{},
                                          {.loss = 0.2},
                                          {.duplication = 0.3, .reordering = 0.3},
                                          {.loss = 0.1, .duplication = 0.1, .reordering = 0.2}};
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        for (const auto& bad : cases) {
            Pair pair{seed, bad};
            std::vector<Bytes> received[2];
            constexpr int Count = 120;
            for (int number = 0; number < Count; ++number) {
                ASSERT_TRUE(pair.a.Send(Numbered(number)));
                ASSERT_TRUE(pair.b.Send(Numbered(Count - number)));
            }
            for (int tick = 0; tick < 60000 && (received[0].size() < Count || received[1].size() < Count); ++tick) {
                pair.Tick();
                for (Bytes& message : Drain(pair.b)) received[1].push_back(std::move(message));
                for (Bytes& message : Drain(pair.a)) received[0].push_back(std::move(message));
            }
            const std::string context = fmt::format("seed {} loss {}", seed, bad.loss);
            ASSERT_EQ(received[1].size(), Count) << context;
            ASSERT_EQ(received[0].size(), Count) << context;
            for (int number = 0; number < Count; ++number) {
                ASSERT_EQ(received[1][number], Numbered(number)) << context;
                ASSERT_EQ(received[0][number], Numbered(Count - number)) << context;
            }
            // The last acknowledgements are still on their way; then both ends have let go of everything.
            for (int tick = 0; tick < 5000 && pair.a.WaitingToSend() + pair.b.WaitingToSend() > 0; ++tick) pair.Tick();
            EXPECT_EQ(pair.a.WaitingToSend() + pair.b.WaitingToSend(), 0) << context;
        }
    }
}

TEST(KcpControlTest, ResendsASegmentThatTwoLaterOnesOvertookBeforeItsTimeout) {
    Pair pair{1};
    // Congestion control would hold all but the first back.
    pair.a.SetNoDelay(1, 10, 2, true);
    pair.Tick();
    // The first message is lost; the peer acknowledges each later one in a packet of its own.
    pair.a.Send(Utf8("lost"));
    pair.a.Flush();
    pair.wire[1].clear();
    for (const char* later : {"one", "two", "three"}) {
        pair.a.Send(Utf8(later));
        pair.a.Flush();
        for (int tick = 0; tick < 15; ++tick) pair.Tick();
    }
    // Well inside the first timeout of 200 ms, the lost one came again and the rest could follow it.
    EXPECT_LT(pair.now, 1100u);
    EXPECT_THAT(Drain(pair.b), ElementsAre(Utf8("lost"), Utf8("one"), Utf8("two"), Utf8("three")));
    EXPECT_EQ(pair.a.Retransmissions(), 1);
}

TEST(KcpControlTest, StopsAtTheReceiversWindowAndGoesOnOnceItIsRead) {
    Pair pair{1};
    for (int number = 0; number < 200; ++number) pair.a.Send(Bytes{static_cast<uint8_t>(number)});
    for (int tick = 0; tick < 2000; ++tick) pair.Tick();
    // The receiver has read nothing: it holds one window's worth, which a window of 32 is raised to so that it can put
    // the largest message together, and the sender keeps the rest.
    EXPECT_EQ(pair.a.WaitingToSend(), 200 - KcpControl::MessageWindow);
    EXPECT_EQ(pair.a.Retransmissions(), 0);

    std::vector<Bytes> received;
    for (int tick = 0; tick < 2000 && received.size() < 200; ++tick) {
        pair.Tick();
        for (Bytes& message : Drain(pair.b)) received.push_back(std::move(message));
    }
    ASSERT_EQ(received.size(), 200);
    EXPECT_EQ(received.back(), Bytes{199});
}

// Each count of segments up to the largest message, with the edges of one segment, the largest message itself and
// the 100,000 bytes that a window of 32 segments could never hold.
std::vector<size_t> SizesUpToTheLargest(const KcpControl& end) {
    constexpr size_t Room = KcpControl::DefaultMtu - KcpControl::HeaderSize;
    std::vector<size_t> sizes{0, 1, Room - 1, Room, Room + 1, 100000};
    for (size_t segments = 2; segments <= KcpControl::MaxMessageSegments; ++segments) {
        sizes.push_back(segments * Room - (segments * 131) % Room);
    }
    sizes.push_back(static_cast<size_t>(end.LargestMessage()));
    return sizes;
}

TEST(KcpControlTest, CarriesMessagesOfEverySizeUpToTheLargestEachWay) {
    for (const double loss : {0.0, 0.1, 0.3}) {
        Pair pair{5, {.loss = loss}};
        EXPECT_EQ(pair.a.LargestMessage(), 127 * (KcpControl::DefaultMtu - KcpControl::HeaderSize));
        const std::vector<size_t> sizes = SizesUpToTheLargest(pair.a);
        const int count = static_cast<int>(sizes.size());
        // One end sends the sizes upwards, the other downwards, so that the largest cross the smallest.
        const auto sentBy = [&](int end, int number) {
            return Patterned(sizes[static_cast<size_t>(end == 0 ? number : count - 1 - number)], number + end);
        };
        for (int number = 0; number < count; ++number) {
            ASSERT_TRUE(pair.a.Send(sentBy(0, number))) << number;
            ASSERT_TRUE(pair.b.Send(sentBy(1, number))) << number;
        }
        std::vector<Bytes> received[2];
        for (int tick = 0; tick < 2'000'000 && (received[0].size() < sizes.size() || received[1].size() < sizes.size());
             ++tick) {
            pair.Tick();
            for (Bytes& message : Drain(pair.b)) received[1].push_back(std::move(message));
            for (Bytes& message : Drain(pair.a)) received[0].push_back(std::move(message));
        }
        ASSERT_EQ(received[1].size(), sizes.size()) << "loss " << loss;
        ASSERT_EQ(received[0].size(), sizes.size()) << "loss " << loss;
        for (int number = 0; number < count; ++number) {
            ASSERT_EQ(received[1][static_cast<size_t>(number)], sentBy(0, number)) << "loss " << loss;
            ASSERT_EQ(received[0][static_cast<size_t>(number)], sentBy(1, number)) << "loss " << loss;
        }
    }
}

TEST(KcpControlTest, SendsAnEmptyMessageAsAnEmptySegment) {
    Script script;
    std::vector<WireSegment> pushes;
    for (const char* text : {"x", "", "y"}) script.a.Send(Utf8(text));
    script.Run(50, [&](int from, ByteView packet) {
        for (const WireSegment& segment : SegmentsOf(packet)) {
            if (from == 0 && segment.command == KcpControl::Push) pushes.push_back(segment);
        }
    });
    ASSERT_EQ(pushes.size(), 3u);
    EXPECT_EQ(pushes[1].length, 0u);
    EXPECT_EQ(pushes[1].fragment, 0);
    EXPECT_THAT(Drain(script.b), ElementsAre(Utf8("x"), Bytes{}, Utf8("y")));
}

TEST(KcpControlTest, RefusesPacketsItCannotUseAndMessagesThePeerCouldNotHold) {
    Pair pair{1};
    pair.Tick();
    pair.a.Send(Utf8("hello"));
    pair.a.Flush();
    ASSERT_EQ(pair.wire[1].size(), 1);
    const Bytes good = pair.wire[1].front().packet;
    pair.wire[1].clear();

    Bytes otherConv = good;
    otherConv[0] = 8;
    Bytes badCommand = good;
    badCommand[4] = 99;
    const struct {
        Bytes packet;
        KcpControl::InputResult result;
    } cases[] = {
        {Bytes(good.begin(), good.begin() + 23), KcpControl::InputResult::TooShort},
        {otherConv, KcpControl::InputResult::OtherConversation},
        {Bytes(good.begin(), good.end() - 1), KcpControl::InputResult::Truncated},
        {badCommand, KcpControl::InputResult::UnknownCommand},
    };
    for (const auto& [packet, result] : cases) EXPECT_EQ(pair.b.Input(packet), result);
    EXPECT_THAT(Drain(pair.b), IsEmpty());
    EXPECT_EQ(pair.b.Input(good), KcpControl::InputResult::Taken);
    EXPECT_THAT(Drain(pair.b), ElementsAre(Utf8("hello")));

    // 128 segments would fill the window that the peer keeps for putting messages together.
    EXPECT_TRUE(pair.a.Send(Bytes(static_cast<size_t>(pair.a.LargestMessage()))));
    EXPECT_FALSE(pair.a.Send(Bytes(static_cast<size_t>(pair.a.LargestMessage()) + 1)));
}

TEST(KcpControlTest, ReadsAMessageWhoseFragmentsCountDownWronglyOnlyAsFarAsItsFirstSegmentSays) {
    Pair pair{1};
    pair.Tick();
    // Two pushes of one conversation: the first says one more follows, the second that five more do.
    const auto push = [](uint32_t serial, uint8_t fragment, uint8_t byte) {
        ByteWriter packet;
        packet.UInt32(7).UInt8(KcpControl::Push).UInt8(fragment).UInt16(32);
        packet.UInt32(0).UInt32(serial).UInt32(0).UInt32(1).UInt8(byte);
        return packet.Data();
    };
    ASSERT_EQ(pair.b.Input(push(0, 1, 0xAA)), KcpControl::InputResult::Taken);
    ASSERT_EQ(pair.b.Input(push(1, 5, 0xBB)), KcpControl::InputResult::Taken);
    EXPECT_THAT(Drain(pair.b), ElementsAre(Hex("AA BB")));
}

TEST(KcpControlTest, DropsASegmentOfAMessageLongerThanAnyThatMayBeSentWithoutAcknowledgingIt) {
    Script script;
    const auto push = [](uint8_t fragment, uint8_t byte) {
        ByteWriter packet;
        packet.UInt32(7).UInt8(KcpControl::Push).UInt8(fragment).UInt16(128);
        packet.UInt32(1000).UInt32(0).UInt32(0).UInt32(1).UInt8(byte);
        return packet.Data();
    };
    // A first segment of 128 would fill the whole window and wait for ever for the rest.
    script.Give(0, push(KcpControl::MaxMessageSegments, 0xAA));
    script.b.Flush();
    EXPECT_THAT(script.Take(1), IsEmpty());
    script.Give(0, push(0, 0xBB));
    EXPECT_THAT(Drain(script.b), ElementsAre(Hex("BB")));
}

// A damaged or hostile acknowledgement may echo any send time. One far behind the clock once overflowed the estimate
// and pinned the timeout at a minute.
TEST(KcpControlTest, LeavesTheRoundTripEstimateAloneForAnEchoFromTheFutureOrLongAgo) {
    Script script;
    // One message and its acknowledgement, each after a flush: the round trip is one interval or two.
    const auto roundTrip = [&](uint32_t echoShift) {
        script.a.Send(Utf8("ping"));
        script.Wait(10);
        for (const Bytes& packet : script.Take(0)) script.Give(0, packet);
        script.Wait(10);
        for (Bytes packet : script.Take(1)) {
            for (const WireSegment& segment : SegmentsOf(packet)) {
                if (segment.command != KcpControl::Ack) continue;
                ByteWriter echo;
                echo.UInt32(segment.timestamp - echoShift);
                std::ranges::copy(echo.Data(), packet.begin() + static_cast<ptrdiff_t>(segment.offset + 8));
            }
            script.Give(1, packet);
        }
    };
    // The first echo of all, before any estimate.
    const uint32_t first = script.a.RoundTripTimeout();
    roundTrip(1u << 30);
    EXPECT_EQ(script.a.RoundTripTimeout(), first);
    for (int trip = 0; trip < 5; ++trip) roundTrip(0);
    const uint32_t settled = script.a.RoundTripTimeout();
    EXPECT_LT(settled, 100u);
    for (const uint32_t shift :
         {1u << 30, 1u << 30, 1u << 30, (1u << 31) - 1, 1u << 31, 60001u, 0xFFFFFFFFu, 0xFFFF0000u}) {
        roundTrip(shift);
        EXPECT_EQ(script.a.RoundTripTimeout(), settled) << "echo " << shift << " ms behind";
    }
    // An echo of nearly a minute ago, within the longest timeout, still counts.
    roundTrip(59000);
    EXPECT_GT(script.a.RoundTripTimeout(), settled);
    EXPECT_EQ(script.a.WaitingToSend(), 0);
}

// The lost segment 1 goes again on two acknowledgements past it. Then one packet acknowledges its resend and, after
// it, segment 5, which was held up on the way and echoes the older send time: the quick-resend count moves on from
// the acknowledgement of the resend, which leaves 3 and 4, sent with 5, alone until their timeout.
TEST(KcpControlTest, CountsAcknowledgementsPastASegmentFromTheOneWithTheNewestSerialAndSendTime) {
    Script script;
    script.a.SetNoDelay(1, 10, 2, true);
    for (uint8_t number = 0; number < 7; ++number) script.a.Send(Bytes{number});
    script.a.Flush();
    const Bytes first = script.TakeOne(0);
    const std::vector<WireSegment> sent = SegmentsOf(first);
    ASSERT_EQ(sent.size(), 7u);
    const auto acknowledge = [&](std::initializer_list<Bytes> pushes) {
        for (const Bytes& push : pushes) script.Give(0, push);
        script.b.Flush();
        script.Give(1, script.TakeOne(1));
    };
    acknowledge({sent[0].In(first)});
    acknowledge({sent[2].In(first)});
    acknowledge({sent[6].In(first)});
    script.Wait(10);
    const Bytes resend = script.TakeOne(0);
    const std::vector<WireSegment> resent = SegmentsOf(resend);
    ASSERT_EQ(resent.size(), 1u);
    ASSERT_EQ(resent[0].serial, 1u);
    ASSERT_GT(resent[0].timestamp, sent[5].timestamp);

    acknowledge({resent[0].In(resend), sent[5].In(first)});
    script.Wait(10);
    EXPECT_THAT(script.Take(0), IsEmpty());
    EXPECT_EQ(script.a.Retransmissions(), 1u);
    // Their timeout comes in its time.
    script.Wait(300);
    EXPECT_EQ(script.a.Retransmissions(), 3u);
}

// Segment 0 times out in the same flush in which segment 1 goes again on quick acknowledgements, which sets the
// window for the quick resend first. The threshold of slow start halves the window of 32 that the flush began with:
// from one segment again, the window grows by one a round trip up to 16.
TEST(KcpControlTest, HalvesTheWindowThatTheFlushBeganWithAfterATimeout) {
    Script script;
    // Without congestion control the first window is the send window at once; it comes on after the loss.
    script.a.SetNoDelay(1, 10, 2, true);
    script.a.Send(Bytes{0});
    script.a.Flush();
    std::ignore = script.Take(0);  // Lost.
    script.Wait(100);
    for (uint8_t number = 1; number < 32; ++number) script.a.Send(Bytes{number});
    script.a.Flush();
    const Bytes rest = script.TakeOne(0);
    const std::vector<WireSegment> sent = SegmentsOf(rest);
    ASSERT_EQ(sent.size(), 31u);
    // Segment 1 is lost too; the others arrive between the last flush before segment 0's timeout and the flush at it,
    // acknowledged in two packets.
    script.Wait(95);
    script.Give(0, sent[1].In(rest));
    script.b.Flush();
    script.Give(1, script.TakeOne(1));
    for (size_t index = 2; index < sent.size(); ++index) script.Give(0, sent[index].In(rest));
    script.b.Flush();
    script.Give(1, script.TakeOne(1));
    script.Wait(5);
    const Bytes resend = script.TakeOne(0);
    ASSERT_EQ(SegmentsOf(resend).size(), 2u);
    EXPECT_EQ(script.a.Retransmissions(), 2u);

    script.a.SetNoDelay(1, 10, 2, false);
    for (uint8_t number = 32; number < 250; ++number) script.a.Send(Bytes{number});
    script.Give(0, resend);
    std::vector<size_t> rounds;  // New segments sent in each round trip.
    for (int round = 0; round < 20; ++round) {
        script.b.Flush();
        for (const Bytes& packet : script.Take(1)) script.Give(1, packet);
        std::ignore = Drain(script.b);
        script.Wait(10);
        size_t pushes = 0;
        for (const Bytes& packet : script.Take(0)) {
            for (const WireSegment& segment : SegmentsOf(packet)) pushes += segment.command == KcpControl::Push;
            script.Give(0, packet);
        }
        rounds.push_back(pushes);
    }
    for (size_t round = 0; round < 15; ++round) EXPECT_EQ(rounds[round], round + 2) << "round " << round;
    EXPECT_EQ(script.a.Retransmissions(), 2u);
}

// A receiver that reads nothing closes its window; the sender asks after 5 s whether it has opened, then after half
// as long again each time.
TEST(KcpControlTest, AsksAboutAClosedWindowFirstAfterFiveSeconds) {
    Script script;
    for (int number = 0; number < 200; ++number) script.a.Send(Bytes{static_cast<uint8_t>(number)});
    std::optional<uint32_t> closedAt;
    std::vector<uint32_t> asks;
    script.Run(20000, [&](int from, ByteView packet) {
        for (const WireSegment& segment : SegmentsOf(packet)) {
            if (from == 1 && segment.window == 0 && !closedAt) closedAt = script.now;
            if (from == 0 && segment.command == KcpControl::WindowAsk) asks.push_back(script.now);
        }
    });
    ASSERT_TRUE(closedAt);
    ASSERT_EQ(asks.size(), 2u);
    // The sender sees the closed window at its next flush, within an interval.
    EXPECT_GT(asks[0] - *closedAt, 5000u);
    EXPECT_LE(asks[0] - *closedAt, 5010u);
    EXPECT_EQ(asks[1] - asks[0], 7500u);
    EXPECT_EQ(Drain(script.b).size(), static_cast<size_t>(KcpControl::MessageWindow));
}

// The segment header: conversation, command, fragment, window, timestamp, serial, acknowledged-up-to and length.
constexpr int FieldOffsets[] = {0, 4, 5, 6, 8, 12, 16, 20};

// Packets of a real exchange with their fields or bytes changed, cut short, glued together, and noise of the right
// conversation: neither end may crash, hand out a message larger than its window holds, or keep more than it was given.
TEST(KcpControlTest, TakesMutatedPacketsWithoutHarm) {
    for (int32_t seed = 1; seed <= 4; ++seed) {
        SeededRandom random{seed};
        std::vector<Bytes> wire[2];
        KcpControl ends[2]{{7, [&](ByteView packet) { wire[1].emplace_back(packet.begin(), packet.end()); }},
                           {7, [&](ByteView packet) { wire[0].emplace_back(packet.begin(), packet.end()); }}};
        for (KcpControl& end : ends) {
            end.SetNoDelay(1, 10, 2, seed % 2 == 0);
            end.SetWindows(32, 32);
        }
        const auto mutate = [&](Bytes packet) {
            switch (random.Next(6)) {
                case 0: packet.resize(static_cast<size_t>(random.Next(static_cast<int32_t>(packet.size()) + 1))); break;
                case 1:
                    for (int count = random.Next(1, 4); count > 0; --count) {
                        packet[static_cast<size_t>(random.Next(static_cast<int32_t>(packet.size())))] =
                            static_cast<uint8_t>(random.Next(256));
                    }
                    break;
                case 2: {
                    // A field of the first segment at an extreme.
                    const int at = FieldOffsets[random.Next(1, static_cast<int32_t>(std::size(FieldOffsets)))];
                    const uint8_t fill = random.Next(2) ? 0xFF : 0x00;
                    for (int byte = at; byte < std::min<int>(at + 4, static_cast<int>(packet.size())); ++byte) {
                        packet[static_cast<size_t>(byte)] =
                            random.Next(3) == 0 ? static_cast<uint8_t>(random.Next(256)) : fill;
                    }
                    break;
                }
                case 3: packet.insert(packet.end(), packet.begin(), packet.end()); break;
                case 4: {
                    Bytes noise(static_cast<size_t>(random.Next(KcpControl::HeaderSize, 200)));
                    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random.Next(256));
                    noise[0] = 7;
                    noise[1] = noise[2] = noise[3] = 0;
                    noise[4] = static_cast<uint8_t>(KcpControl::Push + random.Next(4));
                    return noise;
                }
                default: break;
            }
            return packet;
        };
        size_t sent = 0;  // Segments, at both ends.
        int delivered = 0;
        uint32_t now = 1000;
        for (int tick = 0; tick < 3000; ++tick, ++now) {
            if (tick % 5 == 0) {
                const Bytes message = Numbered(tick);
                constexpr size_t Room = KcpControl::DefaultMtu - KcpControl::HeaderSize;
                if (ends[tick % 2].Send(message)) sent += (message.size() + Room - 1) / Room;
            }
            for (int to = 0; to < 2; ++to) {
                for (Bytes& packet : std::exchange(wire[to], {})) {
                    std::ignore = ends[to].Input(random.Next(4) == 0 ? mutate(std::move(packet)) : packet);
                }
                // Doubled packets carry segments of up to two MTUs.
                for (Bytes message; ends[to].Receive(message); ++delivered) {
                    ASSERT_LE(message.size(), KcpControl::MessageWindow * 2u * KcpControl::DefaultMtu)
                        << "seed " << seed;
                }
                ends[to].Update(now);
            }
        }
        for (const KcpControl& end : ends) EXPECT_LE(static_cast<size_t>(end.WaitingToSend()), sent) << seed;
        // An acknowledgement whose serial number was damaged into that of a segment in flight is taken for a true one,
        // which no end can tell, and that segment never comes again: the direction stops there. Until then the
        // exchange goes on through the noise.
        EXPECT_GT(delivered, 50) << "seed " << seed << ": the exchange went on through the noise";
    }
}

TEST(KcpControlTest, ChecksWhenTheNextUpdateIsDue) {
    Pair pair{1};
    EXPECT_EQ(pair.a.Check(500), 500u);  // Never updated.
    pair.a.Update(1000);
    EXPECT_EQ(pair.a.Check(1000), 1010u);
    EXPECT_EQ(pair.a.Check(1004), 1010u);
    pair.a.Send(Utf8("x"));
    pair.a.Flush();
    EXPECT_EQ(pair.a.Check(1005), 1010u);
    EXPECT_EQ(pair.a.Check(1010), 1010u);
}

// Two endpoints, each with its own socket, over a seeded bad link on loopback. The link plays the server, which puts
// the path byte in front of what it passes on.
class KcpClientTest : public AppTest {
protected:
    void Join(UdpLink& link, KcpClient& first, KcpClient& second) {
        const auto local = [](const KcpClient& client) {
            return UdpEndPoint{.address = UdpEndPoint::Loopback, .port = client.LocalEndPoint().port};
        };
        link.Connect(local(first), local(second));
    }

    // Steps the virtual clock while the sockets' threads work.
    bool PumpUntil(std::initializer_list<KcpClient*> clients, const std::function<bool()>& done) {
        for (int step = 0; step < 6000; ++step) {
            if (done()) return true;
            Step();
            for (KcpClient* client : clients) client->HandleKcpConn(false);
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
        return done();
    }
};

struct Collected {
    std::mutex mutex;
    std::vector<Bytes> messages;

    KcpClient::DataHandler Handler() {
        return [this](ByteView data) {
            const std::scoped_lock lock{mutex};
            messages.emplace_back(data.begin(), data.end());
        };
    }
    size_t Count() {
        const std::scoped_lock lock{mutex};
        return messages.size();
    }
};

TEST_F(KcpClientTest, CarriesMessagesBothWaysOverALossyDoublingReorderingLink) {
    UdpLink link{42, {.loss = 0.1, .duplication = 0.1, .reordering = 0.2}};
    link.prefix = 1;
    KcpClient a{9, "127.0.0.1", link.SideFor(0).port};
    KcpClient b{9, "127.0.0.1", link.SideFor(1).port};
    Join(link, a, b);
    Collected atA, atB;
    a.AddOnData(atA.Handler());
    b.AddOnData(atB.Handler());

    constexpr int Count = 150;
    for (int number = 0; number < Count; ++number) {
        ASSERT_TRUE(a.Send(Numbered(number)));
        ASSERT_TRUE(b.Send(Numbered(number + 1)));
    }
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return atA.Count() == Count && atB.Count() == Count; }))
        << atA.Count() << " " << atB.Count();
    for (int number = 0; number < Count; ++number) {
        ASSERT_EQ(atB.messages[number], Numbered(number));
        ASSERT_EQ(atA.messages[number], Numbered(number + 1));
    }
    EXPECT_GT(link.Dropped(), 0);
    EXPECT_GT(a.Retransmissions(), 0u);
}

TEST_F(KcpClientTest, CarriesAHundredThousandByteMessageAndTheFiftyAfterItEachWay) {
    UdpLink link{7, {.loss = 0.1}};
    link.prefix = 1;
    KcpClient a{9, "127.0.0.1", link.SideFor(0).port};
    KcpClient b{9, "127.0.0.1", link.SideFor(1).port};
    Join(link, a, b);
    Collected atA, atB;
    a.AddOnData(atA.Handler());
    b.AddOnData(atB.Handler());

    constexpr int After = 50;
    ASSERT_TRUE(a.Send(Patterned(100000, 1)));
    ASSERT_TRUE(b.Send(Patterned(100000, 2)));
    for (int number = 0; number < After; ++number) {
        ASSERT_TRUE(a.Send(Numbered(number)));
        ASSERT_TRUE(b.Send(Numbered(number + 1)));
    }
    ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return atA.Count() == After + 1 && atB.Count() == After + 1; }))
        << atA.Count() << " " << atB.Count();
    EXPECT_EQ(atB.messages[0], Patterned(100000, 1));
    EXPECT_EQ(atA.messages[0], Patterned(100000, 2));
    for (int number = 0; number < After; ++number) {
        ASSERT_EQ(atB.messages[static_cast<size_t>(number) + 1], Numbered(number));
        ASSERT_EQ(atA.messages[static_cast<size_t>(number) + 1], Numbered(number + 1));
    }
}

TEST_F(KcpClientTest, HandsARawDatagramOverAsItStandsAndStopsCallingARemovedHandler) {
    UdpSocket server;
    server.Open({.address = UdpEndPoint::Loopback, .port = 0});
    KcpClient client{3, "127.0.0.1", server.LocalEndPoint().port};
    Collected first, second;
    const auto removed = client.AddOnData(first.Handler());
    client.AddOnData(second.Handler());
    const UdpEndPoint to{.address = UdpEndPoint::Loopback, .port = client.LocalEndPoint().port};

    // Only the remote is heard.
    UdpSocket stranger;
    stranger.Open({.address = UdpEndPoint::Loopback, .port = 0});
    stranger.SendTo(to, Hex("02 EE"));
    server.SendTo(to, Hex("02 AA BB"));
    ASSERT_TRUE(PumpUntil({&client}, [&] { return second.Count() == 1; }));
    client.RemoveOnData(removed);
    server.SendTo(to, Hex("00 CC"));
    // Noise on the reliable path is dropped with a warning and delivers nothing.
    server.SendTo(to, Hex("01 CC DD"));
    ASSERT_TRUE(PumpUntil({&client}, [&] { return second.Count() == 2; }));
    EXPECT_THAT(first.messages, ElementsAre(Hex("AA BB")));
    EXPECT_THAT(second.messages, ElementsAre(Hex("AA BB"), Hex("CC")));

    // What the endpoint sends is a bare packet of the conversation, which starts with its id.
    client.Send(Utf8("hi"));
    const auto packet = server.Receive(2000, 2048);
    ASSERT_TRUE(packet);
    EXPECT_EQ(ByteReader{packet->bytes}.UInt32(), 3u);
    EXPECT_EQ(packet->bytes.size(), KcpControl::HeaderSize + 2u);
}

}  // namespace
