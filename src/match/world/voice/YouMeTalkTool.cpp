/*
 * Owns the voice service for the whole app and passes its notices on. YouMeInit starts the
 * service, Switch tracks the outcome and answers the waiting callback, and JionTalkChannel then
 * makes the object that joins a match's channel.
 */
#include "match/world/voice/YouMeTalkTool.h"

#include "engine/scene/Scene.h"
#include "match/world/voice/CharacterBattleTalk.h"

DEFINE_COMPONENT(YouMeTalkTool)

Ref<YouMeTalkTool> YouMeTalkTool::Instance() {
    const Ref<YouMeTalkTool> found = Scene::FindCached<YouMeTalkTool>();
    return found ? found : Instantiate(Prefab{"Prefabs/YouMeTalkTool"})->Require<YouMeTalkTool>();
}

void YouMeTalkTool::OnCreate() {
    // Instance looks for this object before making one, so it has to outlive the scene that first
    // asked.
    object->KeepAcrossScenes();
    youMeVoice.OnNotice.Add(this, &YouMeTalkTool::Switch);
}

void YouMeTalkTool::YouMeInit(Callback<Ref<YouMeTalkTool>> done) {
    YouMeTalkTool& tool = *Instance();
    if (tool.state == State::ready) return done(&tool);
    tool.OnYouMeInitDone = std::move(done);
    // Only a tool that was off starts the service; a call made while it is starting just leaves
    // its callback.
    if (std::exchange(tool.state, State::starting) == State::off) tool.youMeVoice.Start(tool.appKey, tool.appSecret);
}

void YouMeTalkTool::Switch(VoiceService::Notice notice) {
    using enum VoiceService::Notice;
    if (notice == ready) {
        // Set before the callback runs, so a further YouMeInit from within it is answered at once.
        state = State::ready;
        SetLog("Voice chat has started");
        std::exchange(OnYouMeInitDone, {})(this);
    } else if (notice == failed) {
        // Back to off, so that a later YouMeInit can try again.
        state = State::off;
        Log::Warning("Voice chat did not start");
    } else if (notice == joined) {
        SetLog("Joined voice channel " + youMeVoice.Channel());
    }
    if (!activityVoiceObject) return;
    if (notice == microphoneOn || notice == microphoneOff)
        activityVoiceObject->OnMicrophoneSwicth(notice == microphoneOff);
    if (notice == speakerOn || notice == speakerOff) activityVoiceObject->OnSpeakerSwicth(notice == speakerOff);
}

Ref<CharacterBattleTalk> YouMeTalkTool::JionTalkChannel(const FNetPlayerInfo& player) {
    activityVoiceObject = SceneObject::Create("BattleTalk")->Add<CharacterBattleTalk>();
    // Join refuses until the service has started, so this belongs after YouMeInit has answered.
    activityVoiceObject->Init(&youMeVoice, player);
    return activityVoiceObject;
}
