#pragma once

#include "engine/scene/Component.h"

class VoiceService;
struct FNetPlayerInfo;

// The local player's place in the voice channel of one match. Players who are far away are not heard.
class CharacterBattleTalk : public Component {
public:
    Event<bool> OnMicrophoneSwicth, OnSpeakerSwicth;  // True when it is now muted.

    void Init(Ref<VoiceService> service, const FNetPlayerInfo& self);
    void Release();

    void SetMicrophoneMute(bool mute);
    void SetSpeekerMute(bool mute);
    bool GetMicrophoneMute() const;
    bool GetSpeakerMute() const;
    const std::vector<int>& FarAwayPlayers() const { return farAwayPlayers; }

    COMPONENT(CharacterBattleTalk, Component)

protected:
    void OnStep() override;
    void OnDestroy() override { Release(); }

private:
    void CheckListenForDistance();

    Ref<VoiceService> voice;
    std::vector<int> farAwayPlayers;
    float timeCount = 0;
};
