/*
 * Plays the custom room screens, and the ranked room of the season screen, against a match server
 * on loopback with a TCP and a UDP side. The tests tap through the lobby, let scripted friends
 * enter, and check both what the screens say and which bytes the client sent. Two clocks are in
 * play: Drive and Step move the game's time, while socket threads need real time, for which
 * RealWaitUntil steps and sleeps. Failures are staged by swallowing a frame, silencing the server
 * or cutting the link, and the waits around them bracket the client's time-outs from both sides.
 */
#include <chrono>
#include <thread>

#include "backend/DBClient.h"
#include "backend/DBMsgType.h"
#include "data/config/InGameConfig.h"
#include "data/text/DataLang.h"
#include "data/text/TextKeys.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/rooms/CustomRoom.h"
#include "net/match/rooms/RoomChat.h"
#include "net/match/udp/CustomRoomMsgClient.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/social/MadeUpPlayers.h"
#include "support/InvitationPeer.h"
#include "support/LayoutCheck.h"
#include "support/MatchPeer.h"
#include "support/RoomUdpPeer.h"
#include "support/ScriptedPeer.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/WalkLanguages.h"
#include "ui/lobby/season/MatchPanel.h"
#include "ui/lobby/season/Panel_Season.h"
#include "ui/lobby/season/SeasonWidgets.h"
#include "ui/rooms/Panel_GameMode.h"
#include "ui/rooms/RankedRoomLink.h"
#include "ui/rooms/RoomsTest.h"
#include "ui/rooms/custom/Panel_CustomRoom.h"
#include "ui/rooms/custom/Panel_RoomList.h"

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// Numbers of the frames exchanged with the match server. Some tests write others out: 108 asks for
// a new room and 140 answers it, 118 asks to join, 133 asks for a change of side, 132 puts a
// member out, and 141 closes the room.
constexpr int32_t NewPlayerEnterCustomRoom = 126, KickPlayerReq = 131, CusRoomConfirmRes = 136, CusRoomBeginReq = 137,
                  CusMatchingReq = 147, CusMatchingRes = 148, CusMatchingPlayerMatchRes = 150, TransferSMSReq = 184,
                  TransferSMSRes = 185, MakeRoomPublicReq = 238;

// A friend in the room whom no client stands for: the test speaks for it to the match server, and it has a room
// channel of its own over loopback.
struct Friend {
    int32_t id = 0;
    std::string name;
    // 1 is the chickens' side and 0 the hunter's.
    uint8_t side = 1;
    CustomRoomMsgClient udp;

    // Takes the waiting events off the channel, so a line is returned once and events of other
    // kinds are lost. A caller that polls has to collect the results itself, as ChatWithBoAndCy
    // does.
    std::vector<std::string> Heard() {
        std::vector<std::string> lines;
        for (const RoomChannelEvent& event : udp.TakeEvents()) {
            if (event.kind == RoomChannelEvent::Kind::Chat) lines.push_back(event.chat.Msg);
        }
        return lines;
    }
};

// The lobby of a player who may play in rooms, with a match client, the match server's TCP and UDP sides on
// loopback, and friends who come into the player's room.
// Online to the match server alone, with the made-up friends of a developer's build on the guest lists.
class CustomRoomTest : public LobbyTest {
protected:
    // The made-up friends are switched on before a test enters the lobby. The guest lists have
    // nobody to show otherwise.
    CustomRoomTest() { PlayerData::ListMadeUpPlayers(true); }

    // Sets the language and the player's level before the lobby is entered, ties the two server
    // sides together, and only then creates the network client. Tests that need a server call it
    // first.
    void GoOnline(DataLang::LangType language = DataLang::LangType::english) {
        DataLang::SetLanguage(language);
        PlayerData::PD_UserSumLevel::Instance()->AddExp(2000, {});
        EnterAsRegular();
        peer.roomUdp = &udp;
        RoomChat::SetServerUdpPort(udp.Port());
        // The callback reads net each time it is asked, so it may be handed over before the client
        // exists. Until then it yields a null pointer.
        peer.KeepPaceWith(
            [this] { return std::vector<const DrelkClientLib::DrelkClient*>{net ? net->GetClient() : nullptr}; });
        const Ref<SceneObject> host = SceneObject::Create("NetControl");
        net = host->Add<FNetworkCtrl>();
        // Address and port are filled in before the steps below give the new component its first
        // frames.
        net->serverIp = MatchPeer::Address;
        net->serverPort = peer.Port();
        Step(2);
    }

    // The player's place among the match server's clients.
    size_t Me() {
        for (size_t index = 0; index < peer.Clients().size(); ++index) {
            if (peer.ClientAt(index).netId == net->myself.NetId) return index;
        }
        // Falls back to the first client if none has the player's id, so a caller can't tell that
        // case from a real match at index 0.
        return 0;
    }
    int32_t MyId() const { return net->myself.NetId; }

    // These accessors look the object up on each call and may give null: a screen that was not
    // made yet, or no room at all. That is why the tests check the room or screen before they use
    // it.
    Ref<Panel_CustomRoom> RoomScreen() { return Screens::Find<Panel_CustomRoom>(); }
    Ref<Panel_RoomList> RoomList() { return Screens::Find<Panel_RoomList>(); }
    CustomRoom::Room Room() { return CustomRoom::Current(); }

    // Goes by way of the mode chooser, as a player would. The last second of waiting gives the
    // list time to arrive.
    void OpenRoomList() {
        Lobby()->PanelGameMode->PanelOpen(true, true);
        Drive("wait 0.3\ntap Btn_Room\nwait 1");
    }

    // Lets a friend enter the room the player is in, so a room must exist. Without a channel the
    // friend has no socket, which suits tests that need nothing but a name in the list. The
    // returned reference stays good for the whole test.
    Friend& Arrive(int32_t id, std::string name, uint8_t side = 1, bool withChannel = true) {
        // Friends are held by pointer, so a growing vector doesn't move those already handed out.
        Friend& one = *friends.emplace_back(std::make_unique<Friend>());
        one.id = id;
        one.name = std::move(name);
        one.side = side;
        if (withChannel) {
            EXPECT_TRUE(one.udp.InitSocket(id, RoomUdpPeer::Address, udp.Port()));
            EXPECT_TRUE(one.udp.Start());
        }
        MatchPeer::PeerRoom* room = peer.FindRoom(Room()->roomID);
        // The server's own record of the room is changed along with the message to the client.
        // Otherwise a later answer built from that record would lack the newcomer.
        room->scripted.push_back({id, side, 0, one.name, 2});
        ByteWriter entry;
        // The name is preceded by its length in bytes. For Bo the entry takes 4 + 1 + 2 + 4 + 2 +
        // 4 = 17 bytes.
        entry.Int32(id).UInt8(side).Int16(0).Int32(static_cast<int32_t>(one.name.size())).Text(one.name).Int32(2);
        peer.Send(Me(), NewPlayerEnterCustomRoom, entry.Data());
        Step(3);
        return one;
    }

    // Marks the friend ready in the server's record and tells the client, for the same reason as
    // in Arrive.
    void Ready(const Friend& one) {
        peer.FindRoom(Room()->roomID)->scriptedReady[one.id] = true;
        peer.Send(Me(), CusRoomConfirmRes, ByteWriter{}.UInt8(1).Int32(one.id).Data());
        Step(2);
    }

    // Steps while the clock of the channel's threads goes on.
    bool RealWaitUntil(const std::function<bool()>& condition, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (condition()) return true;
            // Each round moves the game by a step and then sleeps 15 milliseconds, so the threads
            // behind the sockets get time to deliver. Drive alone would move the game's clock
            // without giving them that time.
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        // One last look, in case the condition came true during the final sleep. With a condition
        // that is never true, the whole method serves as a plain wait.
        return condition();
    }

    std::string Tip() {
        // A hidden hint counts as no hint, whatever text its object still holds.
        return RoomScreen()->txt_readyTip->object->ActiveSelf() ? RoomScreen()->txt_readyTip->ShownText() : "";
    }

    // Makes a room from the list and puts it on the public list.
    void MakeAPublicRoom() {
        OpenRoomList();
        // A failed assertion leaves this helper but not the test that called it. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(RoomList() && RoomList()->IsOpen());
        EXPECT_TRUE(Shows("Show/Back/List/Empty"));
        EXPECT_TRUE(LayoutIsSound(RoomList()->object, "rooms-list-empty"));

        Drive("tap Btn_Create\nwait 0.5");
        ASSERT_TRUE(Room() && RoomScreen() && RoomScreen()->IsOpen());
        EXPECT_FALSE(RoomList()->IsOpen());
        EXPECT_TRUE(Room()->myData->IsLaird());
        EXPECT_EQ(RoomScreen()->txt_roomName->ShownText(), "Clucky's Room · No. 500");
        EXPECT_EQ(RoomScreen()->txt_begin->ShownText(), "Find Players");

        // The room goes on the public list; the switch rests for a moment after a press, but the server's answer
        // lets the host take it back at once.
        Drive("tap Btn_Public");
        EXPECT_FALSE(RoomScreen()->btn_public->interactable || RoomScreen()->btn_private->interactable);
        Drive("wait 0.3");
        // The single byte 01 asks for a public room. ElementsAre also makes sure that one press
        // sent one request.
        EXPECT_THAT(peer.ClientAt(Me()).Payloads(MakeRoomPublicReq), ElementsAre(Hex("01")));
        EXPECT_TRUE(Room()->IsPublic());
        EXPECT_FALSE(RoomScreen()->btn_public->interactable);
        EXPECT_TRUE(RoomScreen()->btn_private->interactable) << "the answer has come";
        Drive("wait 3");
        EXPECT_TRUE(RoomScreen()->btn_public->interactable && RoomScreen()->btn_private->interactable);
        EXPECT_TRUE(RoomScreen()->btn_public->IsOn() && !RoomScreen()->btn_private->IsOn());
    }

    // Chat goes straight to Bo, through the relay to Cy (2002), and comes back both ways.
    void ChatWithBoAndCy(Friend& bo) {
        // Both directions must be known first: the server has seen the player's end point, and the
        // room has learned Bo's. The lines below dereference the former.
        ASSERT_TRUE(RealWaitUntil([&] { return udp.EndPointOf(MyId()) && Room()->Find(2001)->RemoteEndPoint; }, 5));
        bo.udp.LearnEndPoint(MyId(), *udp.EndPointOf(MyId()));
        RoomScreen()->chatInput->SetText("hello coop");
        Drive("tap Btn_Send");
        // Collected over all polls, because Heard empties the channel each time.
        std::vector<std::string> boHeard;
        ASSERT_TRUE(RealWaitUntil(
            [&] {
                std::ranges::move(bo.Heard(), std::back_inserter(boHeard));
                return !boHeard.empty();
            },
            5));
        EXPECT_THAT(boHeard, ElementsAre("hello coop"));
        // Cy can't be reached directly, so the client has to give up on that path before it turns
        // to the relay. The time allowed is therefore longer than for Bo.
        ASSERT_TRUE(RealWaitUntil([&] { return !peer.ClientAt(Me()).Payloads(TransferSMSReq).empty(); }, 8));
        // The relayed payload starts with a four-byte number, and the chat data follows it. The
        // answer built below with 77 in front has the same shape.
        const Bytes relayed = peer.ClientAt(Me()).Payloads(TransferSMSReq).front();
        EXPECT_EQ(UdpMessage::ParseChat(ByteView{relayed}.subspan(4)).receiver, 2002);
        // Counts what did not get through directly: one line for Cy, none for Bo.
        EXPECT_EQ(Room()->Find(2002)->NotThrough, 1);
        EXPECT_EQ(Room()->Find(2001)->NotThrough, 0);

        bo.udp.SendToEndPoint(UDPMsgType::SendMsgReq, UdpMessage::ChatData(2001, MyId(), "hi from Bo"),
                              *udp.EndPointOf(MyId()));
        const Bytes fromCy = ByteWriter{}.Int32(77).Append(UdpMessage::ChatData(2002, MyId(), "relayed hi")).Data();
        peer.Send(Me(), TransferSMSRes, fromCy);
        peer.Send(Me(), TransferSMSRes, fromCy);  // The same line twice shows once.
        // A fourth socket that claims to be Bo is not believed.
        UdpSocket forger;
        forger.Open();
        forger.SendTo(*udp.EndPointOf(MyId()), UdpMessage::Serialize(UDPMsgType::SendMsgReq, 4242,
                                                                     UdpMessage::ChatData(2001, MyId(), "forged")));
        ASSERT_TRUE(RealWaitUntil([&] { return RoomScreen()->ChatShown().size() >= 3; }, 5));
        // Three lines are there already. The extra half second gives the repeated line and the
        // forged one the chance to appear wrongly before the list is compared.
        RealWaitUntil([] { return false; }, 0.5);
        // The lines come over different paths, so their order isn't fixed.
        EXPECT_THAT(RoomScreen()->ChatShown(),
                    UnorderedElementsAre("Clucky: hello coop", "Bo: hi from Bo", "Cy: relayed hi"));
    }

    // Declared before the match peer, which keeps a pointer to it, and so destroyed after it.
    RoomUdpPeer udp;
    MatchPeer peer;
    Ref<FNetworkCtrl> net;
    std::vector<std::unique_ptr<Friend>> friends;
};

// The card is locked before it is pressed, though the level has opened rooms, and a press leaves the chooser open.
TEST_F(CustomRoomTest, WithoutAServerTheRoomCardSaysSoAndOpensNothing) {
    // Enough experience to open rooms, so that the lock seen below can only come from the missing
    // server.
    PlayerData::PD_UserSumLevel::Instance()->AddExp(2000, {});
    for (const DataLang::LangType language : WalkLanguages) {
        SCOPED_TRACE(LanguageCode(language));
        DataLang::SetLanguage(language);
        EnterAsRegular();
        Drive("tap Btn_PlayGame\nwait-for Mode/Btn_Room 2\nwait 0.5");
        EXPECT_TRUE(Shows("Btn_Room/Lock"));
        EXPECT_EQ(Scene::Find("Btn_Room/Lock/Text")->Require<Text>()->ShownText(), Tr(Txt::string_room_offline));
        EXPECT_FALSE(Scene::Find("Btn_Room")->Require<Button>()->interactable);
        EXPECT_TRUE(LayoutIsSound({}, Format("modes-offline-{0}", LanguageCode(language))));
        Drive("tap Btn_Room\nwait 0.3");
        EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_room_needserver)));
        EXPECT_TRUE(Lobby()->PanelGameMode->IsOpen());
        // The list screen may not have been made at all, which counts as not open.
        EXPECT_FALSE(RoomList() && RoomList()->IsOpen());
        EXPECT_FALSE(Panel_Delay::Instance()->IsOpen()) << "nothing waits";
        // Lets the message fade and closes the chooser, so that the next language starts from the
        // plain lobby.
        Drive("wait 2.5\nkey Escape\nwait 0.5");
    }
}

// Follows one room from its creation to a found match: friends arrive, one is put out, chat goes
// over both paths, and sides and readiness decide whether the host may start. The steps build on
// each other, so the helpers' fatal failures end the test at once.
TEST_F(CustomRoomTest, APlayerMakesARoomFriendsComeInTalkTakeSidesAndTheRoomFindsAMatch) {
    GoOnline();
    ASSERT_NO_FATAL_FAILURE(MakeAPublicRoom());

    Friend& bo = Arrive(2001, "Bo");
    // The end point is set before Cy arrives, since an arrival makes the client ask for end
    // points. The written return type keeps the result a reference to the stored friend.
    Friend& cy = [&]() -> Friend& {
        // Cy's end point leads nowhere, so that only the relay reaches it.
        udp.ReportAs(2002, {UdpEndPoint::Loopback, 9});
        return Arrive(2002, "Cy", 1, false);
    }();
    Arrive(2003, "<b>Dan</b>");
    // The player, Bo, Cy and Dan.
    ASSERT_EQ(Room()->AllPlayers().size(), 4u);
    EXPECT_TRUE(SaysAnywhere("<b>Dan</b>")) << "a name is shown as it is";
    EXPECT_TRUE(RealWaitUntil([&] { return udp.Received(3) > 0; }, 3)) << "newcomers make us ask for end points";

    // The host puts Dan out.
    RoomScreen()->Btn_Kick(Room()->Find(2003));
    Drive("wait 0.3\ntap SumbitBtn\nwait 0.3");
    // 2003 is 0x07D3, sent with the lowest byte first: D3 07 00 00.
    EXPECT_THAT(peer.ClientAt(Me()).Payloads(KickPlayerReq), ElementsAre(Hex("D3 07 00 00")));
    EXPECT_FALSE(Room()->Find(2003));

    ASSERT_NO_FATAL_FAILURE(ChatWithBoAndCy(bo));

    // Sides and readiness decide what the host may do.
    EXPECT_EQ(Tip(), "Everybody must be ready first.");
    Ready(bo);
    Ready(cy);
    // The host still stands on the hunter's side with two chickens, and that is neither a full
    // game nor a team that may search.
    EXPECT_EQ(Tip(), "A hunter needs four chickens, or none to find players.");
    EXPECT_FALSE(RoomScreen()->btn_begin->interactable);
    EXPECT_TRUE(LayoutIsSound(RoomScreen()->object, "rooms-room-too-few"));
    // Changing over makes three chickens and no hunter, so the hint goes and the search is
    // allowed.
    Drive("tap Btn_ToCK\nwait 0.3");
    EXPECT_EQ(Room()->myData->TeamFlag(), CustomRoom::ChickenSide);
    EXPECT_EQ(Tip(), "");
    EXPECT_TRUE(RoomScreen()->btn_begin->interactable);
    EXPECT_EQ(RoomScreen()->txt_begin->ShownText(), "Find Players");

    // Three members search with 15 bytes; the back key does not leave during the search.
    Drive("tap Btn_Begin\nwait 0.3");
    ASSERT_EQ(peer.ClientAt(Me()).Payloads(CusMatchingReq).size(), 1u);
    EXPECT_EQ(peer.ClientAt(Me()).Payloads(CusMatchingReq)[0].size(), 15u);
    EXPECT_TRUE(Shows("Show/MatchWindow"));
    EXPECT_EQ(RoomScreen()->NetState(), 1);
    EXPECT_TRUE(LayoutIsSound(RoomScreen()->object, "rooms-room-searching"));
    Drive("key Escape\nwait 0.3");
    EXPECT_TRUE(RoomScreen()->IsOpen());
    EXPECT_TRUE(Room());

    // The search finds two more players, and the match is made.
    ByteWriter lineUp;
    // The room's number and the count of players come first. Each entry is then laid out as in
    // Arrive, but without the number at its end.
    lineUp.Int32(500).Int32(5);
    // The first tuple spells out std::string, which fixes the element type for the rows below it.
    for (const auto& [id, side, name] : {std::tuple{MyId(), 1, std::string{"Clucky"}},
                                         {2001, 1, "Bo"},
                                         {2002, 1, "Cy"},
                                         {3001, 1, "Eve"},
                                         {3002, 0, "Fox"}}) {
        lineUp.Int32(id).UInt8(static_cast<uint8_t>(side)).Int16(0).Int32(static_cast<int32_t>(name.size())).Text(name);
    }
    peer.Send(Me(), CusMatchingPlayerMatchRes, lineUp.Data());
    Step(3);
    EXPECT_EQ(net->matchingState, FNetworkCtrl::Selecting);
    EXPECT_EQ(net->matchingPlayer.size(), 5u);
}

// A start that the match server never answers, on a room link that stays up, is given up with a word; the room stays
// as it was, and Start pressed again begins the game once the server answers.
class RoomFailuresInEachLanguage : public CustomRoomTest, public testing::WithParamInterface<DataLang::LangType> {
protected:
    // Adds the language to a picture's name, so that the runs for different languages don't share
    // one.
    std::string Shot(std::string_view name) const { return Format("{0}-{1}", name, LanguageCode(GetParam())); }
};

TEST_P(RoomFailuresInEachLanguage, AStartThatGetsNoAnswerSaysSoAndMayBeTriedAgain) {
    GoOnline(GetParam());
    OpenRoomList();
    Drive("tap Btn_Create\nwait 0.5");
    ASSERT_TRUE(Room());
    for (const auto& [id, name] : {std::pair{2001, "Bo"}, {2002, "Cy"}, {2003, "Dan"}, {2004, "Eve"}}) {
        // No channels are opened, as this test sends no chat.
        Ready(Arrive(id, name, 1, false));
    }
    ASSERT_EQ(Room()->AllPlayers().size(), 5u);
    ASSERT_TRUE(RoomScreen()->btn_begin->interactable);
    // Four chickens and the hunter fill the room, so the button offers to begin the game instead
    // of finding players.
    EXPECT_EQ(RoomScreen()->txt_begin->ShownText(), Tr(Txt::string_beginGame));
    int held = 0;
    // Returning true takes the frame away from the server, which then gives no answer. Other
    // frames pass with false, so the link itself stays healthy and only the start goes unanswered.
    peer.intercept = [&held](size_t, const MatchPeer::Frame& frame) {
        if (frame.type != CusRoomBeginReq) return false;
        ++held;
        return true;
    };
    const std::string unanswered = Tr(Txt::string_room_begin_unanswered);
    // Still silent after 9.5 seconds and told one second later, so the client gives up at about
    // ten seconds.
    Drive("tap Btn_Begin\nwait 9.5");
    EXPECT_EQ(held, 1);
    EXPECT_FALSE(SaysAnywhere(unanswered));
    Drive("wait 1");
    EXPECT_TRUE(SaysAnywhere(unanswered));
    EXPECT_TRUE(Room() && RoomScreen()->IsOpen());
    EXPECT_EQ(net->customState, 0);
    EXPECT_TRUE(RoomScreen()->btn_begin->interactable);
    EXPECT_TRUE(LayoutIsSound({}, Shot("rooms-start-unanswered")));

    // Told once; then the server answers the next press.
    Drive("wait 12");
    // The twelve seconds cover another whole time-out, so a second report would have shown up by
    // now.
    EXPECT_FALSE(SaysAnywhere(unanswered));
    peer.intercept = nullptr;
    // The same button must work again without leaving the room.
    Drive("tap Btn_Begin\nwait 0.5");
    EXPECT_FALSE(RoomScreen()->IsOpen());
    EXPECT_EQ(net->customState, 2);
    EXPECT_EQ(net->matchingPlayer.size(), 5u);
}

// An invitation that cannot go says so and leaves the friend's row offering it again, whether the player has no
// backend to send it through, the friend's server refuses the connection, or the connection ends before its answer.
TEST_P(RoomFailuresInEachLanguage, AnInvitationThatCannotGoSaysSoAndMayBeSentAgain) {
    GoOnline(GetParam());
    OpenRoomList();
    Drive("tap Btn_Create\nwait 0.5");
    ASSERT_TRUE(Room());
    Drive("tap Btn_Guests\nwait 0.5");
    ASSERT_TRUE(Shows("Show/Guests"));
    const Ref<RoomGuestRow> row = Scene::Find("Guest1")->Require<RoomGuestRow>();
    ASSERT_EQ(row->txt_online->ShownText(), Tr(Txt::string_online));
    const std::string name = row->txt_name->ShownText();
    const std::string failed = Format(Tr(Txt::string_room_invite_failed), name);

    // Runs one failing attempt and checks that the row offers the invitation before and after it,
    // without the mark of one that was sent. It can be used repeatedly because it waits for its
    // own message to vanish.
    const auto invite = [&](const char* how, bool shot = false) {
        SCOPED_TRACE(how);
        EXPECT_TRUE(row->btn_invite->object->ActiveInHierarchy());
        Drive("tap Guest1/Btn_Invite");
        EXPECT_TRUE(RealWaitUntil([&] { return SaysAnywhere(failed); }, 5));
        EXPECT_TRUE(row->btn_invite->object->ActiveInHierarchy());
        EXPECT_FALSE(row->invited->ActiveInHierarchy());
        if (shot) {
            EXPECT_TRUE(LayoutIsSound({}, Shot("rooms-invite-failed")));
        }
        // Without this wait the next attempt could be satisfied by the message left over from the
        // one before.
        Drive("wait 3");
        EXPECT_FALSE(SaysAnywhere(failed));
    };
    // No database client exists in the scene yet, so there is nothing to send through.
    invite("no backend", true);

    // The player's own backend, on another address; the friend's is reached at the friend's address on its port.
    ScriptedPeer myBackend{0, "127.0.0.2"};
    // The player's own backend answers keep-alives, so that in the cases below it's the friend's
    // side alone that fails.
    myBackend.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
    const Ref<SceneObject> mine = SceneObject::Create("DBServer");
    mine->tag = DBClient::Tag;
    const Ref<DBClient> db = mine->Add<DBClient>();
    db->SwitchDomain = false;
    db->ServerIp = "127.0.0.2";
    db->ServerPort = myBackend.Port();
    // The friend's server shares the port of the player's own but has another loopback address. It
    // is opened and shut again at once, so nothing listens there and the connection is refused.
    auto friendsServer = std::make_unique<ScriptedPeer>(myBackend.Port(), ScriptedPeer::Address);
    friendsServer->ShutDown();
    invite("refused");

    friendsServer = std::make_unique<ScriptedPeer>(myBackend.Port(), ScriptedPeer::Address);
    // Expected but given no answer: the request is recorded and the client is left waiting.
    friendsServer->When(DBMsgType::InviteFriToCustomRoomReq);
    Drive("tap Guest1/Btn_Invite");
    ASSERT_TRUE(
        RealWaitUntil([&] { return !friendsServer->Payloads(DBMsgType::InviteFriToCustomRoomReq).empty(); }, 5));
    EXPECT_TRUE(row->invited->ActiveInHierarchy()) << "handed in, not answered yet";
    // The request has arrived but is unanswered, so the client can't know its fate and must report
    // a failure.
    friendsServer->DropConnection();
    EXPECT_TRUE(RealWaitUntil([&] { return SaysAnywhere(failed); }, 5));
    EXPECT_TRUE(row->btn_invite->object->ActiveInHierarchy());

    // An answer is the friend's server's word: the row keeps its mark.
    friendsServer->When(DBMsgType::InviteFriToCustomRoomReq).Answer(DBMsgType::CustomerRoomOwnerRes, Bytes{1});
    Drive("wait 3\ntap Guest1/Btn_Invite");
    // Two, because the request from before the dropped connection is still counted.
    EXPECT_TRUE(
        RealWaitUntil([&] { return friendsServer->Payloads(DBMsgType::InviteFriToCustomRoomReq).size() == 2; }, 5));
    // Gives a late failure message time to appear before the checks that there is none.
    RealWaitUntil([] { return false; }, 0.5);
    EXPECT_TRUE(row->invited->ActiveInHierarchy());
    EXPECT_FALSE(SaysAnywhere(failed));
    // The client is removed while the scripted servers still stand, and the steps let the removal
    // take effect.
    Destroy(mine);
    Step(2);
}

// Runs both failure tests once for each language.
INSTANTIATE_TEST_SUITE_P(Languages, RoomFailuresInEachLanguage, testing::ValuesIn(AllLanguages));

TEST_F(CustomRoomTest, ACreationThatGetsNoAnswerEndsInTheDisconnectedDialog) {
    GoOnline();
    OpenRoomList();
    peer.intercept = [](size_t, const MatchPeer::Frame& frame) { return frame.type == 108; };  // Silence.
    // No dialog at 14.5 seconds and one a second later, so the wait for a new room ends at about
    // fifteen seconds.
    Drive("tap Btn_Create\nwait 14.5");
    EXPECT_FALSE(SaysAnywhere("The match server cannot be reached."));
    Drive("wait 1");
    EXPECT_TRUE(SaysAnywhere("The match server cannot be reached."));
    EXPECT_FALSE(Shows("CancelBtn")) << "the only way on is back to the lobby";
    Drive("tap SumbitBtn");
    // Waits for a lobby that is really shown, since the object may be missing or hidden while the
    // scene changes.
    EXPECT_TRUE(WaitUntil([] { return Lobby() && Lobby()->object->ActiveInHierarchy(); }, 10));
}

TEST_F(CustomRoomTest, ARefusedCreationSaysSoAndDisarmsTheDisconnectedDialog) {
    GoOnline();
    OpenRoomList();
    peer.intercept = [this](size_t client, const MatchPeer::Frame& frame) {
        if (frame.type != 108) return false;
        // The refusal is sent from inside the hook. Returning true then keeps the server from
        // handling the request a second time and making the room after all.
        peer.Send(client, 140, Hex("00"));  // Refused.
        return true;
    };
    Drive("tap Btn_Create\nwait 1");
    EXPECT_TRUE(SaysAnywhere("The room could not be entered."));
    // Together with the second before, this is well past the fifteen seconds at which an
    // unanswered creation would bring up the dialog.
    Drive("wait 17");
    EXPECT_FALSE(SaysAnywhere("The match server cannot be reached."));
    EXPECT_FALSE(Room());
    EXPECT_TRUE(RoomList()->IsOpen());
}

// Opens the season screen for a player on the chickens' side, and follows its team of two as a
// friend joins and leaves again. The room has to come into being with the screen, as no tap
// creates it.
TEST_F(CustomRoomTest, AChickenTeamsRankedRoomListsItsMembersAndItsFreePlace) {
    GoOnline();
    auto& test = InGameConfig::Config().testSeasonInfo;
    test.group = Season::CampCK;
    test.divsionID = 4;
    test.starInDiv = 1;
    // The season data is reset after the test values are in place, so that it starts out from
    // them.
    PlayerData::PD_UserSeasonData::Instance()->Reset(nullptr);
    Season::UserDivisionInfo record;
    record.season = 1;
    record.group = Season::CampCK;
    const auto season = Screens::Get<SeasonUI::Panel_Season>();
    RoomsUI::WireRankedRoom();  // As the game's start does.
    season->OpenWith(record);
    Drive("wait 1");
    ASSERT_TRUE(Room());
    EXPECT_EQ(Room()->roomType, CustomRoom::RoomType::rank_ck);
    // Counts the rows that are shown, as hidden ones are found in the scene too.
    const auto shownMembers = [] {
        return std::ranges::count_if(Scene::FindAll<SeasonUI::TeamMemberRow>(),
                                     [](Ref<SeasonUI::TeamMemberRow> row) { return row->object->ActiveInHierarchy(); });
    };
    EXPECT_EQ(shownMembers(), 1);
    EXPECT_TRUE(Shows("Team/Free"));
    Arrive(2001, "Henrietta", 1, false);
    Drive("wait 0.3");
    EXPECT_EQ(shownMembers(), 2);
    EXPECT_FALSE(Shows("Team/Free")) << "a team of two is full";
    EXPECT_TRUE(LayoutIsSound(season->object, "season-team"));

    // While there is a free place, it lists the friends who may fill it: here all are known hunters.
    Room()->OnPlayerExit(2001, "", {MyId()});
    Drive("wait 0.3");
    ASSERT_TRUE(Shows("Team/Free"));
    Drive("tap Team/Free\nwait 0.5");
    ASSERT_TRUE(Shows("Room/Guests"));
    std::vector<Ref<RoomGuestRow>> onlineRows;
    for (const Ref<RoomGuestRow> row : Scene::FindAll<RoomGuestRow>()) {
        if (row->object->ActiveInHierarchy() && row->txt_online->ShownText() == "Online") onlineRows.push_back(row);
    }
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(onlineRows.empty());
    for (const Ref<RoomGuestRow> row : onlineRows) {
        // A friend known to hunt gets the division badge in place of the invite button.
        EXPECT_TRUE(row->difGroup->ActiveInHierarchy());
        EXPECT_FALSE(row->btn_invite->object->ActiveInHierarchy());
    }
    EXPECT_TRUE(LayoutIsSound(season->object, "season-team-guests"));
    Drive("tap Guests/Card/Btn_Close\nwait 0.3");
    EXPECT_FALSE(Shows("Room/Guests"));
}

TEST(RoomGuests, AFriendCanBeAskedIntoACustomRoomOrARankedRoomOfItsSideOrWithNoSideYet) {
    using enum UIRoomGuests::AskState;
    using Kind = CustomRoom::RoomType;
    // The cases show which condition wins. Being in the room beats everything, and a custom room
    // ignores sides. In a ranked room the wrong side beats an earlier invitation: rank_zarn with
    // CampCK and asked gives otherSide. With no side yet, it depends on whether the friend was
    // asked: invited if so, noSide if not.
    const struct {
        Kind kind;
        int group;
        bool inRoom, asked;
        UIRoomGuests::AskState state;
    } cases[] = {
        {Kind::custom, Season::CampZarn, false, false, canInvite},
        {Kind::custom, Season::NoCamp, false, true, invited},
        {Kind::custom, Season::CampCK, true, true, inRoom},
        {Kind::rank_zarn, Season::CampZarn, false, false, canInvite},
        {Kind::rank_zarn, Season::CampCK, false, false, otherSide},
        {Kind::rank_zarn, Season::CampCK, false, true, otherSide},
        {Kind::rank_zarn, Season::NoCamp, false, false, noSide},
        {Kind::rank_ck, Season::CampCK, false, true, invited},
        {Kind::rank_ck, Season::CampZarn, false, false, otherSide},
        {Kind::rank_ck, Season::NoCamp, false, true, invited},
        {Kind::rank_ck, Season::CampZarn, true, false, inRoom},
    };
    for (const auto& [kind, group, inRoom, asked, state] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << " " << group << " " << inRoom << asked);
        EXPECT_EQ(UIRoomGuests::AskStateOf(kind, group, inRoom, asked), state);
    }
}

TEST_F(CustomRoomTest, TheHostInvitesOnlineFriendsFromTheGuestList) {
    GoOnline();
    OpenRoomList();
    Drive("key Enter 0.05\nwait 0.5");  // New Room is the list's amber button.
    ASSERT_TRUE(Room());
    std::vector<std::pair<int32_t, std::string>> sent;
    // Takes the place of the real sending, so the test sees the friend's id and address and no
    // backend is needed.
    CustomRoom::Requests().invitedPlayer = [&](CustomRoom&, const CustomRoom::Member&, int32_t id,
                                               const std::string& address) { sent.emplace_back(id, address); };
    Drive("tap Btn_Guests\nwait 0.5");
    ASSERT_TRUE(Shows("Show/Guests"));
    // Collects the shown rows anew on each call, in the order in which the scene gives them.
    const auto rows = [] {
        std::vector<Ref<RoomGuestRow>> shown;
        for (const Ref<RoomGuestRow> row : Scene::FindAll<RoomGuestRow>())
            if (row->object->ActiveInHierarchy()) shown.push_back(row);
        return shown;
    };
    ASSERT_FALSE(rows().empty());
    // Online friends come first, and only they can be asked.
    const Ref<RoomGuestRow> first = rows().front();
    EXPECT_EQ(first->txt_online->ShownText(), "Online");
    for (const Ref<RoomGuestRow> row : rows()) {
        EXPECT_EQ(row->btn_invite->object->ActiveInHierarchy(), row->txt_online->ShownText() == "Online");
    }
    // Each row shows the friend's gender and division badge.
    for (const Ref<RoomGuestRow> row : rows()) {
        SCOPED_TRACE(row->txt_name->ShownText());
        EXPECT_TRUE(row->img_gender->sprite);
        EXPECT_TRUE(row->division->object->ActiveSelf() && row->division->iconImg->sprite);
    }
    EXPECT_TRUE(LayoutIsSound(RoomScreen()->object, "rooms-guests"));
    // Presses the button directly and leaves two steps for the row to change over to its mark.
    first->btn_invite->onClick();
    Step(2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(first->invited->ActiveInHierarchy());
    EXPECT_FALSE(first->btn_invite->object->ActiveInHierarchy());
    // By eleven seconds the mark must be gone and the friend can be asked again.
    Drive("wait 11");
    EXPECT_TRUE(first->btn_invite->object->ActiveInHierarchy()) << "the invitation lapses";
    Drive("tap Guests/Card/Btn_Close\nwait 0.3");
    EXPECT_FALSE(Shows("Show/Guests"));
}

// Sends an invitation the whole way: from the room to the friend's backend, and from there to the
// friend's own client. Both backends share a port and differ in address, because the sender is
// told the friend's address alone.
TEST_F(CustomRoomTest, AnInvitationTravelsThroughTheFriendsBackendToTheFriendsClient) {
    GoOnline();
    OpenRoomList();
    Drive("tap Btn_Create\nwait 0.5");
    ASSERT_TRUE(Room());
    // The player's own backend, and the friend's on another machine, reached at the same port.
    ScriptedPeer myBackend;
    myBackend.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
    const Ref<SceneObject> mine = SceneObject::Create("DBServer");
    mine->tag = DBClient::Tag;
    mine->Add<DBClient>()->ServerPort = myBackend.Port();
    InvitationPeer friendSide{"127.0.0.2", myBackend.Port(), 3001};
    // A second database client in the same scene plays the friend's machine and connects to the
    // friend's backend.
    const Ref<DBClient> friendClient = SceneObject::Create("FriendsDBServer")->Add<DBClient>();
    friendClient->ServerPort = friendSide.home.Port();
    std::vector<CustomRoomInvitedInfo> received;
    friendClient->ReceivedInvitedInfo = {Unowned, [&](CustomRoomInvitedInfo info) { received.push_back(info); }};
    // The friend must be connected before anything is sent, or the backend would have nobody to
    // pass the invitation to.
    ASSERT_TRUE(RealWaitUntil([&] { return friendSide.home.IsConnected(); }, 5));

    CustomRoom::SendInvited(Room(), 3001, "127.0.0.2");
    ASSERT_TRUE(RealWaitUntil([&] { return !received.empty(); }, 5));
    EXPECT_EQ(received[0].PName, "Clucky");
    EXPECT_EQ(received[0].FID, 3001);
    EXPECT_EQ(received[0].RID, Room()->roomID);
    EXPECT_EQ(received[0].RoomClass, static_cast<uint8_t>(CustomRoom::RoomType::custom));
    EXPECT_EQ(received[0].IP, MatchPeer::Address) << "the match server that holds the room";

    // One who is not that backend's player is not carried on; nor is anything sent without an address.
    CustomRoom::SendInvited(Room(), 3002, "127.0.0.2");
    // The backend takes in the second request as well, but as it names another player, the
    // friend's client must still have received just one.
    ASSERT_TRUE(RealWaitUntil([&] { return friendSide.handedIn.size() == 2; }, 5));
    // The address -1 stands for a friend without one. The count of two requests handed in must not
    // grow.
    CustomRoom::SendInvited(Room(), 3001, "-1");
    RealWaitUntil([] { return false; }, 0.3);
    EXPECT_EQ(friendSide.handedIn.size(), 2u);
    EXPECT_EQ(received.size(), 1u);
}

// A room that Bo made, with Cy in it, on the public list.
MatchPeer::PeerRoom FriendsRoom() {
    MatchPeer::PeerRoom room;
    room.id = 600;
    room.isPublic = true;
    // Bo is on the hunter's side and Cy is a chicken, so the room lacks chickens but no hunter.
    // The list's filter is tested against that.
    room.scripted = {{2001, 0, 0, "Bo", 2}, {2002, 1, 0, "Cy", 4}};
    room.scriptedReady[2002] = true;
    // Makes a scripted member the host instead of the player who joins: Bo, the first in the list.
    room.scriptedHost = true;
    return room;
}

CustomRoomInvitedInfo InvitationToRoom600() {
    CustomRoomInvitedInfo info;
    // Has to match the number that FriendsRoom gives its room, otherwise accepting leads nowhere.
    info.RID = 600;
    info.PName = "Bo";
    info.IP = MatchPeer::Address;
    return info;
}

// Enters the same room twice, first by invitation and then from the public list, and ends with the
// player as host. In between it checks what a mere member may not do: start, make the room public,
// or change sides while ready.
TEST_F(CustomRoomTest, APlayerJoinsByInvitationAndFromTheListAndTakesOverWhenTheOthersLeave) {
    GoOnline();
    peer.rooms.push_back(FriendsRoom());
    CustomRoom::OnRevicedInvited(InvitationToRoom600());
    CustomRoom::OnRevicedInvited(InvitationToRoom600());
    Drive("wait 0.5");
    EXPECT_EQ(Screens::Find<Panel_CustomRoom>()->QueuedInvitations(), 1u) << "one room, one question";
    EXPECT_TRUE(SaysAnywhere("Bo invites you to room 600. Join them?"));
    Drive("tap SumbitBtn\nwait 1");
    ASSERT_TRUE(Room() && RoomScreen()->IsOpen());
    EXPECT_EQ(Room()->roomID, 600);
    // Bo, Cy and the player.
    ASSERT_EQ(Room()->AllPlayers().size(), 3u);
    EXPECT_TRUE(Room()->Find(2001)->IsLaird());
    EXPECT_EQ(RoomScreen()->txt_roomName->ShownText(), "Bo's Room · No. 600");
    EXPECT_FALSE(Shows("Btn_Begin"));
    EXPECT_TRUE(Shows("Btn_Ready"));
    EXPECT_FALSE(RoomScreen()->btn_public->interactable) << "only the host makes the room public";
    EXPECT_EQ(RoomScreen()->QueuedInvitations(), 0u);
    EXPECT_EQ(Tip(), "") << "the start's hint is the host's";

    // A ready member keeps its side until it is no longer ready.
    Drive("tap Btn_Ready\nwait 0.3");
    EXPECT_TRUE(Room()->myData->IsReady());
    EXPECT_EQ(RoomScreen()->txt_ready->ShownText(), "Not Ready");
    EXPECT_EQ(Tip(), "");
    // Frame 133 asks for a change of side. The count is taken before the tap, and it must be the
    // same afterwards: the tap of a ready member is stopped in the client.
    const size_t asked = peer.ClientAt(Me()).Payloads(133).size();
    Drive("tap Btn_ToLM\nwait 0.3");
    EXPECT_EQ(peer.ClientAt(Me()).Payloads(133).size(), asked);
    EXPECT_TRUE(LayoutIsSound(RoomScreen()->object, "rooms-room-guest"));

    // Leaving asks first, and ends the room for this player.
    Drive("tap Btn_Exit\nwait 0.3\ntap SumbitBtn\nwait 1");
    EXPECT_FALSE(Room());
    EXPECT_FALSE(RoomScreen()->IsOpen());

    // The same room from the public list.
    OpenRoomList();
    ASSERT_EQ(RoomList()->Shown().size(), 1u);
    EXPECT_TRUE(SaysAnywhere("Bo's Room"));
    EXPECT_TRUE(LayoutIsSound(RoomList()->object, "rooms-list"));
    // The filter keeps rooms that still want a hunter, and Bo already fills that place.
    Drive("tap Hunter\nwait 0.3");
    EXPECT_TRUE(RoomList()->Shown().empty()) << "the room has its hunter";
    Drive("tap All\nwait 0.3");
    ASSERT_EQ(RoomList()->Shown().size(), 1u);
    Drive("tap Room1/Btn_Join\nwait 1");
    ASSERT_TRUE(Room() && RoomScreen()->IsOpen());
    EXPECT_FALSE(RoomList()->IsOpen());
    EXPECT_EQ(Room()->roomID, 600);

    // Both friends drop out; the player is the host now.
    peer.FindRoom(600)->scripted.clear();
    // The test sends no word of the departures itself. Within these seconds the client has to
    // notice that it is alone and take over as host.
    Drive("wait 4");
    ASSERT_EQ(Room()->AllPlayers().size(), 1u);
    EXPECT_TRUE(Room()->myData->IsLaird());
    EXPECT_TRUE(Shows("Btn_Begin"));
    EXPECT_FALSE(Shows("Btn_Ready"));
    Arrive(2003, "Dan");
    EXPECT_TRUE(RoomScreen()->btn_public->interactable);
    EXPECT_EQ(Tip(), "Everybody must be ready first.");
    // One kick button for two shown members: the host can put Dan out but not themselves.
    EXPECT_EQ(std::ranges::count_if(Scene::FindAll<RoomMemberRow>(),
                                    [](Ref<RoomMemberRow> row) {
                                        return row->object->ActiveInHierarchy() &&
                                               row->btn_kick->object->ActiveInHierarchy();
                                    }),
              1);
}

TEST_F(CustomRoomTest, AJoinThatGetsNoAnswerGivesUpAndLeavesTheNextInvitationFree) {
    GoOnline();
    peer.rooms.push_back(FriendsRoom());
    // Join requests alone are swallowed. The room list is still answered, which the second half
    // depends on.
    peer.intercept = [](size_t, const MatchPeer::Frame& frame) { return frame.type == 118; };  // Silence.

    // An invitation's join: the question after it is asked.
    CustomRoom::OnRevicedInvited(InvitationToRoom600());
    // As with a creation, the join is still pending after 14.5 seconds and given up one second
    // later.
    Drive("wait 0.5\ntap SumbitBtn\nwait 14.5");
    EXPECT_TRUE(Panel_Delay::Instance()->IsOpen()) << "still waiting";
    Drive("wait 1");
    EXPECT_TRUE(SaysAnywhere("The room could not be entered."));
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
    EXPECT_EQ(Screens::Find<Panel_CustomRoom>()->QueuedInvitations(), 0u);
    // The same room is offered again. It would not be asked about if the failed join still held
    // its place in the queue.
    CustomRoom::OnRevicedInvited(InvitationToRoom600());
    Drive("wait 0.5");
    EXPECT_TRUE(SaysAnywhere("Bo invites you to room 600. Join them?"));
    Drive("tap CancelBtn\nwait 0.5");

    // A join from the list: the list is asked again, under a wait of its own.
    OpenRoomList();
    ASSERT_EQ(RoomList()->Shown().size(), 1u);
    Drive("tap Room1/Btn_Join\nwait 5");
    Panel_Delay::Instance()->ShowDelayResult("Another screen's word");  // Takes the overlay down; the wait goes on.
    // Five seconds and these make 15.1, just past the time-out, which has to run on although the
    // overlay was taken down.
    Drive("wait 10.1");
    EXPECT_TRUE(SaysAnywhere("That room cannot be joined any more."));
    EXPECT_TRUE(RoomList()->IsOpen());
    EXPECT_FALSE(Room());
    Drive("wait 1");
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
    // A join that fails makes the list load again, and the load must also end the wait it started.
    EXPECT_EQ(RoomList()->Shown().size(), 1u) << "the list came back";
}

TEST_F(CustomRoomTest, AnInvitationWaitsUntilTheQuestionOnTheScreenIsAnswered) {
    GoOnline();
    Drive("wait 0.3");
    std::vector<bool> answers;
    // An unrelated question is put on the screen first, and its answers are recorded to see who
    // gets the tap.
    PopWindow_Comfire::GetWindow()->BeginPresent(
        "Buy the hat?", {Unowned, [&answers](bool yes) { answers.push_back(yes); }}, Lobby()->UI_Panel());
    CustomRoom::OnRevicedInvited(InvitationToRoom600());
    Drive("wait 0.5");
    EXPECT_TRUE(SaysAnywhere("Buy the hat?"));
    EXPECT_FALSE(SaysAnywhere("Bo invites you to room 600. Join them?"));
    // This answer belongs to the hat. If the invitation had replaced the question, the tap would
    // have declined the invitation and the recorded answers would be empty.
    Drive("tap CancelBtn\nwait 0.5");
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the player's own question was answered";
    EXPECT_TRUE(SaysAnywhere("Bo invites you to room 600. Join them?"));
    Drive("tap CancelBtn\nwait 0.5");
    EXPECT_EQ(Screens::Find<Panel_CustomRoom>()->QueuedInvitations(), 0u);
}

// Checks the geometry of the chat: bubbles stack downwards without overlap, sides depend on the
// sender, and the view follows the newest line yet can be scrolled back to the first. A new room
// must clear the view but not the screen's full history.
TEST_F(CustomRoomTest, TheChatShowsBubblesOnEachSideAndKeepsItsHistoryToScrollBack) {
    GoOnline();
    Drive("wait 0.3");
    Lobby()->PanelGameMode->PanelOpen(true, true);
    Drive("wait 0.3\ntap Btn_Room\nwait 1\ntap Btn_Create\nwait 0.5");
    ASSERT_TRUE(Room());
    Arrive(2001, "Henrietta", 1, false);
    // Rises with each line, because a line that arrives twice with the same content is shown once.
    int32_t messageId = 0;
    const auto say = [&](int32_t id, const std::string& text) {
        peer.Send(Me(), TransferSMSRes,
                  ByteWriter{}.Int32(++messageId).Append(UdpMessage::ChatData(id, MyId(), text)).Data());
        Step(3);
    };
    const Ref<ChatMsgDetail> view = RoomScreen()->chatDetail;
    say(2001, "hi");
    say(2001, std::string(200, 'w'));  // Wraps onto several lines.
    RoomScreen()->chatInput->SetText("<b>mine</b>");
    RoomScreen()->Btn_SendChat();
    Step(3);
    ASSERT_EQ(view->Count(), 3);
    const Ref<UI_ChatInfoItem> first = view->Item(0), second = view->Item(1), mine = view->Item(2);
    EXPECT_EQ(first->txt_name->ShownText(), "Henrietta");
    EXPECT_EQ(mine->txt_text->ShownText(), "<b>mine</b>") << "shown as typed";
    // A short text takes the row's full height; each bubble sits the one before's height plus the gap below it.
    EXPECT_EQ(first->Height(), first->object->Size().y);
    EXPECT_GT(second->Height(), first->Height());
    // Positions grow downwards into the negative, so the next bubble's y is the last one's less
    // its height and the gap.
    EXPECT_EQ(second->object->AnchoredPosition().y,
              first->object->AnchoredPosition().y - first->Height() - ChatMsgDetail::ItemSpaceY);
    EXPECT_GT(second->bubble->Size().y, first->bubble->Size().y);
    // The player's own bubble is on the right, the others' on the left.
    EXPECT_GT(Widgets::ScreenRect(mine->bubble).Center().x, Widgets::ScreenRect(first->bubble).Center().x);
    // NextItemY is where a further bubble would go, counted downwards below zero. Its opposite is
    // thus the height used so far.
    EXPECT_FLOAT_EQ(view->ContentHeight(), -view->NextItemY());

    // A long talk: the newest bubble stays in view, and the first is still there to scroll back to.
    for (int i = 0; i < 20; ++i) say(2001, "line " + std::to_string(i));
    // The three lines from before and the twenty new ones.
    ASSERT_EQ(view->Count(), 23);
    EXPECT_EQ(RoomScreen()->ChatShown().size(), 23u);
    ASSERT_GT(view->MaxScroll(), 0);
    EXPECT_FLOAT_EQ(view->Scrolled(), view->MaxScroll());
    EXPECT_TRUE(LayoutIsSound(RoomScreen()->object, "rooms-chat-long"));
    // More turns of the wheel than 23 lines should need. The steps after the loop let the movement
    // come to rest before the position is read.
    for (int i = 0; i < 40; ++i) {
        view->OnWheel(3);
        Step();
    }
    Step(60);
    EXPECT_NEAR(view->Scrolled(), 0, 0.5) << "back at the first message";

    // A new room starts an empty chat; the history of the last one stays with the screen.
    Room()->ExitRoom(Room()->myData);
    Drive("wait 0.5\ntap Btn_Create\nwait 0.5");
    ASSERT_TRUE(Room());
    // The same view object is used again for the new room, so it has to be emptied, not replaced.
    EXPECT_EQ(view->Count(), 0);
    EXPECT_FLOAT_EQ(view->ContentHeight(), 0);
    EXPECT_TRUE(RoomScreen()->ChatShown().empty());
    EXPECT_EQ(RoomScreen()->AllChat().size(), 23u);
}

// Every room screen in each language, with long names.
class RoomScreensInEachLanguage : public CustomRoomTest, public testing::WithParamInterface<DataLang::LangType> {};

// Takes each room screen in turn within one session: the empty choice of rooms, the full room with
// chat, and the search. The search is ended again before the invitation, so that being in a room
// is what keeps it out of the queue.
TEST_P(RoomScreensInEachLanguage, LayOutSoundly) {
    const std::string suffix = std::to_string(static_cast<int>(GetParam()));
    GoOnline(GetParam());
    peer.rooms.push_back(FriendsRoom());
    OpenRoomList();
    EXPECT_TRUE(LayoutIsSound(RoomList()->object, "rooms-list-" + suffix));
    Drive("tap Btn_Create\nwait 0.5");
    ASSERT_TRUE(Room());
    Arrive(2001, "Henrietta", 1, false);
    Arrive(2002, "Featherstone", 1, false);
    Arrive(2003, "Drumstick", 0, false);
    for (const auto& [id, text] : {std::pair{2001, "Ready when you are!"}, {2002, "Who hunts first?"}}) {
        // The sender's id doubles as the number of the line, which keeps the two apart.
        peer.Send(Me(), TransferSMSRes, ByteWriter{}.Int32(id).Append(UdpMessage::ChatData(id, MyId(), text)).Data());
    }
    Step(3);
    EXPECT_TRUE(LayoutIsSound(RoomScreen()->object, "rooms-room-" + suffix));
    // The answer alone puts the room into its search. The client need not have asked for one.
    peer.Send(Me(), CusMatchingRes, Hex("01"));
    Step(3);
    EXPECT_TRUE(LayoutIsSound(RoomScreen()->object, "rooms-searching-" + suffix));
    Room()->OnSearchMatchEnd("");
    CustomRoom::OnRevicedInvited(InvitationToRoom600());
    Drive("wait 0.5");
    EXPECT_EQ(RoomScreen()->QueuedInvitations(), 0u) << "no invitation while in a room";
}

TEST_F(CustomRoomTest, APlayerPutOutOfARoomLeavesIt) {
    GoOnline();
    peer.rooms.push_back(FriendsRoom());
    CustomRoom::OnRevicedInvited(InvitationToRoom600());
    Drive("wait 0.5\ntap SumbitBtn\nwait 1");
    ASSERT_TRUE(Room());
    // The message carries the id of the member put out. Here it is the player's own, so the client
    // has to leave the room instead of dropping a row.
    peer.Send(Me(), 132, ByteWriter{}.Int32(MyId()).Data());
    Drive("wait 0.5");
    EXPECT_TRUE(SaysAnywhere("The host put you out of the room."));
    EXPECT_FALSE(Room());
    EXPECT_FALSE(RoomScreen()->IsOpen());
}

// A room that the server closes, or whose server goes silent or cuts the link, closes its screen, says why and leaves
// the player on the home page, from where a new room or match can be made.
TEST_F(CustomRoomTest, ARoomThatEndsUnderThePlayerSaysWhyAndGoesHome) {
    GoOnline();
    // Each ending is a function, so that the same steps and checks run around all three.
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"disbanded", [this] { peer.Send(Me(), 141, {}); }},
        {"silent", [this] { peer.silent = true; }},
        {"cut", [this] { peer.Cut(Me()); }},
    };
    for (const auto& [how, end] : endings) {
        SCOPED_TRACE(how);
        // Undoes the silence of an earlier pass, so that the room can be joined again.
        peer.silent = false;
        // Replaces the server's rooms, so that nothing is left of the player's last stay.
        peer.rooms = {FriendsRoom()};
        CustomRoom::OnRevicedInvited(InvitationToRoom600());
        Drive("wait 0.5\ntap SumbitBtn\nwait 1");
        ASSERT_TRUE(Room());
        ASSERT_TRUE(RoomScreen()->IsOpen());
        end();
        const std::string why = std::string{how} == "disbanded" ? "The room was closed." : "The room lost its server.";
        EXPECT_TRUE(WaitUntil([&] { return SaysAnywhere(why); }, 4.5f));
        // The player's own removal must not be reported as if a member had walked out.
        EXPECT_FALSE(SaysAnywhere("Clucky left the room."));
        EXPECT_FALSE(Room());
        EXPECT_FALSE(RoomScreen()->IsOpen());
        // The silent and the cut ending give the same reason. The message has to fade first, or
        // the later pass could be satisfied by the earlier one's.
        Drive("wait 3");
    }
}

TEST_F(CustomRoomTest, TheListFindsARoomByItsNumberAndReloadsForAnyOtherText) {
    GoOnline();
    peer.rooms.push_back(FriendsRoom());
    OpenRoomList();
    RoomList()->SearchRoom("601");
    // Long enough for the search to end one way or the other before the message is expected.
    Drive("wait 13");
    EXPECT_TRUE(SaysAnywhere("No room has that number."));
    EXPECT_TRUE(RoomList()->Shown().empty());
    RoomList()->SearchRoom("600");
    Drive("wait 0.5");
    ASSERT_EQ(RoomList()->Shown().size(), 1u);
    EXPECT_EQ(RoomList()->Shown()[0].RoomID, 600);
    // Text that is not a number can't name a room, so the list is loaded whole instead of being
    // reported as not found.
    RoomList()->SearchRoom("six hundred");
    Drive("wait 1");
    EXPECT_EQ(RoomList()->Shown().size(), 1u) << "the whole list again";
}

// The list asked for again before it came shows the rooms that come, and the first request's time-out changes
// nothing; a list that never comes says so, and not that there are no rooms.
TEST_F(CustomRoomTest, AListAskedForAgainKeepsWhatCameAndOneThatNeverComesSaysSo) {
    GoOnline();
    peer.rooms.push_back(FriendsRoom());
    // The answers lag by 1.5 seconds, so the list can be closed and opened again while the first
    // request is still on its way.
    peer.delayMs = 1500;
    Lobby()->PanelGameMode->PanelOpen(true, true);
    // Spelled out instead of calling OpenRoomList, whose longer wait would use up most of that
    // delay.
    Drive("wait 0.3\ntap Btn_Room\nwait 0.2");
    ASSERT_TRUE(RoomList() && RoomList()->IsOpen());
    RoomList()->PanelOpen(false, true);
    Drive("wait 0.2");
    RoomList()->PanelOpen(true, true);
    Drive("wait 4");
    ASSERT_EQ(RoomList()->Shown().size(), 1u);
    // Twelve seconds after the second opening the time-out of the first request has passed. It
    // must not wipe the rooms that came.
    Drive("wait 8");
    EXPECT_EQ(RoomList()->Shown().size(), 1u);
    EXPECT_FALSE(SaysAnywhere("There are no public rooms right now."));

    RoomList()->PanelOpen(false, true);
    peer.silent = true;
    RoomList()->PanelOpen(true, true);
    Drive("wait 11");
    // A list that failed to arrive is not an empty one, and the player must be able to tell them
    // apart.
    EXPECT_TRUE(SaysAnywhere("The room list did not come. Try again."));
    EXPECT_FALSE(SaysAnywhere("There are no public rooms right now."));
    EXPECT_TRUE(RoomList()->Shown().empty());
}

// One run of the layout walk for each language.
INSTANTIATE_TEST_SUITE_P(Languages, RoomScreensInEachLanguage, testing::ValuesIn(AllLanguages));

}  // namespace
