#include "backend/DBClient.h"
#include "data/text/TextKeys.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_Item.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/progress/PD_MinerData.h"
#include "support/ScriptedPeer.h"
#include "ui/framework/Screens.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/lab/MinerUI.h"
#include "ui/lobby/store/BudgetsPanel.h"
#include "ui/lobby/store/Panel_IAPStore.h"
#include "ui/lobby/store/RecyclePanel.h"

namespace {

using enum DBMsgType;
using PlayerData::PD_MinerData;

// A player with coins and rubies goes through the store and the lab, and starts again.
class StoreJourney : public LobbyTest {
protected:
    void GoOnline() {
        peer.When(KeepAliveReq).Answer(KeepAliveRes, Bytes{1});
        peer.KeepPaceWith([this] { return db ? db->GetClient() : nullptr; });
        const Ref<SceneObject> host = SceneObject::Create("DBServer");
        host->tag = DBClient::Tag;
        db = host->Add<DBClient>();
        db->ServerPort = peer.Port();
        Step(2);
        Player()->ResetPDManager();
    }

    // Three power clips at their top level, with one, two and three spare clips.
    static void GiveSpareClips() {
        const auto clips = Player()->PowerClip();
        for (int index = 0; index < 3; ++index) {
            const auto& clip = clips->GetAllPowerClip()[index];
            clips->SetPowerClip(clip.itemId, clip.levelMax, index + 1, true);
        }
    }

    ScriptedPeer peer;
    Ref<DBClient> db;
};

TEST_F(StoreJourney, BuysExchangesRunsTheLabAndFindsAllAsItWasAfterARestart) {
    Player()->SetGoldAdd(1000, false);
    EnterAsRegular();

    // The lab: another worker, production on the clock, a turbo and a collection.
    Drive("tap Btn_Lab\nwait 1\ntap Btn_Change\nwait 0.3");
    int index = 1;
    while (Player()->CharLevel()->GetCharLevelByCharType(CharPanel::charTypeArray[index]).level < 0) ++index;
    const CharType worker = CharPanel::charTypeArray[index];
    Drive(fmt::format("tap Chars/Box/List/Char{}\nwait 0.2\ntap Chars/Box/Btn_Submit\nwait 0.3", index + 1));
    if (Shows("Collect/Box")) Drive("tap Collect/Box/Buttons/Btn_Collect\nwait 0.5");
    ASSERT_EQ(PD_MinerData::Instance()->UserData().charType, static_cast<uint8_t>(worker));
    Wait(61);
    EXPECT_EQ(PD_MinerData::Instance()->UserData().mCollectCnt, 1);
    // The turbo is bought with an advert, which this desktop build never offers: the holder is asked directly.
    EXPECT_FALSE(Shows("Btn_Turbo"));
    PD_MinerData::Instance()->ADTrubo({});
    Wait(0.5f);
    EXPECT_TRUE(Shows("Btn_Turbo"));
    Wait(60);
    EXPECT_EQ(PD_MinerData::Instance()->UserData().mCollectCnt, 3);  // Two pieces in a period of turbo.
    const int workerClips = Player()->CharLevel()->GetTalentClipByCharType(worker).num;
    Drive("tap Btn_Collect\nwait 0.3\ntap Collect/Box/Buttons/Btn_Collect\nwait 0.5");
    EXPECT_EQ(Player()->CharLevel()->GetTalentClipByCharType(worker).num, workerClips + 3);
    Wait(20);
    const int stock = PD_MinerData::Instance()->UserData().mCollectCnt;
    Drive("tap Btn_Back\nwait-scene selection 10\nwait 1");

    // The store: a skin and coins for rubies (it sells no advert tickets where no advert is shown).
    const int coins = Player()->GetCoin();
    const int tickets = Player()->GetAdCoin();
    Drive("tap Btn_Shop\nwait 0.5\ntap Tab1\nwait 0.3\ntap Skins/List/Move/Tile1\nwait 0.3\ntap SumbitBtn\nwait 0.5");
    Drive("tap Tab0\nwait 0.3\ntap Exchange/List/Move/Tile1\nwait 0.3\ntap SumbitBtn\nwait 0.5");
    EXPECT_EQ(Player()->GetGold(), 1000 - 240 - 30);
    EXPECT_EQ(Player()->GetAdCoin(), tickets);
    EXPECT_EQ(Player()->GetCoin(), coins + 600);
    EXPECT_TRUE(Player()->Skin()->CheakIsHaveSkin(0, 4));

    const int rubies = Player()->GetGold();
    const int coinsNow = Player()->GetCoin();
    const int ticketsNow = Player()->GetAdCoin();
    Restart();
    EnterAsRegular();
    EXPECT_EQ(Player()->GetGold(), rubies);
    EXPECT_EQ(Player()->GetCoin(), coinsNow);
    EXPECT_EQ(Player()->GetAdCoin(), ticketsNow);
    EXPECT_TRUE(Player()->Skin()->CheakIsHaveSkin(0, 4));
    Drive("tap Btn_Lab\nwait 1");
    EXPECT_EQ(PD_MinerData::Instance()->UserData().charType, static_cast<uint8_t>(worker));
    EXPECT_GE(PD_MinerData::Instance()->UserData().mCollectCnt, stock);
}

TEST_F(StoreJourney, OnlineTheSpareClipsAreRecycledThroughTheServer) {
    EnterAsRegular();
    GoOnline();
    GiveSpareClips();
    const int before = Player()->GetGold();
    peer.When(ItemConvertToRubyReq).AnswerWith(ItemConvertToRubyRes, [](const Bytes& ids) {
        return ByteWriter{}.Int32(72).Data() + ids;
    });
    Drive(
        "tap Btn_Shop\nwait 0.5\ntap Tab2\nwait 0.5\nexpect-text Recycle/Foot/Total/Value 72\ntap Btn_Recycle\nwait "
        "0.5");
    ASSERT_EQ(peer.Payloads(ItemConvertToRubyReq).size(), 1u);
    EXPECT_EQ(peer.Payloads(ItemConvertToRubyReq).front().size(), 3 * sizeof(int32_t));
    EXPECT_EQ(Player()->GetGold(), before + 72);
    EXPECT_TRUE(Player()->Item()->GetAllItemOverage().empty());
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_recycle_ok)));
    EXPECT_TRUE(Shows("Recycle/List/Empty"));
}

// A skin whose purchase the server has not answered yet is not bought a second time by a second tap meanwhile: the
// wait takes the taps until the answer.
TEST_F(StoreJourney, OnlineASkinIsNotBoughtAgainWhileItsPurchaseIsUnanswered) {
    EnterAsRegular();
    GoOnline();
    Player()->SetGoldAdd(1000, false);
    const int rubies = Player()->GetGold();
    peer.When(InAppPurchaseReq).Answer(InAppPurchaseRes, "ok").After(1);
    Drive("tap Btn_Shop\nwait 0.5\ntap Tab1\nwait 0.5");
    Drive("tap Skins/List/Move/Tile1\nwait 0.3\ntap SumbitBtn\nwait 0.3");
    Drive("tap Skins/List/Move/Tile1\nwait 0.3");
    EXPECT_FALSE(Shows("SumbitBtn")) << "the wait takes the tap";
    Drive("wait 1");
    EXPECT_EQ(peer.Payloads(InAppPurchaseReq).size(), 1u);
    EXPECT_EQ(Player()->GetGold(), rubies - 240);
    EXPECT_TRUE(Player()->Skin()->CheakIsHaveSkin(0, 4));
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_store_buy_ok)));
}

// The answer of a recycling that comes once the player has moved on to another tab books the rubies and leaves that
// tab alone, the recycling tab closed under it.
TEST_F(StoreJourney, OnlineARecyclingAnsweredAfterTheTabIsLeftKeepsItClosed) {
    EnterAsRegular();
    GoOnline();
    GiveSpareClips();
    const int before = Player()->GetGold();
    peer.When(ItemConvertToRubyReq)
        .AnswerWith(ItemConvertToRubyRes, [](const Bytes& ids) { return ByteWriter{}.Int32(72).Data() + ids; })
        .After(1);
    Drive("tap Btn_Shop\nwait 0.5\ntap Tab2\nwait 0.5\ntap Btn_Recycle\nwait 0.2\ntap Tab1\nwait 1.5");
    EXPECT_EQ(Player()->GetGold(), before + 72);
    EXPECT_TRUE(Player()->Item()->GetAllItemOverage().empty());
    const auto store = Screens::Get<Panel_IAPStore>();
    EXPECT_TRUE(store->skinsPanel->object->ActiveInHierarchy());
    EXPECT_FALSE(store->recyclePanel->object->ActiveInHierarchy());
    Drive("tap Tab2\nwait 0.5");
    EXPECT_TRUE(Shows("Recycle/List/Empty"));
}

}  // namespace
