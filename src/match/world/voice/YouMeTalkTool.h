#pragma once

#include "engine/scene/Component.h"
#include "match/world/voice/VoiceService.h"

class CharacterBattleTalk;
struct FNetPlayerInfo;

// The app's link to voice chat, which only online matches use. Its prefab holds the service's credentials.
class YouMeTalkTool : public Component {
public:
    static Ref<YouMeTalkTool> Instance();
    // Starts the service if need be, and answers once it is ready; never, when it fails to start.
    static void YouMeInit(Callback<Ref<YouMeTalkTool>> done);

    std::string appKey, appSecret;

    VoiceService& YouMeVoice() { return youMeVoice; }
    Ref<CharacterBattleTalk> JionTalkChannel(const FNetPlayerInfo& player);
    Ref<CharacterBattleTalk> ActivityVoiceObject() const { return activityVoiceObject; }

    // Diagnostics for a developer's overlay, a line each.
    std::string LogInfo;
    void SetLog(std::string_view line) { LogInfo.append(line).push_back('\n'); }

    COMPONENT(YouMeTalkTool, Component, appKey, appSecret)

protected:
    void OnCreate() override;

private:
    enum class State { off, starting, ready };

    void Switch(VoiceService::Notice notice);

    VoiceService youMeVoice;
    State state = State::off;
    Callback<Ref<YouMeTalkTool>> OnYouMeInitDone;
    Ref<CharacterBattleTalk> activityVoiceObject;
};
