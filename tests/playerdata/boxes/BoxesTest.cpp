#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "data/tables/DataChar.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataSkin.h"
#include "engine/platform/Input.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Xml.h"
#include "playerdata/boxes/BoxUse.h"
#include "playerdata/boxes/PD_ADBox.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/inventory/PD_Item.h"
#include "playerdata/inventory/PD_Skin.h"
#include "support/DeadLink.h"
#include "support/PlayerDataTest.h"
#include "support/UnreadableFiles.h"

using namespace PlayerData;
using testing::AllOf, testing::AnyOf, testing::Each, testing::ElementsAre, testing::ElementsAreArray, testing::EndsWith,
    testing::FieldsAre, testing::Ge, testing::HasSubstr, testing::IsEmpty, testing::Lt, testing::SizeIs,
    testing::StartsWith, testing::UnorderedElementsAre;

namespace {

// Not at global scope, where names that begin with an underscore are reserved.
using testing::_;

class BoxesTest : public WithDeadLink<PlayerDataTest> {
protected:
    // Signed in online with one chest, of type 2, in the first slot.
    Ref<PD_UserGoldBox> LoadOneChest() {
        GoOnline();
        const Ref<PD_UserGoldBox> chests = PD_UserGoldBox::Instance();
        Serve(SignUpReq, "ok");
        Serve(GetMyTreasureReq, Hex("02 01 00000000 05 0000 02 0000"));
        chests->LoadUserData({});
        Settle();
        return chests;
    }
};

using Entries = std::vector<BoxClipInfo>;
using Opened = Answers<Entries, Entries, int, std::string>;
using DailyAnswers = Answers<std::string, std::optional<UserDailyBox>, std::string>;

BoxUse ConfigOf(const std::string& box, const std::string& catalogues = {}) {
    BoxUse config;
    config.ReadBoxXml(
        XmlNode::Parse("<BoxInfo><Box><contents>" + box + "</contents></Box>" + catalogues + "</BoxInfo>", "test"));
    return config;
}

TEST_F(BoxesTest, GuaranteedCoinsIgnoreTheSizeAndAnEmptyBoxFallsBackOnCurrency) {
    const auto coins = ConfigOf(R"(<Base Id="1" Num="3"/><Gold Ratio="1" LimitMin="5" LimitMax="0" Min="7" Max="8"/>)");
    EXPECT_EQ(coins.Box_All_Haiwai(1), Entries(5, {0, 0, 7}));
    EXPECT_THAT(coins.Box_All_Haiwai(2), IsEmpty());
    EXPECT_THAT(
        ConfigOf(R"(<Base Id="1" Num="4"/>)").Box_All_Haiwai(1),
        AllOf(SizeIs(4), Each(AnyOf(FieldsAre(0, 0, AllOf(Ge(50), Lt(100))), FieldsAre(0, 1, AllOf(Ge(10), Lt(20)))))));
    EXPECT_THROW(ConfigOf(R"(<Base Id="40000" Num="1"/>)"), ContentError);
}

TEST_F(BoxesTest, ARollGivesNoSkinTwiceNoneOutsideItsWindowAndNoneThatIsOwned) {
    const auto config =
        ConfigOf(R"(<Base Id="1" Num="3"/><Body Ratio="1" LimitMin="0" LimitMax="0" Lm="1" Ck="1"/>)", R"(
        <Skin><Clip>
          <contents Group="0" Type="0" Index="4" Star="0"/><contents Group="1" Type="0" Index="6" Star="0"/>
          <contents Group="1" Type="0" Index="7" Star="0"/>
        </Clip><Limit><contents Type="0" Index="7" Frist="0" Last="1"/></Limit></Skin>)");
    EXPECT_THAT(config.Box_All_Haiwai(1),
                UnorderedElementsAre(BoxClipInfo{2, 0, 4}, BoxClipInfo{2, 0, 6}, FieldsAre(0, _, _)));
    std::vector<BoxUse::HaveCharInfo> chars;
    std::vector<BoxUse::HaveItemInfo> items;
    std::vector<BoxUse::HaveSkinInfo> skins{{0, 4}};
    EXPECT_THAT(config.Box_All(1, chars, items, skins),
                ElementsAre(BoxClipInfo{2, 0, 6}, FieldsAre(0, _, _), FieldsAre(0, _, _)));
}

TEST_F(BoxesTest, TheShippedBoxesAreFullSeededByTheSecondAndAgreeWithTheTables) {
    const BoxUse& config = Player()->GetBoxManager();
    for (const auto& box : config.list_box) {
        const Entries roll = config.Box_All_Haiwai(box.id);
        EXPECT_EQ(Count(roll), box.num);
        Clock::Advance(TimeSpan::FromMinutes(1));
        EXPECT_EQ(config.Box_All_Haiwai(box.id), roll);
    }
    for (const auto& skin : config.list_skin) {
        EXPECT_EQ(DataSkin::Instance().GetSkinInfoAll(SkinType{skin.type}, skin.index).star, skin.star);
    }
    for (const auto& clip : config.list_powerClip) {
        const auto row = DataItem::Instance().GetPowerClipByItemId(clip.itemId).powerClip;
        EXPECT_THAT(clip,
                    FieldsAre(_, row.group, ElementsAreArray(row.levelUpNum), ElementsAreArray(row.power), row.price));
    }
    for (const auto& character : config.list_charClip) {
        const auto& row = DataChar::Instance().list_char.at(character.charId);
        EXPECT_THAT(character,
                    FieldsAre(row.clipItemId, _, int(row.group), ElementsAreArray(row.price), row.useCoin, _));
    }
}

TEST_F(BoxesTest, TheFifthAdBoxStartsTheWaitAndTheCoinBoxTakesItsPrice) {
    GoOnline();
    const Ref<PD_ADBox> boxes = Player()->AdBox();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(boxes->GetAdTimeState().canLook);
        boxes->AdNumAdd();
    }
    Wait(10.5f);
    EXPECT_THAT(boxes->GetAdTimeState(), FieldsAre(false, 29, 49));

    Serve(LotteryReq, Hex("01 0000 0000 C8000000 0300 0400 05000000"));
    Answers<Entries> rewards;
    boxes->Net_GetSkinBox(6, rewards);
    Settle();
    EXPECT_THAT(rewards.Only(), ElementsAre(BoxClipInfo{3, 4, 5}));
    EXPECT_EQ(Player()->GetCoin(), 300);
}

TEST_F(BoxesTest, AnOfflineChestUnlocksThroughARestartAndOnlyItsRealOpeningCounts) {
    PD_UserGoldBox::Instance()->CreatGoldBox({}, true);
    PD_UserGoldBox::Instance()->UnlockBox(0, {});
    const DateTime due = PD_UserGoldBox::Instance()->UserData().allBox[0].unlockDT;
    Restart();
    Answers<int> openings, ready;
    PD_UserGoldBox::openBoxByDTEvent().Add(openings);
    PD_UserGoldBox::boxIsReadyEvent().Add(ready);
    Opened opened;
    Clock::SetDate(due.AddSeconds(-20));
    PD_UserGoldBox::Instance()->OpenBoxByDt(0, false, opened);
    Wait(22);
    EXPECT_EQ(opened.Take<3>(), "faild");
    EXPECT_EQ(ready.Only(), 0);
    PD_UserGoldBox::Instance()->OpenBoxByDt(0, false, opened);
    Settle();
    EXPECT_THAT(opened.Only(), ElementsAre(BoxClipInfo::coin_1000));
    EXPECT_EQ(openings.Only(), 0);
}

TEST_F(BoxesTest, OfflineAChestUnlockedWhileTheClockRanAheadIsReadyAfterItsOwnTimeOnceTheClockIsPutRight) {
    const DateTime start = DateTime::Now();
    Clock::SetDate(start.AddDays(1));
    PD_UserGoldBox::Instance()->CreatGoldBox({}, true);  // The first chest is a guide chest of type 5: 7199 s.
    PD_UserGoldBox::Instance()->UnlockBox(0, {});
    Clock::SetDate(start);
    Settle();
    EXPECT_EQ(PD_UserGoldBox::Instance()->UserData().allBox[0].RemaindUnlockMinutes(), 120);
    // The unlock that started again is what the file keeps.
    Restart();
    Answers<int> ready;
    PD_UserGoldBox::boxIsReadyEvent().Add(ready);
    PD_UserGoldBox::Instance()->LoadUserData({});
    Clock::SetDate(start.AddSeconds(7200));
    Settle();
    EXPECT_EQ(ready.Only(), 0);
}

TEST_F(BoxesTest, AnOnlineOpeningSplitsOffItsCostAndAFailedReloadKeepsTheOtherChests) {
    GoOnline();
    const Ref<PD_UserGoldBox> chests = PD_UserGoldBox::Instance();
    Serve(GetMyTreasureReq, Hex("02 01 00000000 01 0000 02 0000"));
    chests->LoadUserData({});
    Settle();
    Opened opened;
    Serve(LotteryReq, Hex("FD"));
    chests->OpenBoxByAdToken(0, false, opened);
    Settle();
    EXPECT_EQ(opened.Take<3>(), "pool");

    Ignore(GetMyTreasureReq);
    Serve(LotteryReq, Hex("01 1127 0100 1E000000 0300 0400 05000000"));
    chests->OpenBoxByAdToken(0, false, opened);
    Wait(16);
    EXPECT_THAT(opened.all, ElementsAre(FieldsAre(Entries{{3, 4, 5}}, Entries{{0, 1, -30}}, 2, "ok")));
    EXPECT_TRUE(chests->UserData().allBox[0].IsEmpty());
    EXPECT_EQ(chests->UserData().allBox[1].boxType, 2);
}

// The chests asked for over a link that lies dead, its loss not noticed yet, are asked for again once the player is
// signed in anew: the lobby's row, where the match's chest goes and the guide finds its chest, still loads.
TEST_F(BoxesTest, TheChestsAskedForOverADeadLinkLoadOnceItIsRelinked) {
    GoOnline();
    const Ref<PD_UserGoldBox> chests = PD_UserGoldBox::Instance();
    Serve(SignUpReq, "ok");
    Serve(GetMyTreasureReq, Hex("02 01 00000000 05 0000 02 0000"));
    Answers<UserGoldBox, std::string> loaded;
    ASSERT_TRUE(AskOverADeadLink([&] { chests->LoadUserData(loaded); }));
    EXPECT_THAT(peer.Payloads(GetMyTreasureReq), SizeIs(1));
    EXPECT_EQ(loaded.Only<1>(), "ok");
    EXPECT_EQ(chests->UserData().allBox.at(0).boxType, 5);
}

// A chest opened over a link that lies dead, its loss not noticed yet, is opened again once the player is signed in
// anew, and opens once.
TEST_F(BoxesTest, AChestOpenedOverADeadLinkOpensOnceItIsRelinked) {
    const Ref<PD_UserGoldBox> chests = LoadOneChest();
    Serve(LotteryReq, Hex("01 0000 0000 E8030000"));
    Opened opened;
    ASSERT_TRUE(AskOverADeadLink([&] { chests->OpenBoxByAdToken(0, false, opened); }));
    EXPECT_THAT(peer.Payloads(LotteryReq), SizeIs(1));
    EXPECT_THAT(opened.all, ElementsAre(FieldsAre(Entries{BoxClipInfo::coin_1000}, Entries{}, _, "ok")));
}

// An unlock started over a link that lies dead, its loss not noticed yet, is asked again once the player is signed in
// anew, and once.
TEST_F(BoxesTest, AnUnlockStartedOverADeadLinkStartsOnceItIsRelinked) {
    const Ref<PD_UserGoldBox> chests = LoadOneChest();
    Serve(BeginUnlockReq, Hex("02000000") + Utf8("ok"));
    Answers<UserGoldBox, std::string> started;
    ASSERT_TRUE(AskOverADeadLink([&] { chests->UnlockBox(0, started); }));
    EXPECT_THAT(peer.Payloads(BeginUnlockReq), SizeIs(1));
    EXPECT_EQ(started.Only<1>(), "ok");
}

// The answers of a chest's opening and of the day's box, cut at any byte: once the player is signed in anew, the part
// of the record that each changes is read back first, and shows it done, so nothing goes again and the player sees
// what the first send brought: the chest's reveal with the coins, the skins and the pieces that the backend's records
// gained and the cash tokens that they lost, the box opened. The ad coins spent meanwhile are no cost of a chest
// opened for cash, and talent clips are no goods that a reveal shows.
TEST_F(BoxesTest, AnOpeningWhoseAnswerACutLostShowsWhatTheBackendGranted) {
    using Way = ScriptedPeer::Way;
    ASSERT_TRUE(PD_Skin::IsKnownSkin(0, 5));
    const Ref<PD_UserGoldBox> chests = LoadOneChest();
    const UserGoldBox before = chests->UserData();
    for (const int64_t byte : {0, 5, 14}) {
        SCOPED_TRACE(byte);
        Serve(GetMyTreasureReq, UserGoldBox::GetBytes(before));
        Serve(GetPlayerDataReq, Utf8("PID=7\nAccount=dj1\nPName=Ann\nCoin=500\nAdCoin=10\nCash=5\n"));
        Serve(SkinListReq, Hex("0000 0100"));
        Serve(LoadItemListReq, "3,5,2\n101,6\n1006,2\n201,7");
        chests->LoadUserData({}, true);
        Player()->Net_GetPlayerData({});
        Player()->Skin()->Net_LoadSkin(false, {});
        Player()->Item()->Net_LoadItem({});
        Settle();
        peer.ForgetReceived();
        peer.When(LotteryReq).AnswerWith(LotteryRes, [&](const Bytes&) {
            UserGoldBox opened = before;
            opened.allBox[0].SetAsEmpty();
            Serve(GetMyTreasureReq, UserGoldBox::GetBytes(opened));
            Serve(GetPlayerDataReq, Utf8("PID=7\nAccount=dj1\nPName=Ann\nCoin=1500\nAdCoin=7\nCash=3\n"));
            Serve(SkinListReq, Hex("0000 0100 0000 0500"));
            Serve(LoadItemListReq, "3,6,2\n101,6\n1006,4\n201,9");
            return Hex("01 0000 0000 E8030000");
        });
        peer.CutAt({Way::Out, 0, byte, LotteryRes});
        Opened opened;
        chests->OpenBoxByCashToken(0, false, opened);
        ASSERT_TRUE(WaitUntil([&] { return !opened.all.empty(); }, 40));
        Settle();
        EXPECT_THAT(peer.Payloads(LotteryReq), SizeIs(1));
        const Entries goods{BoxClipInfo::coin_1000,
                            {BoxClipInfo::Skin, 0, 5},
                            {BoxClipInfo::PowerClip, 3, 1},
                            {BoxClipInfo::SkinPiece, 1006, 2}};
        const Entries cost{{BoxClipInfo::Currency, BoxClipInfo::Cash, -2}};
        EXPECT_THAT(opened.all, ElementsAre(FieldsAre(goods, cost, _, "ok")));
        EXPECT_TRUE(chests->UserData().allBox[0].IsEmpty());

        // The day's second box; the backend held two, one opened.
        const auto day = [](uint8_t opened) {
            return ByteWriter{}.Int32(2).UInt8(0).UInt8(0).UInt8(opened).Date(DateTime::Now()).Data();
        };
        Serve(CheckDailyBoxReq, day(1));
        const Ref<PD_UserDailyBox> boxes = PD_UserDailyBox::Instance();
        boxes->CheckDailiBoxData({}, {}, true);
        Settle();
        ASSERT_EQ(boxes->UserData().mDailiOpend, 1);
        peer.When(OpenDailyBoxReq).AnswerWith(OpenDailyBoxRes, [&](const Bytes&) {
            Serve(CheckDailyBoxReq, day(2));
            return Utf8("ok");
        });
        peer.CutAt({Way::Out, 0, byte, OpenDailyBoxRes});
        DailyAnswers claimed;
        boxes->OpenDailiBox({}, claimed);
        ASSERT_TRUE(WaitUntil([&] { return !claimed.all.empty(); }, 40));
        EXPECT_THAT(peer.Payloads(OpenDailyBoxReq), SizeIs(1));
        EXPECT_EQ(claimed.Only<2>(), "ok");
        EXPECT_EQ(boxes->UserData().mDailiOpend, 2);
    }
}

// A chest whose unlock has not begun, opened for tokens with the spare chest moved into its slot, leaves the row as
// it was where that chest is of the same type: the tokens that the backend's balance lost tell that the send whose
// answer a cut lost opened it, and a send that the cut lost on its way in goes again.
TEST_F(BoxesTest, AChestWhoseTwinMovedInIsToldApartByTheTokensItCost) {
    using Way = ScriptedPeer::Way;
    GoOnline();
    Serve(SignUpReq, "ok");
    const Ref<PD_UserGoldBox> chests = PD_UserGoldBox::Instance();
    for (const Way way : {Way::Out, Way::In}) {
        SCOPED_TRACE(static_cast<int>(way));
        Serve(GetMyTreasureReq, Hex("02 01 00000000 02 0000 02 0000"));
        Serve(GetPlayerDataReq, Utf8("PID=7\nAccount=dj1\nPName=Ann\nCoin=500\nCash=5\n"));
        Serve(SkinListReq, Bytes{});
        Serve(LoadItemListReq, "");
        chests->LoadUserData({}, true);
        Player()->Net_GetPlayerData({});
        Settle();
        peer.ForgetReceived();
        int openings = 0;
        peer.When(LotteryReq).AnswerWith(LotteryRes, [&](const Bytes&) {
            ++openings;  // The spare chest, of the same type, takes the slot: the row reads as before.
            Serve(GetPlayerDataReq, Utf8("PID=7\nAccount=dj1\nPName=Ann\nCoin=700\nCash=4\n"));
            return Hex("01 0000 0000 C8000000");
        });
        peer.CutAt({way, 0, 3, way == Way::Out ? LotteryRes : LotteryReq});
        Opened opened;
        chests->OpenBoxByCashToken(0, true, opened);
        ASSERT_TRUE(WaitUntil([&] { return !opened.all.empty(); }, 40));
        Settle();
        EXPECT_EQ(openings, 1);
        EXPECT_THAT(opened.Only(), ElementsAre(BoxClipInfo{0, 0, 200}));
    }
}

// A speed-up whose answer a cut lost, at any byte, is read back once the player is signed in anew: the row shows the
// chest sped up, so it does not go again and the player hears that it worked; one that the cut lost on its way in
// goes again.
TEST_F(BoxesTest, ASpeedUpWhoseAnswerACutLostIsSentAgainOnlyWhereTheRowShowsItUndone) {
    using Way = ScriptedPeer::Way;
    const Ref<PD_UserGoldBox> chests = LoadOneChest();
    const UserGoldBox before = chests->UserData();
    Answers<int> spedUpEvents;
    PD_UserGoldBox::trueboByADEvent().Add(spedUpEvents);
    for (const auto& [way, byte] : {std::pair{Way::Out, 0}, {Way::Out, 7}, {Way::In, 3}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(way) << " " << byte);
        Serve(GetMyTreasureReq, UserGoldBox::GetBytes(before));
        chests->LoadUserData({}, true);
        Settle();
        peer.ForgetReceived();
        int spedUp = 0;
        peer.When(TruboBoxReq).AnswerWith(TruboBoxRes, [&](const Bytes&) {
            ++spedUp;
            UserGoldBox now = before;
            now.allBox[0].BeginUnlock();
            now.allBox[0].TruboByAD();
            Serve(GetMyTreasureReq, UserGoldBox::GetBytes(now));
            return Hex("02000000") + Utf8("ok");
        });
        peer.CutAt({way, 0, byte, way == Way::Out ? TruboBoxRes : TruboBoxReq});
        Answers<UserGoldBox, std::string> answered;
        chests->TruboAdByAD(0, answered);
        ASSERT_TRUE(WaitUntil([&] { return !answered.all.empty(); }, 40));
        Settle();
        EXPECT_EQ(spedUp, 1);
        EXPECT_EQ(answered.Only<1>(), "ok");
        EXPECT_EQ(spedUpEvents.Take(), 0);
        if (way == Way::Out) {
            EXPECT_TRUE(chests->UserData().allBox[0].IsTruboByAD());
        }
    }
}

// With no cut, a chest's unlock, speed-up and opening send what they always have: the change alone, and after an
// opening the row read back. What a lost answer would be told by is read only after one.
TEST_F(BoxesTest, AChestChangeWithNoCutSendsOnlyTheChangeAndItsReads) {
    const Ref<PD_UserGoldBox> chests = LoadOneChest();
    const UserGoldBox before = chests->UserData();
    Serve(BeginUnlockReq, Hex("02000000") + Utf8("ok"));
    Serve(TruboBoxReq, Hex("02000000") + Utf8("ok"));
    Serve(LotteryReq, Hex("01 0000 0000 E8030000"));
    const auto types = [](std::initializer_list<DBMsgType> list) {
        std::vector<int32_t> numbers;
        for (const DBMsgType type : list) numbers.push_back(static_cast<int32_t>(type));
        return numbers;
    };
    Answers<UserGoldBox, std::string> changed;
    Opened opened;
    const struct {
        const char* name;
        std::function<void()> change;
        std::vector<int32_t> sent;
    } cases[] = {
        {"unlock", [&] { chests->UnlockBox(0, changed); }, types({BeginUnlockReq})},
        {"speed-up", [&] { chests->TruboAdByAD(0, changed); }, types({TruboBoxReq})},
        {"ad tokens", [&] { chests->OpenBoxByAdToken(0, false, opened); }, types({LotteryReq, GetMyTreasureReq})},
        {"cash tokens", [&] { chests->OpenBoxByCashToken(0, false, opened); }, types({LotteryReq, GetMyTreasureReq})},
        {"time", [&] { chests->OpenBoxByDt(0, false, opened); }, types({LotteryReq, GetMyTreasureReq})},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Serve(GetMyTreasureReq, UserGoldBox::GetBytes(before));
        chests->LoadUserData({}, true);
        Settle();
        peer.ForgetReceived();
        test.change();
        Settle();
        std::vector<int32_t> sent;
        for (const ScriptedPeer::Frame& frame : peer.Frames()) {
            if (frame.type != static_cast<int32_t>(KeepAliveReq)) sent.push_back(frame.type);
        }
        EXPECT_EQ(sent, test.sent);
        EXPECT_EQ(changed.all.empty() ? opened.Take<3>() : changed.Take<1>(), "ok");
    }
}

// A change whose every send is lost, the last one's answer alone, is read back once more before its time-out: the
// row shows the unlock that the last send started, and the player hears that it worked.
TEST_F(BoxesTest, AChangeWhoseLastSendLostItsAnswerIsReadBackBeforeItTimesOut) {
    using Way = ScriptedPeer::Way;
    const Ref<PD_UserGoldBox> chests = LoadOneChest();
    const UserGoldBox before = chests->UserData();
    Serve(GetMyTreasureReq, UserGoldBox::GetBytes(before));
    int started = 0;
    peer.When(BeginUnlockReq).AnswerWith(BeginUnlockRes, [&](const Bytes&) {
        ++started;
        UserGoldBox now = before;
        now.allBox[0].BeginUnlock();
        Serve(GetMyTreasureReq, UserGoldBox::GetBytes(now));
        return Hex("02000000") + Utf8("ok");
    });
    const size_t cutsBefore = peer.LandedCuts().size();
    Answers<UserGoldBox, std::string> answered;
    peer.CutAt({Way::In, 0, 3, BeginUnlockReq});
    chests->UnlockBox(0, answered);
    for (const Way next : {Way::In, Way::Out}) {
        const size_t landed = peer.LandedCuts().size() + 1;
        ASSERT_TRUE(WaitUntil([&] { return peer.LandedCuts().size() == landed; }, 40));
        peer.CutAt({next, 0, 3, next == Way::Out ? BeginUnlockRes : BeginUnlockReq});
    }
    ASSERT_TRUE(WaitUntil([&] { return !answered.all.empty(); }, 60));
    Settle();
    EXPECT_EQ(peer.LandedCuts().size(), cutsBefore + 3);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(answered.Only<1>(), "ok");
    EXPECT_TRUE(chests->UserData().allBox[0].IsBeginUnlock());
}

// A match's chest whose answer is lost, to a cut of the answer or a link gone silent, is looked for in the row read
// back once the player has signed in anew: the backend put it there once, and it goes again only where it is not.
TEST_F(BoxesTest, AMatchsChestWhoseAnswerIsLostIsPutIntoTheRowOnce) {
    const Ref<PD_UserGoldBox> chests = LoadOneChest();
    SignInFirst();
    UserGoldBox row;  // As the backend holds it: four slots, the first with a chest.
    row.allBox.at(0).boxType = 2;
    int created = 0;
    peer.When(CreateTreasureReq).AnswerWith(CreateTreasureRes, [&](const Bytes&) {
        ++created;
        int32_t slot = 0;
        while (!row.allBox.at(slot).IsEmpty()) ++slot;
        row.allBox[slot].boxType = 3;
        return ByteWriter{}.UInt8(3).Int32(slot).Data();
    });
    peer.When(GetMyTreasureReq).AnswerWith(GetMyTreasureRes, [&](const Bytes&) { return UserGoldBox::GetBytes(row); });
    chests->LoadUserData({}, true);
    Settle();
    ASSERT_EQ(chests->UserData().nBoxCnt, 4);
    for (const bool isSilent : {false, true}) {
        SCOPED_TRACE(isSilent ? "silent" : "cut");
        const int createdBefore = created;
        const size_t sends = peer.Payloads(CreateTreasureReq).size();
        isSilent ? peer.GoSilent() : peer.CutAt({ScriptedPeer::Way::Out, 0, 2, CreateTreasureRes});
        Answers<GoldBoxInfo, int, std::string> answered;
        chests->CreatGoldBox(answered, true);
        ASSERT_TRUE(WaitUntil([&] { return !answered.all.empty(); }, 60));
        Wait(20);
        EXPECT_EQ(created, createdBefore + 1);
        EXPECT_THAT(peer.Payloads(CreateTreasureReq), SizeIs(sends + 1));  // The silent link swallowed the first.
        ASSERT_EQ(answered.Only<2>(), "ok");
        const int slot = answered.Only<1>();
        EXPECT_EQ(slot, createdBefore + 1);
        EXPECT_EQ(answered.Only<0>().boxType, 3);
        EXPECT_EQ(chests->UserData().allBox.at(slot).boxType, 3);
    }
    EXPECT_THAT(peer.UnsignedFrames(), IsEmpty());
}

TEST_F(BoxesTest, TwoChestsOpenedAtOnceGetTheirOwnRewards) {
    GoOnline();
    const Ref<PD_UserGoldBox> chests = PD_UserGoldBox::Instance();
    Serve(GetMyTreasureReq, Hex("02 01 00000000 01 0000 02 0000"));
    chests->LoadUserData({});
    Settle();
    // The reward names the slot: lottery, cost and then the slot come first in the request.
    peer.When(LotteryReq).AnswerWith(LotteryRes, [](const Bytes& request) {
        return Hex("01 0000 0000") + Bytes{request.at(3), 0, 0, 0};
    });
    Opened first, second;
    chests->OpenBoxByDt(0, false, first);
    chests->OpenBoxByDt(1, false, second);
    Wait(2);
    EXPECT_THAT(first.Only(), ElementsAre(BoxClipInfo{0, 0, 0}));
    EXPECT_THAT(second.Only(), ElementsAre(BoxClipInfo{0, 0, 1}));
}

TEST_F(BoxesTest, DailyBoxesOutlastARestartAndStartAgainOnceAllAreOpenOnANewDay) {
    for (int match = 0; match < 6; ++match) PD_UserDailyBox::Instance()->OnGameLevelEnd();
    Restart();
    const Ref<PD_UserDailyBox> boxes = PD_UserDailyBox::Instance();
    DailyAnswers answer;
    for (int box = 0; box < 6; ++box) {
        boxes->OpenDailiBox({}, answer);
        Settle();
        EXPECT_EQ(answer.Take<2>(), box < 5 ? "ok" : "full");
    }
    EXPECT_THAT(*DataFolder::Read("dailiBox.txt"), AllOf(StartsWith("0,0,0,0,0\n5\n"), EndsWith("\n5\n5\n")));
    Clock::Advance(TimeSpan::FromDays(1));
    Wait(2);
    boxes->OnGameLevelEnd();
    for (const bool isDeveloper : {false, true}) {
        boxes->developerKeys = isDeveloper;
        Input::Feed::KeyDown(Key::D);
        Input::Feed::KeyDown(Key::B);
        Step(2);
        Input::Feed::ReleaseAll();
        Step(2);
        EXPECT_THAT(boxes->UserData().mDailiBoxs, SizeIs(isDeveloper ? 2 : 1));
    }
}

// A match's daily box is asked for again until the server answers, unless the day's boxes, read back, show that the
// send whose answer was lost, here to a cut, added it.
TEST_F(BoxesTest, AMatchsDailyBoxIsAskedForUntilTheServerAnswers) {
    GoOnline();
    Serve(SignUpReq, "ok");
    const auto day = [](int boxes) {
        ByteWriter record;
        record.Int32(boxes);
        for (int box = 0; box < boxes; ++box) record.UInt8(0);
        return record.UInt8(0).Date(DateTime::Now()).Data();
    };
    Serve(CheckDailyBoxReq, day(0));
    const Ref<PD_UserDailyBox> boxes = PD_UserDailyBox::Instance();
    boxes->OnGameLevelEnd();
    Wait(5);
    Serve(AddDailyBoxReq, "ok");
    Wait(30);
    EXPECT_THAT(boxes->UserData().mDailiBoxs, SizeIs(1));
    EXPECT_THAT(peer.Payloads(AddDailyBoxReq), SizeIs(2));

    peer.When(AddDailyBoxReq).AnswerWith(AddDailyBoxRes, [&](const Bytes&) {
        Serve(CheckDailyBoxReq, day(2));
        return Utf8("ok");
    });
    peer.CutAt({ScriptedPeer::Way::Out, 0, 6, AddDailyBoxRes});
    boxes->OnGameLevelEnd();
    ASSERT_TRUE(WaitUntil([&] { return boxes->UserData().mDailiBoxs.size() == 2; }, 60));
    Wait(30);
    EXPECT_THAT(boxes->UserData().mDailiBoxs, SizeIs(2));
    EXPECT_THAT(peer.Payloads(AddDailyBoxReq), SizeIs(3));
}

// A read-back of the day's boxes that comes damaged fails at once; the box is read back a few times, not at every
// round trip, and then waits for the next sign-in, where it is read back again and added once.
TEST_F(BoxesTest, AMatchsDailyBoxWhoseReadBackComesDamagedIsNotAskedForOverAndOver) {
    GoOnline();
    Serve(SignUpReq, "ok");
    Serve(CheckDailyBoxReq, Hex("FFFFFF7F"));
    peer.When(AddDailyBoxReq);  // Silent: its answer never comes.
    const Ref<PD_UserDailyBox> boxes = PD_UserDailyBox::Instance();
    boxes->OnGameLevelEnd();
    Wait(25);
    EXPECT_THAT(peer.Payloads(AddDailyBoxReq), SizeIs(1));
    EXPECT_LE(peer.Payloads(CheckDailyBoxReq).size(), 4u);
}

// A match's box whose answer is lost, to a cut of the answer, a dropped link or one gone silent, is read back over the
// new link once the player has signed in there, and added once: the first send added it, or never reached the backend.
TEST_F(BoxesTest, AMatchsDailyBoxWhoseAnswerIsLostIsAddedOnce) {
    // Made before the client, as in the game, so that it hears the time-out on the frame after the client's.
    const Ref<PD_UserDailyBox> boxes = PD_UserDailyBox::Instance();
    GoOnline();
    boxes->UseServerData(true);
    SignInFirst();
    Serve(SignUpReq, "ok");
    int added = 0;
    const auto record = [&added] {
        ByteWriter boxes;
        boxes.Int32(added);
        for (int box = 0; box < added; ++box) boxes.UInt8(0);
        return boxes.UInt8(0).Date(DateTime::Now()).Data();
    };
    peer.When(CheckDailyBoxReq).AnswerWith(CheckDailyBoxRes, [&](const Bytes&) { return record(); });
    boxes->CheckDailiBoxData({}, {}, true);
    Settle();

    enum class Loss { AnswerCut, LinkDropped, LinkSilent };
    for (const Loss loss : {Loss::AnswerCut, Loss::LinkDropped, Loss::LinkSilent}) {
        SCOPED_TRACE(static_cast<int>(loss));
        const int relinks = PD_Net::Relinks();
        const int before = added;
        const size_t sends = peer.Payloads(AddDailyBoxReq).size();
        // The backend adds each box that reaches it; the answer is lost with the link.
        peer.When(AddDailyBoxReq).AnswerFrame([&](const Bytes&) {
            ++added;
            return ScriptedPeer::Frame{
                loss == Loss::LinkDropped ? ScriptedPeer::NoFrame : static_cast<int32_t>(AddDailyBoxRes), Utf8("ok")};
        });
        if (loss == Loss::AnswerCut) peer.CutAt({ScriptedPeer::Way::Out, 0, 6, AddDailyBoxRes});
        if (loss == Loss::LinkSilent) peer.GoSilent();
        boxes->OnGameLevelEnd();
        if (loss == Loss::LinkDropped) {
            ASSERT_TRUE(WaitUntil([&] { return peer.Payloads(AddDailyBoxReq).size() > sends; }, 5));
            peer.DropConnection();
        }
        // A frame of a window lasts long enough for the new link to connect before the time-out is heard.
        ASSERT_TRUE(WaitUntil([] { return PD_Net::Instance()->Net_LinkState == PD_Net::NetLinkState::linking; }, 30));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_TRUE(WaitUntil([&] { return PD_Net::Relinks() > relinks; }, 30));
        Wait(40);
        EXPECT_EQ(added, before + 1);
        EXPECT_THAT(boxes->UserData().mDailiBoxs, SizeIs(before + 1));
        // A silent link drops the first send; otherwise it reached the backend, which added the box.
        EXPECT_THAT(peer.Payloads(AddDailyBoxReq), SizeIs(sends + 1));
    }
    EXPECT_THAT(peer.UnsignedFrames(), IsEmpty());
}

// A match's box whose answer a cut lost, over a relink whose own sign-in is cut as well, on its way in or its answer's
// way out: the relink links once more and signs in there, and only then is the box read back, and added once.
TEST_F(BoxesTest, AMatchsDailyBoxIsAddedOnceWhenTheRelinksOwnSignInIsCutToo) {
    using Way = ScriptedPeer::Way;
    const Ref<PD_UserDailyBox> boxes = PD_UserDailyBox::Instance();
    GoOnline();
    boxes->UseServerData(true);
    SignInFirst();
    Serve(SignUpReq, "ok");
    int added = 0;
    peer.When(CheckDailyBoxReq).AnswerWith(CheckDailyBoxRes, [&added](const Bytes&) {
        ByteWriter record;
        record.Int32(added);
        for (int box = 0; box < added; ++box) record.UInt8(0);
        return record.UInt8(0).Date(DateTime::Now()).Data();
    });
    boxes->CheckDailiBoxData({}, {}, true);
    Settle();
    for (const Way signInCut : {Way::In, Way::Out}) {
        SCOPED_TRACE(signInCut == Way::In ? "sign-in cut" : "sign-in's answer cut");
        const int relinks = PD_Net::Relinks();
        const int before = added;
        const size_t cutsBefore = peer.LandedCuts().size();
        const size_t sends = peer.Payloads(AddDailyBoxReq).size();
        peer.When(AddDailyBoxReq).AnswerWith(AddDailyBoxRes, [&added](const Bytes&) {
            ++added;
            return Utf8("ok");
        });
        peer.CutAt({Way::Out, 0, 6, AddDailyBoxRes});
        boxes->OnGameLevelEnd();
        ASSERT_TRUE(WaitUntil([&] { return peer.LandedCuts().size() > cutsBefore; }, 5));
        peer.CutAt({signInCut, 0, 5, signInCut == Way::In ? SignUpReq : SignUpRes});
        ASSERT_TRUE(WaitUntil([&] { return PD_Net::Relinks() > relinks; }, 30));
        Wait(30);
        EXPECT_EQ(peer.LandedCuts().size(), cutsBefore + 2);
        EXPECT_EQ(PD_Net::Relinks(), relinks + 1);
        EXPECT_EQ(added, before + 1);
        EXPECT_THAT(boxes->UserData().mDailiBoxs, SizeIs(before + 1));
        EXPECT_THAT(peer.Payloads(AddDailyBoxReq), SizeIs(sends + 1));
    }
    EXPECT_THAT(peer.UnsignedFrames(), IsEmpty());
}

// A daily box claimed over a link that lies dead, its loss not noticed yet, is claimed again once the player is signed
// in anew, and opens once.
TEST_F(BoxesTest, ADailyBoxClaimedOverADeadLinkOpensOnceItIsRelinked) {
    GoOnline();
    Serve(SignUpReq, "ok");
    Serve(OpenDailyBoxReq, "ok");
    Serve(CheckDailyBoxReq, ByteWriter{}.Int32(1).UInt8(0).UInt8(0).Date(DateTime::Now()).Data());
    DailyAnswers opened;
    ASSERT_TRUE(AskOverADeadLink([&] { PD_UserDailyBox::Instance()->OpenDailiBox({}, opened); }));
    EXPECT_THAT(peer.Payloads(OpenDailyBoxReq), SizeIs(1));
    EXPECT_EQ(opened.Only<2>(), "ok");
}

// A claim whose answer was lost with the link is read back before it goes again: one that the record does not show
// done goes again, and one that it shows done does not.
TEST_F(BoxesTest, AClaimWhoseAnswerWasLostIsReadBackBeforeItGoesAgain) {
    const Ref<PD_UserGoldBox> chests = LoadOneChest();
    Serve(GetMyTreasureReq, Hex("02 01 00000000 05 0000 02 0000"));
    Answers<UserGoldBox, std::string> started;
    ASSERT_TRUE(LoseTheAnswer(BeginUnlockReq, BeginUnlockRes, Hex("05000000") + Utf8("faild"),
                              [&] { chests->UnlockBox(0, started); }));
    EXPECT_EQ(started.Take<1>(), "faild");  // The row read back holds the chest as it was.

    UserGoldBox row = chests->UserData();
    row.allBox[0].BeginUnlock();
    Serve(GetMyTreasureReq, UserGoldBox::GetBytes(row));
    ASSERT_TRUE(LoseTheAnswer(BeginUnlockReq, BeginUnlockRes, Hex("05000000") + Utf8("faild"),
                              [&] { chests->UnlockBox(0, started); }));
    EXPECT_EQ(started.Only<1>(), "ok");
    EXPECT_TRUE(chests->UserData().allBox[0].IsBeginUnlock());
    EXPECT_THAT(peer.Payloads(BeginUnlockReq), SizeIs(3));

    // The last daily box of the day, opened by the lost send.
    Serve(CheckDailyBoxReq, ByteWriter{}.Int32(1).UInt8(1).UInt8(1).Date(DateTime::Now()).Data());
    DailyAnswers opened;
    ASSERT_TRUE(LoseTheAnswer(OpenDailyBoxReq, OpenDailyBoxRes, Utf8("full"),
                              [&] { PD_UserDailyBox::Instance()->OpenDailiBox({}, opened); }));
    EXPECT_THAT(peer.Payloads(OpenDailyBoxReq), SizeIs(1));
    EXPECT_EQ(opened.Only<2>(), "ok");
    EXPECT_EQ(PD_UserDailyBox::Instance()->UserData().mDailiOpend, 1);
}

TEST_F(BoxesTest, ADamagedFileIsSetAsideAndTheLoadStillAnswers) {
    for (const char* damaged : {"", "0,4,1\r\n1,0,20", "\x01\xff\n\n\n\n\n"}) {
        for (const char* file : {"goldBox.txt", "dailiBox.txt"}) DataFolder::Write(file, damaged);
        Answers<UserGoldBox, std::string> chests;
        DailyAnswers daily;
        PD_UserGoldBox::Instance()->LoadUserData(chests, true);
        PD_UserDailyBox::Instance()->CheckDailiBoxData({}, daily, true);
        Settle();
        EXPECT_EQ(chests.Only<1>(), "ok");
        EXPECT_EQ(daily.Only<2>(), "ok");
    }
    EXPECT_THAT(DataFolder::List(""), AllOf(testing::Contains(HasSubstr("goldBox")).Times(4),
                                            testing::Contains(HasSubstr("dailiBox")).Times(4)));
}

// A pipe would hold the load for ever, and a device or a huge file would fill the memory: each is named once and not
// read, and the boxes start afresh as from any file that cannot be read. Its content may be whole, so nothing is
// saved in its place, not even by a later change, until it has gone.
TEST_F(BoxesTest, ASaveThatIsNoRegularFileOrTooLargeIsNamedNotReadAndNotSavedOver) {
    namespace fs = std::filesystem;
    struct Holder {
        const char* file;
        void (*loadAndChange)();
    };
    const Holder holders[] = {
        {PD_UserDailyBox::FileName,
         [] {
             PD_UserDailyBox::Instance()->CheckDailiBoxData({}, {}, true);
             PD_UserDailyBox::Instance()->OnGameLevelEnd();
         }},
        {PD_UserGoldBox::FileName,
         [] {
             PD_UserGoldBox::Instance()->LoadUserData({}, true);
             PD_UserGoldBox::Instance()->CreatGoldBox({}, true);
         }},
    };
    const auto warnings = std::make_shared<std::vector<std::string>>();
    Log::OnLine().Add(Unowned, [warnings](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings->emplace_back(line);
    });
    for (const Holder& holder : holders) {
        for (const UnreadableFile& test : UnreadableFiles()) {
            SCOPED_TRACE(Format("{0} as {1}", holder.file, test.name));
            const fs::path path = DataFolder::Path() / holder.file;
            fs::remove(path);
            test.make(path);
            const auto type = fs::symlink_status(path).type();
            const auto size = type == fs::file_type::regular ? fs::file_size(path) : 0;
            warnings->clear();
            holder.loadAndChange();
            Settle();
            ASSERT_EQ(warnings->size(), 1u);
            EXPECT_THAT(warnings->front(), AllOf(HasSubstr(holder.file), HasSubstr(test.says)));
            EXPECT_EQ(fs::symlink_status(path).type(), type) << "saved over";
            if (type == fs::file_type::regular) {
                EXPECT_EQ(fs::file_size(path), size);
            }
            EXPECT_THAT(DataFolder::List(""), testing::Not(testing::Contains(HasSubstr(".damaged"))));
            fs::remove(path);
        }
        holder.loadAndChange();
        Settle();
        EXPECT_TRUE(Files::IsFile(DataFolder::Path() / holder.file)) << "saved once the file has gone";
    }
}

}  // namespace
