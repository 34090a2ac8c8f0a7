/*
 * Exercises the player's inventory holders through the calls the game makes, with a scripted
 * server online and stored preferences offline. Each case sets up an answer, a refusal or a
 * silence, calls a holder, lets time pass and reads back both the callback's result and the state
 * the holder kept. What a holder shows at once must agree in the end with the server's word, so
 * refusals and time-outs are followed by a look at the earlier value. The store case swaps in its
 * own purchase service, and the last one reads a stored string directly.
 */
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_IAP.h"
#include "playerdata/inventory/PD_Item.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/inventory/PD_Skin.h"
#include "services/store/IAPServiceMgr.h"
#include "support/PlayerDataTest.h"

using namespace PlayerData;
using testing::ElementsAre, testing::HasSubstr;

namespace {

using InventoryTest = PlayerDataTest;

TEST_F(InventoryTest, TheServersItemsReachTheirHoldersAndBadLinesAreSkipped) {
    GoOnline();
    Serve(LoadItemListReq, "3,5,2\n101,6\nx,1\n201,7\n600,1\n1006,2\n4,1,99\n99999,1\n5,9");
    Answers<bool> done;
    Player()->Item()->Net_LoadItem(done);
    Settle();
    EXPECT_TRUE(done.Only());
    EXPECT_THAT(Prefs::GetString("POWERCLIP"), HasSubstr("|3,2,5|4,8,1|5,0,0|"));
    EXPECT_EQ(Prefs::GetString("SKINCLIP"), "1006,2");
    EXPECT_EQ(Player()->CharLevel()->GetCharClipByCharType(CharType::hen).num, 6);
    EXPECT_EQ(Player()->CharLevel()->GetTalentClipByCharType(CharType::hen).num, 7);
}

TEST_F(InventoryTest, APowerClipUpgradeNeedsItsWholePriceOrTheServersWord) {
    Answers<bool> done;
    Player()->LocalDataAdd({{3, 3, 5}, {0, 0, 49}});
    Player()->PowerClip()->Net_UpPowerClip(3, done);
    EXPECT_FALSE(done.Take());

    Restart();
    GoOnline();
    Player()->PowerClip()->Net_UpPowerClip(3, done);
    WaitForTimeout();
    EXPECT_FALSE(done.Take());
    // Three little-endian integers, 1, 2 and 3; the last one becomes the coin balance, so the
    // holder takes the server's figure and does not work out the price itself.
    Serve(ItemUpgradeReq, Hex("01000000 02000000 03000000"));
    Player()->PowerClip()->Net_UpPowerClip(3, done);
    Settle();
    EXPECT_TRUE(done.Take());
    EXPECT_EQ(Player()->GetCoin(), 3);
}

TEST_F(InventoryTest, AnEquipThatIsRefusedOrUnansweredIsUndone) {
    GoOnline();
    const Ref<PD_Skin> skins = Player()->Skin();
    const auto equip = ChangedSkinReq;
    // Pairs of 16-bit type and skin: (0, 6), (0, 7), (9, 1) and (0, 32767). Only 6 and 7 are kept
    // as body skins; the unknown type and the skin out of range are dropped.
    Serve(SkinListReq, Hex("0000 0600 0000 0700 0900 0100 0000 FF7F"));
    skins->Net_LoadSkin(false, {});
    Settle();
    EXPECT_THAT(skins->GetSkinByType(SkinType::body), ElementsAre(6, 7));

    Answers<bool> done;
    // This refusal is heard with no Settle in between, so it is made inside the call, before the
    // server has any answer scripted for an equip.
    skins->SetSkinUse(CharType::scout, SkinType::body, 6, done);
    EXPECT_FALSE(done.Take());
    Serve(equip, "ok");
    skins->SetSkinUse(CharType::hen, SkinType::body, 6, done);
    Settle();
    EXPECT_TRUE(done.Take());
    // The second of two refusals must not fall back on the first.
    Serve(equip, "no");
    skins->SetSkinAdd(static_cast<int>(SkinType::body), 1, false);
    // Both requests are out before either is answered. A rollback to the value before each request
    // would turn 1 back into 7, itself refused; the right value is 6, the last one the server
    // confirmed.
    for (const int body : {7, 1}) skins->SetSkinUse(CharType::hen, SkinType::body, body, done);
    Settle();
    EXPECT_EQ(std::exchange(done.all, {}).size(), 2);
    EXPECT_EQ(skins->GetSkinUseByChar(CharType::hen)[0], 6);

    for (const bool isSilent : {false, true}) {
        isSilent ? Ignore(equip) : Serve(equip, "no");
        skins->SetSkinUse(CharType::hen, SkinType::body, 7, done);
        WaitForTimeout();
        EXPECT_FALSE(done.Take());
        EXPECT_EQ(skins->GetSkinUseByChar(CharType::hen)[0], 6);
        EXPECT_THAT(Prefs::GetString("SKIN_USE"), HasSubstr(",6|0|"));
    }
}

TEST_F(InventoryTest, EveryCallerOfATalentLoadIsAnsweredAndEachCharacterIsFetchedOnce) {
    GoOnline();
    const Ref<PD_Char> chars = Player()->CharLevel();
    const auto fetch = LoadCharAllTalentsReq;
    Answers<bool> first, second;
    chars->Net_GetCharTalentAll(first);
    chars->Net_GetCharTalentAll(second);
    WaitForTimeout();
    EXPECT_FALSE(first.Take() || second.Take());

    // The answer opens with the request's own bytes, so this one rule serves whichever character
    // is asked about.
    peer.When(fetch).AnswerWith(LoadCharAllTalentsRes,
                                [](const Bytes& who) { return who + Hex("11 41 81 00 00 00 00 00 05 06"); });
    chars->Net_GetCharTalentAll(first);
    Wait(2);
    EXPECT_TRUE(first.Take());
    EXPECT_THAT(chars->GetTalentUseByCharType(CharType::muscle), ElementsAre(4, 8));
    EXPECT_EQ(chars->GetCharTalentByCharType(CharType::muscle).level[1], 6);
    // No wait follows: once the talents are loaded, a further load is answered from memory within
    // the call.
    chars->Net_GetCharTalentAll(first);
    EXPECT_TRUE(first.Take());
}

TEST_F(InventoryTest, AStoreSkinIsOwnedOnlyAfterItsBudgetHasGoneThrough) {
    struct Store : Zarn_IAPService::IAPService {
        bool IsEnable() const override { return true; }
        std::vector<Zarn_IAPService::SkinBudget> GetAllSkinBudget() const override {
            return {{SkinType::body, 6, 1, 50001}};
        }
    };
    const Ref<PD_IAP> store = Player()->IAP();
    EXPECT_FALSE(store->IapIsOpen());
    Zarn_IAPService::IAPServiceMgr::Instance().Register(Zarn_IAPService::ServiceEnum::GOOGLE,
                                                        [](auto&) { return std::make_unique<Store>(); });
    store->Net_IAPInit(true, {});

    Answers<std::string> result;
    store->Net_BuySkinOne(SkinType::body, 7, result);
    EXPECT_EQ(result.Take(), "noSkin");
    // The poor pass has to come first: a skin once bought stays owned, and would then fail the
    // check that 0 gold buys nothing.
    for (const bool isRich : {false, true}) {
        Player()->SetGoldAdd(isRich ? 9999 : 0, true);
        store->Net_BuySkinOne(SkinType::body, 6, result);
        Settle();
        EXPECT_EQ(result.Take(), isRich ? "ok" : "not enough");
        EXPECT_EQ(Player()->Skin()->CheakIsHaveSkin(0, 6), isRich);
    }
}

// The home screen's model: a stored choice that names a skin the character cannot wear leaves the default.
TEST_F(InventoryTest, AStoredMainCharacterWearsOnlyItsOwnSkins) {
    const Ref<PD_Skin> skins = Player()->Skin();
    const struct {
        const char* stored;
        bool kept;
    } cases[] = {
        {"1|6|2", true},    // Henrietta, Strawberry Jam, Snowflakes.
        {"0|4|1", true},    // The chef, Barbecue Dad, the baguette.
        {"1|4|0", false},   // The chef's outfit on Henrietta.
        {"0|4|99", false},  // A weapon that does not exist.
        {"3|99|0", false},  // An outfit that does not exist.
        {"11|1|0", false},  // No such character.
        {"1|6", false},
    };
    for (const auto& [stored, kept] : cases) {
        Prefs::SetString(PD_Skin::CHARMAIN, stored);
        const PD_Skin::CharMainInfo main = skins->GetCharMainInfo();
        const std::string read = Format("{0}|{1}|{2}", static_cast<int>(main.cType), main.index, main.child);
        EXPECT_EQ(read == stored, kept) << stored;
        // One bad part resets all three: "0|4|99" reads as "0|0|0", not as "0|4|0" with the outfit
        // saved.
        if (!kept) {
            EXPECT_EQ(read, "0|0|0") << stored;
        }
    }
}

}  // namespace
