#include "OperationCases.h"
#include "backend/TmpDBConnection.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "support/BackendTest.h"

using testing::ElementsAre;
using testing::IsEmpty;
using enum DBMsgType;

namespace {

class LinkTest : public BackendTest {
protected:
    void SetUp() override {}

    // Lets only the other threads and the peer work, as while a scene loads.
    bool StallUntil(const std::function<bool()>& condition) {
        for (int tries = 0; tries < 20'000 && !condition(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
            peer.Exchange();
        }
        return condition();
    }

    void CountLosses() {
        db->OnDisConnect.Add(Unowned, [this] { ++losses; });
    }

    Transcript done;
    int losses = 0;
};

TEST_F(LinkTest, AnswersTheGreetingAndSendsRequestsByteForByte) {
    peer.enciphers = false;
    StartClient();
    EXPECT_EQ(db->GetMyInfo().NetID, 7);
    db->AddCoin(-50, {});
    RoundTrip();
    EXPECT_EQ(peer.Stream(), Hex("09 00 00 00 01 00 00 00 01  0C 00 00 00 1E 00 00 00 CE FF FF FF"));
}

TEST_F(LinkTest, RequestsWaitForTheGreetingButNotForALinkThatIsDown) {
    peer.greeting.reset();
    StartClient();
    db->AddCoin(1, {});
    Wait(1);
    EXPECT_THAT(peer.Stream(), IsEmpty());
    peer.Send(ServerAsk, Hex("00000000"));
    Step(3);
    EXPECT_EQ(peer.Payloads(AddCoinReq).size(), 1u);

    peer.greeting = 8;
    db->DisconnectFromServer();
    EXPECT_FALSE(db->IsReady());
    db->AddRuby(2, done);
    db->Connect();
    WaitForTimeout();
    EXPECT_TRUE(db->IsReady());
    EXPECT_THAT(peer.Payloads(UpdateRubyReq), IsEmpty());
    EXPECT_THAT(done.lines, ElementsAre("-1"));
}

TEST_F(LinkTest, ConnectReportsOnTheMainThread) {
    StartClient();
    db->Connect(done);
    EXPECT_THAT(done.lines, ElementsAre("Succeed"));
    EXPECT_EQ(peer.ConnectionCount(), 1);

    db->DisconnectFromServer();
    db->Connect(done);
    Step();
    peer.ShutDown();
    db->DisconnectFromServer();
    db->Connect(done);
    Step();
    EXPECT_THAT(done.lines, ElementsAre("Succeed", "Succeed", "Failed"));
}

TEST_F(LinkTest, KeepAlivesHoldAnIdleLinkOpen) {
    StartClient();
    CountLosses();
    Wait(32);
    EXPECT_EQ(peer.Payloads(KeepAliveReq), std::vector(6, Bytes{1}));
    EXPECT_EQ(losses, 0);
}

TEST_F(LinkTest, SilenceDropsTheLinkOnceAndAReconnectRestoresIt) {
    StartClient();
    CountLosses();
    peer.GoSilent();
    Wait(14.9f);
    EXPECT_EQ(losses, 0);
    Wait(0.2f);
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(db->GetClient()->IsConnected());
    Wait(30);

    db->Reconnect();
    Wait(1);
    EXPECT_TRUE(db->IsReady());
    EXPECT_EQ(losses, 1);
}

// A link that the server closes is known lost at once, and reported once.
TEST_F(LinkTest, AClosedLinkIsDroppedAtOnceWithoutWaitingOutTheSilence) {
    StartClient();
    CountLosses();
    peer.DropConnection();
    Wait(0.1f);
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(db->GetClient()->IsConnected());
    Wait(30);
    EXPECT_EQ(losses, 1);

    db->Reconnect();
    Wait(1);
    EXPECT_TRUE(db->IsReady());
}

// An answer that came whole with the link's end is delivered; what the end left unanswered times out at once, and no
// later answer on the next link is taken for it.
TEST_F(LinkTest, ALostLinkDeliversItsWholeAnswersAndTimesOutTheRestAtOnce) {
    StartClient();
    CountLosses();
    bool dropSoon = false;
    peer.When(AddCoinReq).AnswerFrame([&dropSoon](const Bytes&) {
        dropSoon = true;
        return ScriptedPeer::Frame{static_cast<int32_t>(AddCoinRes), Hex("05000000")};
    });
    Transcript ruby;
    db->AddRuby(2, ruby);  // Never answered.
    db->AddCoin(1, done);
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (std::exchange(dropSoon, false)) peer.DropConnection();
            return losses > 0;
        },
        5));
    Step(2);
    EXPECT_THAT(done.lines, ElementsAre("5"));
    EXPECT_THAT(ruby.lines, ElementsAre("-1"));
}

// The link that the client ends itself carries no more answers either: what waited on it fails at once, and the next
// request of its kind goes out on the new link without waiting out the old one's time.
TEST_F(LinkTest, AReconnectFailsWhatWaitedOnTheOldLinkAtOnce) {
    StartClient();
    peer.When(AddCoinReq);
    db->AddCoin(1, done);
    RoundTrip();
    db->Reconnect();
    Wait(1);
    ASSERT_TRUE(db->IsReady());
    EXPECT_THAT(done.lines, ElementsAre("-1"));

    peer.When(AddCoinReq).Answer(AddCoinRes, Hex("05000000"));
    db->AddCoin(1, done);
    RoundTrip();
    EXPECT_THAT(done.lines, ElementsAre("-1", "5"));
}

// A request that waits for the greeting when the link is lost has not left: it goes out on the next link, and its
// caller hears that answer, once, and no failure before it that would have it ask again.
TEST_F(LinkTest, ARequestThatNeverLeftGoesOutOnTheNextLinkAndIsAnsweredOnce) {
    peer.greeting.reset();
    StartClient();
    CountLosses();
    db->AddCoin(1, done);
    Wait(1);
    peer.DropConnection();
    Wait(0.5f);
    EXPECT_EQ(losses, 1);
    EXPECT_THAT(done.lines, IsEmpty());

    peer.greeting = 8;
    peer.When(AddCoinReq).Answer(AddCoinRes, Hex("05000000"));
    db->Connect();
    Wait(1);
    ASSERT_TRUE(db->IsReady());
    EXPECT_EQ(peer.Payloads(AddCoinReq).size(), 1u);
    WaitForTimeout();
    EXPECT_THAT(done.lines, ElementsAre("5"));
}

// The peer cuts a link at any byte of any frame, either way, the key exchange included: a request cut so is never
// handled, and an answer arrives only as far as the cut, so that the client is left without it. The next connection is
// served as usual.
TEST_F(LinkTest, ThePeerCutsAtAnyByteOfARequestOrAnAnswer) {
    using Way = ScriptedPeer::Way;
    struct Case {
        ScriptedPeer::Cut cut;
        int64_t landsAt;
        bool isHandled;
    };
    const Case cases[] = {
        {{Way::In, 0, 5, ScriptedPeer::KeyExchange}, 5, false},  // Within the client's key reply.
        {{Way::Out, 0, 3, ScriptedPeer::KeyExchange}, 3, false},
        {{Way::In, 0, 0, AddCoinReq}, 0, false},
        {{Way::In, 0, 9, AddCoinReq}, 9, false},
        {{Way::In, 0, 500, AddCoinReq}, 11, false},  // Past its end: before its last byte.
        {{Way::Out, 0, 0, AddCoinRes}, 0, true},
        {{Way::Out, 0, 10, AddCoinRes}, 10, true},
        {{Way::Out, 1, 2, AddCoinRes}, 2, true},  // The second answer: the first arrives whole.
    };
    for (const auto& [cut, landsAt, isHandled] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(cut.way) << " " << cut.frame << " " << cut.byte);
        peer.When(AddCoinReq).Answer(AddCoinRes, Hex("05000000"));
        const bool cutsTheExchange = cut.type && cut.type->number == ScriptedPeer::KeyExchange;
        if (cutsTheExchange) peer.CutAt(cut);
        db ? db->Reconnect() : StartClient();
        Wait(1);
        done.lines.clear();
        if (!cutsTheExchange) {
            peer.CutAt(cut);
            peer.ForgetReceived();
            for (int64_t ask = 0; ask <= cut.frame; ++ask) {
                db->AddCoin(1, done);
                Wait(1);
            }
            EXPECT_EQ(peer.Payloads(AddCoinReq).size(), static_cast<size_t>(cut.frame) + (isHandled ? 1 : 0));
        }
        EXPECT_FALSE(peer.IsConnected());
        EXPECT_FALSE(db->GetClient()->IsConnected());
        // The answers that came whole, and for the request that the cut left unanswered its silence at once.
        std::vector<std::string> heard(static_cast<size_t>(cut.frame), "5");
        if (!cutsTheExchange) heard.emplace_back("-1");
        EXPECT_EQ(done.lines, heard);
        ASSERT_FALSE(peer.LandedCuts().empty());
        EXPECT_EQ(peer.LandedCuts().back().byte, landsAt);
        EXPECT_EQ(peer.LandedCuts().back().way, cut.way);
        if (cut.type) {
            EXPECT_EQ(peer.LandedCuts().back().type, cut.type->number);
        }
        WaitForTimeout();
    }
    const size_t landed = peer.LandedCuts().size();
    db->Reconnect();
    Wait(1);
    done.lines.clear();
    db->AddCoin(1, done);
    Wait(1);
    EXPECT_THAT(done.lines, ElementsAre("5"));
    EXPECT_EQ(peer.LandedCuts().size(), landed);
}

TEST_F(LinkTest, OneChunkLeavesInAStep) {
    StartClient();
    RoundTrip();
    peer.ForgetReceived();
    db->SendExceptionData(std::string(50'000 - 8, 'x'));
    RoundTrip();
    EXPECT_EQ(peer.Stream().size(), 40'960u);
    Step();
    EXPECT_EQ(peer.Stream().size(), 50'000u);
}

TEST_F(LinkTest, AStalledMainThreadIsCoveredBetweenWholeFrames) {
    StartClient();
    const std::string report(50'000, 'x');
    db->SendExceptionData(report);
    Step();
    Clock::Advance(TimeSpan::FromSeconds(6));
    ASSERT_TRUE(StallUntil([&] { return !peer.Payloads(KeepAliveReq).empty(); }));
    EXPECT_THAT(peer.Payloads(KeepAliveReq), ElementsAre(Bytes{2}));
    EXPECT_TRUE(peer.Texts(SendExcetionDataReq) == std::vector{report});
}

TEST_F(LinkTest, NoHalfFrameSurvivesAReconnectButWholeOnesDo) {
    StartClient();
    db->SendExceptionData(std::string(50'000, 'x'));
    db->AddCoin(1, done);
    peer.SendRaw(Hex("0C000000 1F000000 63"));
    Step();

    peer.When(AddCoinReq).Answer(AddCoinRes, Hex("05000000"));
    db->Reconnect();
    Wait(1);
    EXPECT_THAT(peer.Payloads(SendExcetionDataReq), IsEmpty());
    EXPECT_THAT(done.lines, ElementsAre("5"));
}

TEST_F(LinkTest, AReplacedConnectionsAnswersCountButItsGreetingDoesNot) {
    StartClient();
    db->AddCoin(1, done);
    peer.Send(ServerAsk, Hex("63000000"));
    peer.Send(AddCoinRes, Hex("05000000"));
    peer.Exchange();

    peer.greeting.reset();
    db->Reconnect();
    RoundTrip();
    EXPECT_EQ(db->GetMyInfo().NetID, -1);
    EXPECT_THAT(done.lines, ElementsAre("5"));
}

TEST_F(LinkTest, PushedFriendRequestsAreOfferedUntilTheyAreCleared) {
    StartClient();
    peer.Send(NewFriendRequestPushRes, "a");
    peer.Send(NewFriendRequestPushRes, "b");
    Wait(2);
    db->OnNewFriendRequest = done;
    Wait(2);
    db->ClearNewFriendRequestList();
    Wait(2);
    EXPECT_THAT(done.lines, ElementsAre("[a,b]", "[a,b]"));
}

TEST_F(LinkTest, NoiseOfEveryTypeAndAGarbledStreamLeaveTheClientUsable) {
    StartClient();
    db->OnDisConnect.Add(Unowned, [&] { db->Reconnect(); });
    SeededRandom random{1};
    const auto noise = [&](int size) {
        Bytes bytes(size);
        std::ranges::generate(bytes, [&] { return random.Next(3) == 0 ? random.Next(256) : 0; });
        return bytes;
    };
    for (int size = 0; size < 40; ++size) {
        for (const OperationCase& entry : OperationCases()) entry.ask(*db, done);
        for (int type = -1; type <= 250; ++type) peer.Send(type, noise(size));
        Step();
    }
    for (int round = 0; round < 200; ++round) {
        peer.SendRaw(noise(500));
        Step();
    }
    // Noise breaks the stream again and again, and each break relinks.
    Wait(20);
    db->Reconnect();
    WaitForTimeout();

    Transcript afterwards;
    peer.When(GetRubyReq).Answer(GetRubyRes, Hex("05000000"));
    db->GetRuby(afterwards);
    RoundTrip();
    EXPECT_THAT(afterwards.lines, ElementsAre("5"));
}

// A read of the link takes at most 40,960 bytes.
TEST_F(LinkTest, APageOfBulletinsLongerThanAReadArrives) {
    StartClient();
    Announcement page{"", {}, 9};
    const auto payload = [&] { return ByteWriter{}.Int32(1).Append(page.Serialize()).Data(); };
    page.Content.assign(70'028 - VyqMessagePack::MessagePack::HeaderSize - payload().size(), 'b');
    ASSERT_EQ(VyqMessagePack::MessagePack::Serialize2(19, payload()).size(), 70'028u);
    peer.When(ReadAnnouncementReq).Answer(ReadAnnouncementRes, payload());
    std::vector<Announcement> pages;
    db->ReadAnn({Unowned, [&](std::vector<Announcement> answer) { pages = std::move(answer); }});
    Step(4);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Content, page.Content);
    EXPECT_EQ(pages[0].PicID, 9);
}

// What follows a length that no frame can have, or a frame whose rest never comes, cannot be read: the link ends as at
// a cut, long before the silence would end it, and the next one reads as usual.
TEST_F(LinkTest, AStreamThatCannotBeCutIntoFramesEndsTheLinkAtOnce) {
    struct Case {
        const char* name;
        Bytes bytes;
        float within;
    };
    StartClient();
    const Case cases[] = {
        {"four zero bytes", Hex("00000000"), 0.1f},
        {"a length shorter than a header", Hex("05000000 01"), 0.1f},
        {"a length beyond the largest frame", Hex("01001000 05000000"), 0.1f},
        {"70,000 bytes announced and 11 sent", Hex("70110100 05000000 010203"), 5.1f},
    };
    CountLosses();
    db->OnDisConnect.Add(Unowned, [&] { db->Reconnect(); });
    const auto warnings = std::make_shared<int>(0);
    Log::OnLine().Add(Unowned, [warnings](LogLevel level, std::string_view line) {
        *warnings += level == LogLevel::Warning && Contains(line, "the backend's stream is broken") ? 1 : 0;
    });
    peer.When(GetRubyReq).Answer(GetRubyRes, Hex("05000000"));
    for (const Case& test : cases) {
        const int before = losses;
        peer.SendRaw(test.bytes);
        peer.Send(KeepAliveRes, Bytes{1});
        Wait(test.within);
        EXPECT_EQ(losses, before + 1) << test.name;
        Wait(1);
        EXPECT_TRUE(db->IsReady()) << test.name;
        Transcript afterwards;
        db->GetRuby(afterwards);
        RoundTrip();
        EXPECT_THAT(afterwards.lines, ElementsAre("5")) << test.name;
        EXPECT_EQ(losses, before + 1) << test.name;
    }
    EXPECT_EQ(*warnings, std::ssize(cases));
}

TEST_F(LinkTest, DestroyingTheClientEndsItsRequestsWithoutACall) {
    StartClient();
    peer.reads = false;
    db->AddCoin(1, done);
    Destroy(db->object);
    WaitForTimeout();
    EXPECT_THAT(done.lines, IsEmpty());
}

TEST_F(LinkTest, AnInvitationTravelsOnAConnectionOfItsOwnAndArrivesAsAPush) {
    StartClient();
    const std::string text = "RoomClass=1\nFID=2\nPName=hen\nRID=3\nIP=10.0.0.1\n";
    ScriptedPeer friendsServer;
    friendsServer.When(InviteFriToCustomRoomReq)
        .Answer(CustomerRoomOwnerRes, Bytes{})
        .Answer(CustomerRoomOwnerRes, Bytes{3});
    db->ServerPort = friendsServer.Port();
    const auto courier = SceneObject::Create()->Add<TmpDBConnection>();
    friendsServer.KeepPaceWith([&] { return courier->GetClient(); });
    courier->OnInvited = done;

    courier->Connct({}, "-1");
    courier->Connct({.PName = "two\nlines"}, ScriptedPeer::Address);
    courier->Connct({.RoomClass = 1, .FID = 2, .PName = "hen", .RID = 3, .IP = "10.0.0.1"}, ScriptedPeer::Address);
    Wait(1);
    EXPECT_EQ(friendsServer.ConnectionCount(), 1);
    EXPECT_EQ(friendsServer.Stream(), Hex("36000000 5C000000") + Utf8(text));

    db->ReceivedInvitedInfo = done;
    peer.Send(InviteFriToCustomRoomRes, "RoomClass=256\n");
    peer.Send(InviteFriToCustomRoomRes, text);
    RoundTrip();
    EXPECT_THAT(done.lines, ElementsAre("255", "3", "{1,2,hen,3,10.0.0.1}"));
}

// An invitation that cannot be handed in says so, apart from the answers: one to an address that is no literal one, one
// that cannot be written, one that the server takes but ends the connection before answering, and one whose server
// refuses the connection. One whose answer came just before its server closed the connection is answered.
TEST_F(LinkTest, AnInvitationThatCannotBeHandedInSaysSo) {
    StartClient();
    auto friendsServer = std::make_unique<ScriptedPeer>();
    db->ServerPort = friendsServer->Port();
    const auto courier = SceneObject::Create()->Add<TmpDBConnection>();
    friendsServer->KeepPaceWith([&] { return courier->GetClient(); });
    Transcript notSent;
    courier->OnInvited = done;
    courier->OnNotSent = notSent;
    const CustomRoomInvitedInfo invitation{.RoomClass = 0, .FID = 2, .PName = "hen", .RID = 3, .IP = "10.0.0.1"};

    courier->Connct(invitation, "friends.example");
    courier->Connct({.PName = "two\nlines"}, ScriptedPeer::Address);
    EXPECT_EQ(notSent.lines.size(), 2u);

    friendsServer->When(InviteFriToCustomRoomReq);
    courier->Connct(invitation, ScriptedPeer::Address);
    Wait(0.5f);
    ASSERT_EQ(friendsServer->Payloads(InviteFriToCustomRoomReq).size(), 1u);
    EXPECT_EQ(notSent.lines.size(), 2u) << "taken, and not answered yet";
    friendsServer->DropConnection();
    Wait(0.5f);
    EXPECT_EQ(notSent.lines.size(), 3u);

    friendsServer->When(InviteFriToCustomRoomReq).Answer(CustomerRoomOwnerRes, Bytes{1});
    courier->Connct(invitation, ScriptedPeer::Address);
    Wait(0.5f);
    friendsServer->DropConnection();
    Wait(0.5f);
    EXPECT_THAT(done.lines, ElementsAre("1"));
    EXPECT_EQ(notSent.lines.size(), 3u);

    friendsServer->ShutDown();
    courier->Connct(invitation, ScriptedPeer::Address);
    Wait(1);
    EXPECT_EQ(notSent.lines.size(), 4u);
    EXPECT_THAT(done.lines, ElementsAre("1"));
}

// A stream from the friend's server that cannot be cut into frames ends the invitation's connection at once. Before
// the invitation has gone out a new connection takes its place and carries it; after that the connection just ends,
// so that the friend is not invited twice.
TEST_F(LinkTest, AnInvitationsBrokenStreamEndsItsConnection) {
    StartClient();
    ScriptedPeer friendsServer;
    friendsServer.When(InviteFriToCustomRoomReq).Answer(CustomerRoomOwnerRes, Bytes{3});
    db->ServerPort = friendsServer.Port();
    const auto courier = SceneObject::Create()->Add<TmpDBConnection>();
    friendsServer.KeepPaceWith([&] { return courier->GetClient(); });
    courier->OnInvited = done;
    const CustomRoomInvitedInfo invitation{.RoomClass = 1, .FID = 2, .PName = "hen", .RID = 3, .IP = "10.0.0.1"};

    friendsServer.greeting.reset();
    courier->Connct(invitation, ScriptedPeer::Address);
    Wait(0.5f);
    friendsServer.greeting = 7;
    friendsServer.SendRaw(Hex("00000000"));
    friendsServer.Send(ServerAsk, Hex("07000000"));
    Wait(1);
    EXPECT_EQ(friendsServer.ConnectionCount(), 2);
    EXPECT_EQ(friendsServer.Payloads(InviteFriToCustomRoomReq).size(), 1u);
    EXPECT_THAT(done.lines, ElementsAre("3"));

    struct Case {
        const char* name;
        Bytes answer;
        float within;
    };
    const Case cases[] = {
        {"a length beyond the largest frame", Hex("01001000 6F000000"), 0.2f},
        {"a length shorter than a header", Hex("05000000 03"), 0.2f},
        {"70,000 bytes announced and 11 sent", Hex("70110100 6F000000 010203"), 5.2f},
    };
    for (const Case& test : cases) {
        friendsServer.When(InviteFriToCustomRoomReq);
        friendsServer.ForgetReceived();
        const int connections = friendsServer.ConnectionCount();
        courier->Connct(invitation, ScriptedPeer::Address);
        Wait(0.5f);
        ASSERT_EQ(friendsServer.Payloads(InviteFriToCustomRoomReq).size(), 1u) << test.name;
        ASSERT_TRUE(friendsServer.IsConnected()) << test.name;
        friendsServer.SendRaw(test.answer);
        Wait(test.within);
        EXPECT_FALSE(friendsServer.IsConnected()) << test.name;
        Wait(1);
        EXPECT_EQ(friendsServer.ConnectionCount(), connections + 1) << test.name;
        EXPECT_EQ(friendsServer.Payloads(InviteFriToCustomRoomReq).size(), 1u) << test.name;
    }
    EXPECT_THAT(done.lines, ElementsAre("3"));
}

}  // namespace
