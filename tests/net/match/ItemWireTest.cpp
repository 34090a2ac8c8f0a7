#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "match/characters/CharacterCtrl.h"
#include "match/roomareas/G_PickableItem.h"
#include "net/match/OnlineMatchTest.h"
#include "net/match/SerializationCallbackScript.h"
#include "support/ScriptedPeer.h"

namespace {

using Character = Ref<CharacterCtrl>;

const Bytes MyId = Hex("EA 03 00 00"), BotA = Hex("EF D8 FF FF");
constexpr int32_t PickUpReq = 16, DropItem = 25, ShootingReq = 151, ShootingRes = 152, AI_ShootingReq = 268;
constexpr int16_t Shooter = 2;

// This client as a chicken against a shooter whom the other player plays.
class ItemWireTest : public OnlineMatchTest {
protected:
    void SetUp() override {
        OnlineMatchTest::SetUp();
        PlayUntilTheMatchRuns(CharGroupType::ck, Shooter);
        me = net->Myself().CharCtrl;
        hunter = net->OtherPlayers().at(raw->netId).CharCtrl;
        botA = net->OtherPlayers().at(-10001).CharCtrl;
        ASSERT_TRUE(me && hunter && botA);
        ASSERT_EQ(hunter->charType, CharType::shooter);
        ASSERT_EQ(Bytes(ByteWriter{}.Int32(net->Myself().NetId).Data()), MyId);
    }

    Character me, hunter, botA;
};

// The end of an aim goes out as fired or not, in the own form and in a bot's.
TEST_F(ItemWireTest, ShotsGoOutInTheirForms) {
    const std::vector<RequestCase> cases = {
        {"own shot", [&] { me->Net_OnShooterNo(me, true); }, ShootingReq, Hex("01")},
        {"own aim let go", [&] { me->Net_OnShooterNo(me, false); }, ShootingReq, Hex("00")},
        {"bot shot", [&] { botA->Net_OnShooterNo(botA, true); }, AI_ShootingReq, BotA + Hex("01")},
    };
    ExpectRequests(cases);
}

// An item the map has asks the server for it when picked up: its id and the player's number, not its kind.
TEST_F(ItemWireTest, PickingUpAnItemAsksTheServer) {
    WriteAsset("Prefabs/Test/Kit.xml", R"(<Object name="Kit"/>)");
    const Ref<SerializationCallbackScript> templates = SceneObject::Create("Items")->Add<SerializationCallbackScript>();
    templates->ItemDictionary[NetItemType::FirstAidKit_0] = Prefab{"Prefabs/Test/Kit"};
    net->ItemPrefabs = templates;
    net->itemWaitForCreateList = {{NetItemType::FirstAidKit_0, 0x0102, {12.5f, 0, 40}},
                                  {NetItemType::FirstAidKit_0, 7, {2, 0, 4}, /*Qty=*/3}};
    net->InitItem();
    ASSERT_TRUE(net->itemList.contains(0x0102) && net->itemList.at(0x0102).ItemObject);
    const Ref<G_PickableItem> kit = net->itemList.at(0x0102).ItemObject->Get<G_PickableItem>();
    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->Number, 0);
    ASSERT_TRUE(net->itemList.contains(7));
    EXPECT_EQ(net->itemList.at(7).ItemObject->Get<G_PickableItem>()->Number, 3) << "a dropped item keeps its count";
    const std::vector<RequestCase> cases = {
        {"a kit picked up into slot 3", [&] { kit->SendPickup(true, 3); }, PickUpReq, Hex("02 01 00 00 03 00 00 00")},
    };
    ExpectRequests(cases);
}

// What the server makes of a shot: a miss, an aim let go, or a hit with the chicken's health after it.
TEST_F(ItemWireTest, TheServerDecidesTheShot) {
    struct Case {
        const char* what;
        Bytes payload;
        bool aiming;
        int shotsLeft, myHp, botHp;
    };
    const std::vector<Case> cases = {
        {"-2 lets go", Hex("FE FF FF FF"), false, 3, 2, 2},
        {"-1 misses", Hex("FF FF FF FF"), false, 2, 2, 2},
        {"0 only ends the aim", Hex("00 00 00 00"), false, 3, 2, 2},
        {"-5 only ends the aim", Hex("FB FF FF FF"), false, 3, 2, 2},
        {"a hit without the health", MyId, true, 3, 2, 2},
        {"a hit on nobody in the match", Hex("09 09 00 00 01"), true, 3, 2, 2},
        {"a hit on this chicken", MyId + Hex("01"), false, 2, 1, 2},
        {"a hit on a bot", BotA + Hex("01"), false, 2, 1, 1},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        hunter->lm3IsAim = true;
        hunter->lm3Shooter = 3;
        peer.Send(1, ShootingRes, one.payload);
        Step(2);
        EXPECT_EQ(hunter->lm3IsAim, one.aiming);
        EXPECT_EQ(hunter->lm3Shooter, one.shotsLeft);
        EXPECT_EQ(me->HP(), one.myHp);
        EXPECT_EQ(botA->HP(), one.botHp);
    }

    // A hit on nobody fails the message even while the hunter has no character on the map.
    const auto warnings = std::make_shared<std::vector<std::string>>();
    Log::OnLine().Add(Unowned, [warnings](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) warnings->emplace_back(line);
    });
    net->otherPlayers.at(raw->netId).CharCtrl = nullptr;
    peer.Send(1, ShootingRes, Hex("09 09 00 00 01"));
    Step(2);
    EXPECT_TRUE(std::ranges::any_of(*warnings, [](const std::string& line) { return Contains(line, "2313"); }))
        << testing::PrintToString(*warnings);
}

// The hunter is whoever is the hunter as the records stand: a player who changed sides is not, and the next match's
// records hold the next hunter.
TEST_F(ItemWireTest, TheHunterIsTakenFromTheRecordsAsTheyStand) {
    const auto hunterSide = static_cast<uint8_t>(CharGroupType::lm);
    ASSERT_EQ(net->Killer(), &net->OtherPlayers().at(raw->netId));
    const std::map<int, FNetPlayerInfo> kept = net->otherPlayers;

    net->otherPlayers.at(raw->netId).PlayerType = static_cast<uint8_t>(CharGroupType::ck);
    EXPECT_EQ(net->Killer(), nullptr);
    net->otherPlayers.at(raw->netId).PlayerType = hunterSide;
    net->otherPlayers.at(-10001).PlayerType = hunterSide;  // Its character is a chicken all the same.
    EXPECT_EQ(net->Killer(), &net->OtherPlayers().at(raw->netId));

    net->otherPlayers = {{4242, FNetPlayerInfo{.NetId = 4242, .PlayerType = hunterSide}}};
    ASSERT_NE(net->Killer(), nullptr);
    EXPECT_EQ(net->Killer()->NetId, 4242);
    net->otherPlayers = kept;
}

// A reveal of the dust is kept with its start, its caster and whom it reached; a payload of a wrong length, or an id of
// nobody in the match, is not.
TEST_F(ItemWireTest, RevealsOfTheDustAreKept) {
    constexpr int32_t TrueSightDustRes = 28;
    const Bytes hunterId = ByteWriter{}.Int32(raw->netId).Data();
    peer.Send(1, TrueSightDustRes, Hex("10 27 00 00") + hunterId + MyId + BotA);
    peer.Send(1, TrueSightDustRes, MyId);
    peer.Send(1, TrueSightDustRes, Hex("10 27 00 00") + hunterId + Hex("01 02"));
    peer.Send(1, TrueSightDustRes, Hex("10 27"));
    peer.Send(1, TrueSightDustRes, Hex("10 27 00 00 09 09 00 00"));
    Step(2);
    const std::scoped_lock lock{net->trueSightLocker};
    ASSERT_EQ(net->trueSightDusts.size(), 2u);
    const TrueSightDust& first = net->trueSightDusts[0];
    EXPECT_EQ(first.StartTime, 10000u);
    EXPECT_TRUE(first.Caster == hunter);
    ASSERT_EQ(first.Killers.size(), 2u);
    EXPECT_TRUE(first.Killers[0] == me);
    EXPECT_TRUE(first.Killers[1] == botA);
    const TrueSightDust& second = net->trueSightDusts[1];
    EXPECT_EQ(second.StartTime, 0u);
    EXPECT_TRUE(second.Caster == me);
    EXPECT_TRUE(second.Killers.empty());
}

// Dropped items come in whole records of sixteen bytes.
TEST_F(ItemWireTest, DroppedItemsAreWholeRecords) {
    net->itemWaitForCreateList.clear();
    // Id 7, a first-aid kit (5000), three of them, at (12.5, 40).
    const Bytes kit = Hex("07 00 00 00 88 13 03 00 00 00 48 41 00 00 20 42");
    peer.Send(1, DropItem, Bytes(kit.begin(), kit.end() - 1));     // 15 bytes.
    peer.Send(1, DropItem, kit + Hex("01 02 03 04 05 06 07 08"));  // 24 bytes.
    Step(2);
    EXPECT_TRUE(net->itemWaitForCreateList.empty());
    peer.Send(1, DropItem, kit);
    Step(2);
    ASSERT_EQ(net->itemWaitForCreateList.size(), 1u);
    const FNetworkCtrl::NItemInfo& item = net->itemWaitForCreateList[0];
    EXPECT_EQ(item.NID, 7);
    EXPECT_EQ(static_cast<int>(item.NType), 5000);
    EXPECT_EQ(item.Qty, 3);
    EXPECT_EQ(item.Position, (Vec3{12.5f, 0, 40}));
}

}  // namespace
