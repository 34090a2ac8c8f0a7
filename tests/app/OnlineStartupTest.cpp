#include "app/Launch.h"
#include "app/UIStart.h"
#include "backend/DBClient.h"
#include "backend/DBMsgType.h"
#include "data/GManager.h"
#include "data/books/season/UserDivisionInfo.h"
#include "data/text/TextLocaliza.h"
#include "engine/storage/Prefs.h"
#include "peers/BackendPeer.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/social/PD_Mail.h"
#include "sdk/login/LoginManager.h"
#include "support/DriveTest.h"
#include "support/PeerWire.h"
#include "support/ScriptedPeer.h"
#include "support/ScriptedWeb.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AccountDialogs.h"

namespace {

using enum DBMsgType;
using PlayerData::LastData;
using PlayerData::Manager;
using PlayerData::PD_Char;
using PlayerData::PD_Mail;
using PlayerData::PD_Skin;
using testing::IsSupersetOf;

// A start with a server, against the backend peer that also plays the loopback servers.
class OnlineStartup : public DriveTest {
protected:
    OnlineStartup() {
        for (const char* scene : {"Beginer", "selection"}) WriteAsset(Format("Scenes/{0}.xml", scene), "<Scene/>");
        peer.KeepPaceWith([] {
            const Ref<DBClient> client = Scene::Find<DBClient>();
            return client ? client->GetClient() : nullptr;
        });
    }

    static Net_PlayerData Profile() {
        Net_PlayerData record;
        record.PID = 31;
        record.PName = "Ada";
        record.Coin = 700;
        record.TutorialProgress = 3;
        return record;
    }

    void Start() { StartGame("frist", Format("127.0.0.1:{0}", peer.Port())); }

    // The types that the client asked for, in their order, without keep-alives.
    std::vector<DBMsgType> Asked() const {
        std::vector<DBMsgType> types;
        for (const auto& frame : peer.Frames()) {
            const auto type = static_cast<DBMsgType>(frame.type);
            if (type != KeepAliveReq && type != ClientAnswer && type != IAmOline) types.push_back(type);
        }
        return types;
    }

    bool Shows(std::string_view panel) const {
        const Ref<SceneObject> found = Scene::Find("Canvas/Panel/" + std::string{panel} + "/Show");
        return found && found->ActiveInHierarchy();
    }

    ScriptedPeer peer;
    BackendPeer backend{peer, Profile()};
};

TEST_F(OnlineStartup, ANewGuestSignsUpLoadsInOrderAndComesBackWithItsSecret) {
    Prefs::SetInt(Manager::TUTORIAL, 3);
    Prefs::SetString(PD_Skin::CHARMAIN, "1|6|2");
    Prefs::SetString(PD_Skin::SKINNEW, "6||");
    const int64_t now = DateTime::Now().Ticks();
    Prefs::SetString(PD_Mail::MAIL, Format("{0}&41&2026-06-10&Your prize&Prize&0`0`20", now));
    Prefs::SetString(PD_Mail::GAMERECORD, Format("127.0.0.1,77,{0},0", now));
    Prefs::SetString(PD_Char::CHARUSE, "1=3");
    Start();
    Drive("tap Btn_Start\nwait-scene selection 60");
    EXPECT_EQ(Manager::Instance()->GetPlayerName(), "Ada");
    EXPECT_EQ(Manager::Instance()->CharLevel()->GetPowerClipUseByCharType(CharType::hen), -1);
    // Nor does it show the last account's showcase, its new skins, its claimed mails or its matches left early.
    EXPECT_FALSE(Prefs::HasKey(PD_Skin::CHARMAIN));
    EXPECT_FALSE(Manager::Instance()->Skin()->CheakSkinIsNew(SkinType::body, 6));
    EXPECT_THAT(Manager::Instance()->Mail()->GetNeedShowGR(), testing::IsEmpty());
    EXPECT_THAT(Prefs::GetString(PD_Mail::MAIL), testing::Not(testing::HasSubstr("Prize")));
    EXPECT_EQ(Manager::Instance()->GetCoin(), 700);
    EXPECT_TRUE(Manager::Instance()->GetDBClient());
    EXPECT_EQ(LastData::Instance()->zuvLogin.state, LastData::LoginState::ok);
    EXPECT_FALSE(Prefs::HasKey(Manager::TUTORIAL));  // A new account starts its tutorial afresh.
    const std::vector<DBMsgType> first = Asked();
    const std::vector<DBMsgType> road{CheckVersionReq,
                                      ReadSysConfigReq,
                                      CheckAccountActivatedReq,
                                      SignUpReq,
                                      CheckAccountActivatedReq,
                                      GetPlayerDataReq,
                                      SkinListReq,
                                      GetCharSkinReq};
    ASSERT_GE(first.size(), road.size());
    EXPECT_EQ(std::vector(first.begin(), first.begin() + road.size()), road);
    // A new player has no items yet, but the backend may have given it skins and levels.
    EXPECT_EQ(std::ranges::count(first, GetCharSkinReq), 11);
    EXPECT_EQ(std::ranges::count(first, GetCharAdvDataReq), 1);
    EXPECT_EQ(std::ranges::count(first, LoadItemListReq), 0);
    const auto levels = std::ranges::find(first, GetCharAdvDataReq);
    ASSERT_NE(levels, first.end());
    EXPECT_EQ(levels[1], GetTutorialProgressReq);
    const UserInfo signUp = UserInfo::Deserialize(peer.Payloads(SignUpReq).at(0));
    EXPECT_EQ(signUp.Password, "");
    EXPECT_EQ(signUp.DeviceId, "");
    EXPECT_FALSE(signUp.IsRe);

    peer.ForgetReceived();
    Restart();
    Prefs::SetInt(Manager::TUTORIAL, 3);
    Prefs::SetString(PD_Skin::CHARMAIN, "1|6|2");
    Start();
    Drive("tap Btn_Start\nwait-scene selection 60");
    EXPECT_EQ(Prefs::GetString(PD_Skin::CHARMAIN), "1|6|2");
    const UserInfo again = UserInfo::Deserialize(peer.Payloads(SignUpReq).at(0));
    EXPECT_EQ(again.Account, signUp.Account);
    EXPECT_FALSE(again.IsRe) << "the guest's road, not a relink";
    EXPECT_EQ(again.DeviceId, "");
    EXPECT_FALSE(again.Password.empty());
    EXPECT_EQ(Prefs::GetInt(Manager::TUTORIAL), 3);  // Signed in as the player it was, not as a new one.
    const std::vector<DBMsgType> second = Asked();
    const auto record = std::ranges::find(second, GetPlayerDataReq);
    ASSERT_LT(record + 2, second.end());
    EXPECT_EQ(record[1], SkinListReq);
    EXPECT_EQ(record[2], GetCharSkinReq);
    EXPECT_THAT(second, IsSupersetOf({LoadItemListReq, GetCharAdvDataReq, GetMyLvReq, GetMySkillReq,
                                      GetLoginAwardConfigReq, ReadAnnouncementReq}));
    EXPECT_EQ(Manager::Instance()->GetPlayerName(), "Ada");
}

TEST_F(OnlineStartup, AClosedOrOutdatedServerAndARefusedSignUpStopWithTheirNotice) {
    struct Case {
        std::string version, config, signUp;
        const char* panel;
    };
    const Case cases[] = {
        {"ok", "serverstate=0\n", "", "PanelCheak"},        {"20", "serverstate=2\n", "", "PanelCheak"},
        {"20", "serverstate=1\n", "", "PanelVersion"},      {"ok", "serverstate=2\n", "regclose", "PanelCheak"},
        {"ok", "serverstate=1\n", "already", "PanelCheak"},
    };
    for (const Case& test : cases) {
        Restart();
        peer.When(CheckVersionReq).Answer(CheckVersionRes, test.version);
        peer.When(ReadSysConfigReq).Answer(ReadSysConfigRes, test.config);
        if (!test.signUp.empty()) peer.When(SignUpReq).Answer(SignUpRes, test.signUp);
        Start();
        Drive("tap Btn_Start\nwait 3");
        EXPECT_EQ(Scene::Name(), "loading") << test.panel;
        EXPECT_TRUE(Shows(test.panel)) << test.version << " " << test.config << " " << test.signUp;
    }
}

class GoogleProvider : public Zuv::LoginProvider {
public:
    void Authorise(Callback<int32_t, Zuv::LoginTable> done) override { done(0, {{"token", "g-token"}}); }
};

TEST_F(OnlineStartup, AfterASignOutAProviderSignsInAtTheAccountServiceAndThenAtTheBackend) {
    const auto web = std::make_shared<ScriptedTransport>();
    Start();
    auto& login = Zuv::LoginManager::Instance();
    login.AddProvider(Zuv::LoginSDKEnum::GoogleLoginSDKInfo, std::make_shared<GoogleProvider>());
    LastData::Instance()->haveLoginOut = true;
    Drive("tap Btn_Start\nwait-for Login/Btn_Google");
    login.InitWithSDK(std::make_shared<Zuv::AccountClient>(web, "https://accounts.test/", nullptr));
    web->Answer(R"({"code":0,"session":"s-1"})");
    web->Answer(R"({"code":0,"userid":"g-42"})");
    peer.When(WeixinLoginReq).Answer(WeixinLoginRes, "ok");
    Net_PlayerData record = Profile();
    record.Account = "g-42";
    peer.When(GetPlayerDataReq).Answer(GetPlayerDataRes, record.Serialize());

    Drive("tap Btn_Google\nwait-scene selection 60");
    const LastData::LoginInfo& signedIn = LastData::Instance()->zuvLogin;
    EXPECT_EQ(signedIn.state, LastData::LoginState::ok);
    EXPECT_EQ(signedIn.type, LoginType::Google);
    EXPECT_EQ(signedIn.account, "g-42");
    EXPECT_EQ(AsText(peer.Payloads(GetPlayerDataReq).back()), "g-42");
    EXPECT_THAT(LastData::Instance()->GetListLoginType(), testing::Contains(static_cast<int>(LoginType::Google)));
}

// What this device keeps of one account's lobby is not shown to another account that signs in on it.
TEST_F(OnlineStartup, AnotherReturningAccountDoesNotTakeOverTheLastOnesLocalCopies) {
    Start();
    Drive("tap Btn_Start\nwait-scene selection 60");
    Prefs::SetInt(Manager::TUTORIAL, 9);
    Prefs::SetString(PD_Skin::CHARMAIN, "1|6|2");
    Prefs::SetString(PD_Skin::SKINNEW, "6||");
    const int64_t now = DateTime::Now().Ticks();
    Prefs::SetString(PD_Mail::MAIL, Format("{0}&41&2026-06-10&Your prize&Prize&0`0`20", now));
    Prefs::SetString(PD_Mail::GAMERECORD, Format("127.0.0.1,77,{0},0", now));
    Prefs::SetString(PD_Char::CHARUSE, "1=3");

    Restart();
    const auto web = std::make_shared<ScriptedTransport>();
    Start();
    auto& login = Zuv::LoginManager::Instance();
    login.AddProvider(Zuv::LoginSDKEnum::GoogleLoginSDKInfo, std::make_shared<GoogleProvider>());
    LastData::Instance()->haveLoginOut = true;
    Drive("tap Btn_Start\nwait-for Login/Btn_Google");
    login.InitWithSDK(std::make_shared<Zuv::AccountClient>(web, "https://accounts.test/", nullptr));
    web->Answer(R"({"code":0,"session":"s-1"})");
    web->Answer(R"({"code":0,"userid":"g-42"})");
    peer.When(WeixinLoginReq).Answer(WeixinLoginRes, "ok");
    Net_PlayerData record = Profile();
    record.Account = "g-42";
    peer.When(GetPlayerDataReq).Answer(GetPlayerDataRes, record.Serialize());
    // A match of the guest that the backend has not booked yet is not booked to the account that signs in now.
    LastData::Instance()->gameReward.coin = 30;
    LastData::Instance()->gameReward.isWin = 1;
    // Signed in alone, not bound to the guest.
    Drive(
        "tap Btn_Google\nwait-for PanelThreeLogin/Show/Btn_Login\ntap PanelThreeLogin/Show/Btn_Login\n"
        "wait-scene selection 60");
    ASSERT_EQ(LastData::Instance()->zuvLogin.account, "g-42");
    EXPECT_FALSE(Prefs::HasKey(PD_Skin::CHARMAIN));
    EXPECT_FALSE(Manager::Instance()->Skin()->CheakSkinIsNew(SkinType::body, 6));
    EXPECT_THAT(Manager::Instance()->Mail()->GetNeedShowGR(), testing::IsEmpty());
    EXPECT_THAT(Prefs::GetString(PD_Mail::MAIL), testing::Not(testing::HasSubstr("Prize")));
    EXPECT_EQ(Manager::Instance()->GetTutorialProgress(), Profile().TutorialProgress);
    EXPECT_EQ(Manager::Instance()->CharLevel()->GetPowerClipUseByCharType(CharType::hen), -1);
    EXPECT_THAT(peer.Payloads(LocalBattleResultReq), testing::IsEmpty());
}

// The backend books experience for each match that it books, by the rule that the game books an offline match
// with, and the lobby's next load of the level shows what it reached: a new account leaves its first level.
TEST_F(OnlineStartup, EachBookedMatchBringsExperienceAndTheLevelRises) {
    backend.SetLevel(1);
    Start();
    Drive("tap Btn_Start\nwait-scene selection 60");
    const auto level = PlayerData::PD_UserSumLevel::Instance();
    const auto reload = [&] {
        bool loaded = false;
        level->LoadUserData(
            {Unowned, [&](const SummonerLevel::UserData&, std::string result) { loaded = result == "ok"; }}, true);
        return WaitUntil([&] { return loaded; }, 5);
    };
    ASSERT_TRUE(reload());
    EXPECT_EQ(level->PlayerData().level, 0);
    EXPECT_EQ(level->PlayerData().exp, 0);

    // A lost match that the match server settled: the first level takes 40, as much as a loss brings.
    BackendPeer::SettledPlayer line;
    line.netId = Profile().PID;
    backend.RecordMatch(77, {line});
    backend.RecordMatch(77, {line});  // Once a room.
    ASSERT_TRUE(reload());
    EXPECT_EQ(level->PlayerData().level, 1);
    EXPECT_EQ(level->PlayerData().exp, SummonerLevel::MatchExp(false) - 40);

    // A won match that the game booked: 70 more, all that the second level takes.
    bool booked = false;
    Manager::Instance()->Net_LocalGameUp(1, 30, 20, 0, {Unowned, [&](bool isOk) { booked = isOk; }});
    ASSERT_TRUE(WaitUntil([&] { return booked; }, 5));
    ASSERT_TRUE(reload());
    EXPECT_EQ(level->PlayerData().level, 2);
    EXPECT_EQ(level->PlayerData().exp, SummonerLevel::MatchExp(false) - 40 + SummonerLevel::MatchExp(true) - 70);
    EXPECT_EQ(backend.Level(), level->PlayerData());
}

// The backends of one run hold one season's score: a ranked match counts on it once, for the side that won it, however
// many of them book it, and a match that only one of the players played shows on the other's backend too.
TEST_F(OnlineStartup, TheBackendsOfARunShareOneSeasonScore) {
    ScriptedPeer otherPeer;
    Net_PlayerData other = Profile();
    other.PID = 32;
    BackendPeer second{otherPeer, other};
    second.ShareSeason(backend);
    backend.ChooseSide(Season::CampZarn);
    second.ChooseSide(Season::CampCK);
    const int hunters = backend.HunterScore(), chickens = backend.ChickenScore();

    const BackendPeer::SettledPlayer hunter{.netId = 31, .side = 0, .won = true}, chicken{.netId = 32, .side = 1};
    for (BackendPeer* each : {&backend, &second}) each->RecordMatch(5, {hunter, chicken}, true);
    BackendPeer::SettledPlayer escaped = chicken;
    escaped.won = true;
    second.RecordMatch(6, {escaped}, true);
    for (const BackendPeer* each : {&backend, &second}) {
        EXPECT_EQ(each->HunterScore(), hunters + 1);
        EXPECT_EQ(each->ChickenScore(), chickens + 1);
    }
    EXPECT_EQ(backend.Standing().gameCnt, 1);
    EXPECT_EQ(second.Standing().gameCnt, 2);
}

// A match that the game hosted is booked on the way into the lobby. When the backend link was lost as the match
// ended, unnoticed until the booking waits out its time-out, the link is found again and the match booked then, once,
// before the lobby opens: a lobby entered without it would miss its coins and level, and the guide would offer the
// first match again.
TEST_F(OnlineStartup, AMatchWhoseLinkWasLostAsItEndedIsBookedOnceBeforeTheLobby) {
    Start();
    Drive("tap Btn_Start\nwait-scene selection 60");
    LastData::Instance()->gameReward = {.isWin = 1, .coin = 80};
    peer.DropConnection();
    Scene::Load("loadingSelection");
    Drive("wait 1\nwait-scene selection 60");
    ASSERT_EQ(backend.Bookings().size(), 1u);
    EXPECT_EQ(backend.Bookings().front().coin, 80);
    EXPECT_EQ(LastData::Instance()->gameReward.coin, 0);
    EXPECT_EQ(Manager::Instance()->GetCoin(), Profile().Coin + 80);
}

// A backend that fails every link the same way gets a few tries, and then the player is told that the connection is
// lost, as for a silent one; the game neither links on for ever nor signs in on a link that it could not keep.
class FailingBackend : public OnlineStartup, public testing::WithParamInterface<std::string> {};

TEST_P(FailingBackend, GetsAFewLinksAndThenTellsThePlayer) {
    const std::string& fault = GetParam();
    constexpr int32_t KeyOfferType = 8;
    if (fault == "zero key") peer.keyOffer = PeerWire::Framed(KeyOfferType, Hex("01 00 00 00 00 00 00 00 00"));
    if (fault == "largest key") {
        // A key that no server can hold, from one that greets only later: nothing garbled comes to give it away.
        peer.keyOffer = PeerWire::Framed(KeyOfferType, Hex("01 FF FF FF FF FF FF FF FF"));
        peer.greeting.reset();
    }
    if (fault == "wrong version") peer.keyOffer = PeerWire::Framed(KeyOfferType, Hex("02 05 00 00 00 00 00 00 00"));
    if (fault == "short offer") peer.keyOffer = PeerWire::Framed(KeyOfferType, Hex("01 05 00"));
    if (fault == "garbage") peer.keyOffer = Hex("FF FF FF FF 13 37 00 00 00 01");
    bool dropSoon = false;  // The peer's connection goes once what it wrote has left.
    if (fault == "a close inside the sign-up's answer") {
        peer.When(SignUpReq).AnswerFrame([this, &dropSoon](const Bytes&) {
            peer.SendRaw(Hex("40 00 00 00 2D 00 00 00 6F"));  // A frame that promises more than comes.
            dropSoon = true;
            return ScriptedPeer::Frame{ScriptedPeer::NoFrame, {}};
        });
    }
    Start();
    Drive("tap Btn_Start");
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (std::exchange(dropSoon, false)) peer.DropConnection();
            const Ref<SceneObject> dialog = Scene::Find("PanelNetRelink/Show");
            return dialog && dialog->ActiveInHierarchy();
        },
        20));
    EXPECT_EQ(peer.ConnectionCount(), UIStart::MostLinkTries);
    Wait(30);
    EXPECT_EQ(peer.ConnectionCount(), UIStart::MostLinkTries);
    EXPECT_EQ(Scene::Name(), "loading");
    for (const Bytes& signUp : peer.Payloads(SignUpReq)) {
        EXPECT_THAT(AsText(signUp), testing::Not(testing::HasSubstr("IsRe=True")));
    }
}

INSTANTIATE_TEST_SUITE_P(OnlineStartup, FailingBackend,
                         testing::Values("zero key", "largest key", "wrong version", "short offer", "garbage",
                                         "a close inside the sign-up's answer"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             for (const char letter : info.param) {
                                 if (std::isalnum(static_cast<unsigned char>(letter))) name += letter;
                             }
                             return name;
                         });

// A link lost before the first sign-in starts the road again from the version check, on one new connection, and never
// asks to sign in again with a credential that the game does not have yet.
TEST_F(OnlineStartup, ALinkLostBeforeTheSignInStartsTheRoadAgain) {
    bool dropSoon = false;
    peer.When(ReadSysConfigReq).AnswerFrame([&dropSoon](const Bytes&) {
        dropSoon = true;
        return ScriptedPeer::Frame{ScriptedPeer::NoFrame, {}};
    });
    Start();
    Drive("tap Btn_Start");
    for (int step = 0; step < 180; ++step) {
        Step();
        if (std::exchange(dropSoon, false) && peer.ConnectionCount() == 1) peer.DropConnection();
    }
    EXPECT_EQ(peer.ConnectionCount(), 2);
    EXPECT_EQ(std::ranges::count(Asked(), CheckVersionReq), 2);
    EXPECT_EQ(std::ranges::count(Asked(), SignUpReq), 0);
}

// A sign-out starts the road again on a new link; a cut there, at any request before the sign-in, starts it again
// once more, and the ways to sign in come soon after.
TEST_F(OnlineStartup, ALinkCutOnTheWayBackFromASignOutStillOffersTheSignIn) {
    Start();
    Drive("tap Btn_Start\nwait-scene selection 60");
    peer.CutAt({ScriptedPeer::Way::In, 0, 5, ReadSysConfigReq});
    UIControl::Instance()->PanelAccountChance()->Btn_ReLogin();
    Drive("wait-scene loading 10\nwait-for Login/Btn_Guest 5");
    EXPECT_EQ(peer.LandedCuts().size(), 1u);
    EXPECT_EQ(std::ranges::count(Asked(), ReadSysConfigReq), 2);  // The first, and the one after the cut.
}

// A sign-up cut at any byte, on its way in or its answer's way out, by a new guest or a returning one, starts the road
// again on a new link, which signs in and reaches the lobby within seconds.
TEST_F(OnlineStartup, ASignUpCutAtAnyByteSignsUpAgainOnANewLink) {
    using Way = ScriptedPeer::Way;
    for (const bool returning : {false, true}) {
        for (const auto& [way, byte] : {std::pair{Way::In, 0},
                                        {Way::In, 8},
                                        {Way::In, 36},
                                        {Way::In, 1000},
                                        {Way::Out, 0},
                                        {Way::Out, 9},
                                        {Way::Out, 1000}}) {
            SCOPED_TRACE(testing::Message() << returning << " " << static_cast<int>(way) << " " << byte);
            Restart();
            if (returning) {
                Start();
                Drive("tap Btn_Start\nwait-scene selection 60");
                Restart();
            }
            peer.ForgetReceived();
            const int linksBefore = peer.ConnectionCount();
            const size_t cutsBefore = peer.LandedCuts().size();
            peer.CutAt({way, 0, byte, way == Way::In ? SignUpReq : SignUpRes});
            Start();
            Drive("tap Btn_Start\nwait-scene selection 8");
            EXPECT_EQ(peer.LandedCuts().size(), cutsBefore + 1);
            // A request cut on its way in is never handled.
            EXPECT_EQ(std::ranges::count(Asked(), SignUpReq), way == Way::In ? 1 : 2);
            EXPECT_EQ(peer.ConnectionCount() - linksBefore, 2);
        }
    }
}

// A load of the road whose request a cut lost goes again once the watchdog has signed the player in anew, without
// waiting out its time-out, and the lobby opens within seconds with what the backend holds, the record above all,
// with no word of a lost connection.
TEST_F(OnlineStartup, ALoadThatACutLostGoesAgainOnTheNewLink) {
    for (const DBMsgType type :
         {GetPlayerDataReq, SkinListReq, GetCharSkinReq, GetCharAdvDataReq, GetTutorialProgressReq, GetMyLvReq,
          GetMySkillReq, GetLoginAwardConfigReq, ReadAnnouncementReq}) {
        SCOPED_TRACE(static_cast<int>(type));
        Restart();
        peer.ForgetReceived();
        const size_t cutsBefore = peer.LandedCuts().size();
        peer.CutAt({ScriptedPeer::Way::In, 0, 3, type});
        Start();
        Drive("tap Btn_Start\nwait-scene selection 5");
        EXPECT_EQ(peer.LandedCuts().size(), cutsBefore + 1);
        EXPECT_GE(std::ranges::count(Asked(), type), 1);  // The cut one was never handled: this went again.
        EXPECT_EQ(Manager::Instance()->GetCoin(), Profile().Coin);
        EXPECT_FALSE(Shows("PanelNetRelink"));
    }
}

// A first link that fails before the sign-in, cut at any byte of its key offer or damaged in its key, with a garbled
// greeting or before its first answer, leaves one road on the next link: one version check, one sign-up, and a new
// guest reaches the lobby.
TEST_F(OnlineStartup, AFirstLinkThatFailsBeforeTheSignInSignsInOnceOnTheNext) {
    using Way = ScriptedPeer::Way;
    struct Fault {
        std::string name;
        std::optional<ScriptedPeer::Cut> cut;
        std::optional<Bytes> keyOffer;  // Of the first link alone.
    };
    std::vector<Fault> faults;
    const Bytes offer = PeerWire::KeyOffer();
    for (int64_t byte = 0; byte < std::ssize(offer); ++byte) {
        faults.push_back(
            {Format("key offer cut at {0}", byte), ScriptedPeer::Cut{Way::Out, 0, byte, PeerWire::KeyExchange}});
    }
    // A header damaged so that it still reads leaves a link that waits for its greeting, which the road waits out.
    for (size_t byte = PeerWire::HeaderSize; byte < offer.size(); ++byte) {
        Bytes damaged = offer;
        damaged[byte] ^= 0xFF;
        faults.push_back({Format("key offer damaged at {0}", byte), {}, damaged});
    }
    faults.push_back({"garbled greeting", {}, offer + Hex("05 00 00 00 00 00")});
    faults.push_back({"cut before the first answer", ScriptedPeer::Cut{Way::Out, 0, 0, CheckVersionRes}});
    for (size_t index = 0; index < faults.size(); ++index) {
        const Fault& fault = faults[index];
        SCOPED_TRACE(fault.name);
        Restart();
        // Another device each time, so that every sign-up is a new guest's.
        Prefs::SetString(Manager::TestDeviceKey, ToText(static_cast<int>(index) + 100));
        Manager::TakeTestDevice();
        peer.ForgetReceived();
        const int linksBefore = peer.ConnectionCount();
        const size_t cutsBefore = peer.LandedCuts().size();
        if (fault.cut) peer.CutAt(*fault.cut);
        peer.keyOffer = fault.keyOffer;
        Start();
        Drive("tap Btn_Start");
        const bool entered = WaitUntil(
            [&] {
                if (peer.ConnectionCount() > linksBefore) peer.keyOffer.reset();
                return Scene::Name() == "selection";
            },
            20);
        EXPECT_TRUE(entered) << Scene::Name();
        if (fault.cut) {
            EXPECT_EQ(peer.LandedCuts().size(), cutsBefore + 1);
        }
        EXPECT_EQ(peer.ConnectionCount() - linksBefore, 2);
        EXPECT_EQ(std::ranges::count(Asked(), SignUpReq), 1);
        EXPECT_EQ(std::ranges::count(Asked(), ReadSysConfigReq), 1);
        EXPECT_EQ(std::ranges::count(Asked(), GetPlayerDataReq), 1);
        EXPECT_FALSE(Shows("PanelCheak"));
    }
}

// An answer that is dropped as damaged fails its load at once: damaged bulletins cost the road nothing, and a damaged
// record, without which there is no lobby, offers to reconnect, saying that the answer came damaged.
TEST_F(OnlineStartup, ADamagedAnswerFailsItsLoadAtOnceAndSaysSo) {
    peer.When(ReadAnnouncementReq).Answer(ReadAnnouncementRes, Hex("FFFFFF7F"));
    Start();
    Drive("tap Btn_Start\nwait-scene selection 8");

    Restart();
    peer.When(GetPlayerDataReq).Answer(GetPlayerDataRes, Utf8("Coin=lots\n"));
    Start();
    Drive("tap Btn_Start\nwait-for PanelNetRelink/Show 8");
    const std::string damaged = TextLocaliza::GetLocalizaText("string_dialog_relink_damaged");
    Drive(Format("expect-text PanelNetRelink/Show/Text {0}", Replace(damaged, "\n", "\\n")));
    Drive("tap Btn_Relink\nwait-scene frist 2");
}

// A new account whose secret is then left unanswered keeps no failure word for its secret: it offers to reconnect,
// and the relink reads the secret anew.
TEST_F(OnlineStartup, ANewAccountWhoseSecretIsNotReadOffersToReconnect) {
    int reads = 0;
    peer.When(CheckAccountActivatedReq).AnswerFrame([&reads](const Bytes&) {
        if (++reads > 1) return ScriptedPeer::Frame{ScriptedPeer::NoFrame, {}};
        return ScriptedPeer::Frame{static_cast<int32_t>(CheckAccountActivatedRes), Utf8("no")};
    });
    Start();
    Drive("tap Btn_Start\nwait-for PanelNetRelink/Show 20");
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(Scene::Name(), "loading");
    EXPECT_NE(LastData::Instance()->zuvLogin.session, DBClient::Timeout);
    Drive("tap Btn_Relink\nwait-scene frist 2");
}

// A sign-up answer that is none of the server's words tells that signing in went wrong, and offers to start again.
TEST_F(OnlineStartup, ADamagedSignUpAnswerOffersToReconnect) {
    peer.When(SignUpReq).Answer(SignUpRes, "nfw");
    Start();
    Drive("tap Btn_Start\nwait-for PanelCheak/Show/Btn_Relink 8\ntap PanelCheak/Show/Btn_Relink\nwait-scene frist 2");
    // The road runs again from the start.
    Drive("when-visible Btn_Start 3 tap Btn_Start\nwait-scene loading 5\nwait-for PanelCheak/Show/Btn_Relink 8");
    EXPECT_EQ(std::ranges::count(Asked(), SignUpReq), 2);
}

TEST_F(OnlineStartup, ASilentSignUpOffersToReconnect) {
    peer.When(SignUpReq);
    Start();
    Drive("tap Btn_Start\nwait 16\nwait-for PanelNetRelink/Show");
    EXPECT_EQ(Scene::Name(), "loading");
}

}  // namespace
