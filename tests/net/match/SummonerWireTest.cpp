/*
 * Feeds a running online match the server's skill events for the other player's hunter and checks
 * the state that the hunter's skill component holds after each. The events go through one match in
 * order, so each case starts from what the one before it left behind.
 */
#include <gmock/gmock.h>

#include "match/characters/CharacterCtrl.h"
#include "match/characters/summoner/G_SumSkillObj.h"
#include "match/characters/summoner/SumSkillObj.h"
#include "net/match/OnlineMatchTest.h"
#include "support/ScriptedPeer.h"

namespace {

using SummonerSkill::InGame::SumSkillObj;

const Bytes HunterId = Hex("E9 03 00 00");
constexpr int32_t OnStartSpellEvent = 194, OnAbortSpellEvent = 195, OnStartTriggerEvent = 196, OnEndTriggerEvent = 197;

// The hunter whom the other player plays casts skill 4 as the server tells; each event is applied a step later.
TEST_F(OnlineMatchTest, SummonerSkillEventsCarryTheServersState) {
    PlayUntilTheMatchRuns();
    const Ref<CharacterCtrl> hunter = net->OtherPlayers().at(raw->netId).CharCtrl;
    ASSERT_TRUE(hunter);
    // The payloads carry this fixed id, so they reach the hunter only if the peer gave him the
    // same one.
    ASSERT_EQ(Bytes(ByteWriter{}.Int32(raw->netId).Data()), HunterId);
    struct Case {
        const char* what;
        int32_t type;
        Bytes payload;
        uint8_t state;
        float cast, effect, coolDown;
    };
    // Skill id, state, cast, effect and cool-down seconds, no extra values.
    const Bytes skill = Hex("04 00 00 00");
    // After the two ids come one state byte, three little-endian floats and the count of extra
    // values: 02, then 0, 00 00 A0 40 (5) and 00 00 F0 41 (30) is the active state with 5 seconds
    // of effect and 30 of cool-down. The two dropped events, one for skill 99 (63) and one that
    // ends after the player's id, expect the values of the case before them, so the order of the
    // cases matters.
    const std::vector<Case> cases = {
        {"the cast starts", OnStartSpellEvent,
         HunterId + skill + Hex("01 00 00 00 40 00 00 00 00 00 00 00 00") + Hex("00 00 00 00"), SumSkillObj::Casting, 2,
         0, 0},
        {"it is broken off", OnAbortSpellEvent,
         HunterId + skill + Hex("00 00 00 00 00 00 00 00 00 00 00 00 00") + Hex("00 00 00 00"), SumSkillObj::Idle, 0, 0,
         0},
        {"the effect starts", OnStartTriggerEvent,
         HunterId + skill + Hex("02 00 00 00 00 00 00 A0 40 00 00 F0 41") + Hex("00 00 00 00"), SumSkillObj::Active, 0,
         5, 30},
        {"another skill of his: dropped", OnEndTriggerEvent,
         HunterId + Hex("63 00 00 00") + Hex("03 00 00 00 00 00 00 00 00 00 00 C8 41") + Hex("00 00 00 00"),
         SumSkillObj::Active, 0, 5, 30},
        {"just the player: dropped", OnEndTriggerEvent, HunterId, SumSkillObj::Active, 0, 5, 30},
        {"the effect ends", OnEndTriggerEvent,
         HunterId + skill + Hex("03 00 00 00 00 00 00 00 00 00 00 C8 41") + Hex("00 00 00 00"), SumSkillObj::Cooling, 0,
         0, 25},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        peer.Send(1, one.type, one.payload);
        Step(3);
        const Ref<G_SumSkillObj> component = hunter->Get<G_SumSkillObj>();
        ASSERT_TRUE(component);
        EXPECT_EQ(component->mData.skillID, 4);
        EXPECT_EQ(component->mData.mState, one.state);
        // The times are expected exactly as sent, although steps have passed since the event.
        EXPECT_FLOAT_EQ(component->mData.mSC, one.cast);
        EXPECT_FLOAT_EQ(component->mData.mDur, one.effect);
        EXPECT_FLOAT_EQ(component->mData.mCD, one.coolDown);
    }
}

}  // namespace
