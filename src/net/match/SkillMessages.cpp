// The summoner skills, which the match server runs: the set-up, casts and their effects.
#include "match/characters/summoner/G_SumSkillObj.h"
#include "match/characters/summoner/SumSkillObj.h"
#include "net/match/FNetworkCtrl.h"

using SummonerSkill::InGame::SumSkillObj;

namespace {

void ReadSkillInitRes(FNetworkCtrl& net, ByteReader& in) {
    // With no asker the payload is left unread. The callback stays set after an answer, so a
    // further answer reaches it again.
    if (!net.skillInitCallback) return;
    const SumSkillObj state{in.Rest()};
    net.skillInitCallback(state);
}

// A player's id and then the skill's state.
template <void (*apply)(int, const SumSkillObj&)>
void ReadSpellEvent(FNetworkCtrl&, ByteReader& in) {
    const int player = in.Int32();
    // An id with nothing behind it is refused before `apply` could get an empty state.
    if (in.AtEnd()) throw BadMessage{"a skill event without the skill's state"};
    apply(player, SumSkillObj{in.Rest()});
}

// Each spell line passes its operation as a template argument, which yields a plain function
// pointer that a MsgHandler can hold.
const MsgHandler Table[] = {
    Now(FMsgType::SkillInitRes, ReadSkillInitRes),
    Now(FMsgType::OnStartSpellEvent, ReadSpellEvent<&G_SumSkillObj::StartSpellSkill>),
    Now(FMsgType::OnAbortSpellEvent, ReadSpellEvent<&G_SumSkillObj::AbortSpellSkill>),
    Now(FMsgType::OnStartTriggerEvent, ReadSpellEvent<&G_SumSkillObj::StartTiggerSkill>),
    Now(FMsgType::OnEndTriggerEvent, ReadSpellEvent<&G_SumSkillObj::EndTriggerSkill>),
};

}  // namespace

std::span<const MsgHandler> SkillHandlers() {
    return Table;
}

// The answer goes to the latest asker.
void FNetworkCtrl::SkillInit(int skillId, Callback<const SumSkillObj&> done) {
    // Stored before the request goes out, so that the answer finds it.
    skillInitCallback = std::move(done);
    SendData(FMsgType::SkillInitReq, ByteWriter{}.Int32(skillId));
}

void FNetworkCtrl::BeginSpell(const std::vector<int>& values) {
    ByteWriter payload;
    // The values go out in order with no count in front: two values make eight bytes.
    for (const int value : values) payload.Int32(value);
    SendData(FMsgType::BeginSpellReq, payload);
}

void FNetworkCtrl::AbortSpell() {
    SendData(FMsgType::AbortSpellReq, {});
}
