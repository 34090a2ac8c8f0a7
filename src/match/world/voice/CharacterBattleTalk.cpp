/*
 * Ties the local player to the voice channel of the room and decides by distance whom they hear.
 * Init must come first, since it stores the service that the mutes and the distance check use.
 * From then on OnStep repeats the check on a timer, and Release leaves the channel.
 */
#include "match/world/voice/CharacterBattleTalk.h"

#include "match/FNetPlayerInfo.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/voice/VoiceService.h"
#include "services/Analytics_Zarn.h"

namespace {
constexpr float checkTime = 2;
constexpr float Earshot = 30;
}  // namespace

DEFINE_COMPONENT(CharacterBattleTalk)

void CharacterBattleTalk::Init(Ref<VoiceService> service, const FNetPlayerInfo& self) {
    voice = service;
    voice->volume = 100;
    if (voice->Join(std::to_string(self.NetId), std::to_string(self.RoomId))) CheckListenForDistance();
}

void CharacterBattleTalk::Release() {
    // The component may be destroyed without Init having run, when there is no service to leave.
    if (voice) voice->LeaveAll();
}

void CharacterBattleTalk::SetMicrophoneMute(bool mute) {
    voice->SetMicrophoneMute(mute);
    // Analytics counts opening, the opposite of muting, hence the negation.
    Analytics_Zarn::Instance().Analytics_OpenMic(!mute);
}

void CharacterBattleTalk::SetSpeekerMute(bool mute) {
    voice->SetSpeakerMute(mute);
    Analytics_Zarn::Instance().Analytics_OpenSpeeker(!mute);
}

bool CharacterBattleTalk::GetMicrophoneMute() const {
    return voice->IsMicrophoneMuted();
}

bool CharacterBattleTalk::GetSpeakerMute() const {
    return voice->IsSpeakerMuted();
}

void CharacterBattleTalk::OnStep() {
    if ((timeCount += Time::DeltaTime) < checkTime) return;
    timeCount = 0;
    CheckListenForDistance();
}

void CharacterBattleTalk::CheckListenForDistance() {
    const Ref<G_LevelControl> level = G_LevelControl::Instance();
    if (!level) return;
    farAwayPlayers.clear();
    for (const Ref<CharacterCtrl> other : level->otherCtrl) {
        // Someone exactly 30 away is still heard.
        const bool isHeard = Distance(other->Position(), level->ownerCtrl->Position()) <= Earshot;
        if (!isHeard) farAwayPlayers.push_back(other->NetID);
        // Sent for those in earshot too, or a player who came back would stay silenced.
        voice->SetListenOtherVoice(std::to_string(other->NetID), isHeard);
    }
}
