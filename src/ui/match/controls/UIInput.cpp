// The controls as a whole: their states, the map, watching others, and voice.

#include "ui/match/controls/UIInput.h"

#include "engine/core/Random.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Controls.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/G_CameraCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/voice/CharacterBattleTalk.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_Option.h"
#include "ui/match/UIEvent.h"
#include "ui/match/UILevel.h"
#include "ui/match/UIMain.h"
#include "ui/match/UIMap.h"
#include "ui/match/controls/SkillButton.h"
#include "ui/match/controls/UIInputDir.h"
#include "ui/rooms/overlays/UI_qMSGSender.h"

DEFINE_COMPONENT(UISkillFace)
DEFINE_COMPONENT(UIInput, Btn_Skill0, Btn_Skill1, Btn_Skill2, Btn_Skill3, Btn_Skill0Up, Btn_Skill1Up, Btn_Skill2Up,
                 Btn_Skill3Up, Btn_Skill3UpNo, Btn_OpenMap, Btn_ChanceCam, Btn_Quit, Btn_OpenMicro, Btn_OpenSpeak)

using PlayerData::PD_Option;

namespace {

constexpr float QuitDelayAfterEscape = 20;
constexpr float CameraSwitchDelay = 1, VoiceSwitchDelay = 1;
constexpr float DimmedAlpha = 0.6f;

GameRunType RunType() {
    return GameData::GManager::Instance().runType;
}

}  // namespace

void UIInput::OnCreate() {
    // Comes first, since Player() goes through uiLevel and gives null without it.
    uiLevel = object->GetInParents<UILevel>();
    for (int slot = 0; slot < Count(skills); ++slot) {
        skills[slot].Bind(skillButtons[slot], skillButtons[slot]->object->Require<UISkillFace>());
    }
    aimView.Bind(skill3Dir, skill3DirFace);

    // Applies the options once by hand, as the event below only reports later changes. Its handler
    // ignores which option changed and reads both again.
    FollowOptions();
    PlayerData::Manager::Instance()->Option()->OnBoolChance.Add(this,
                                                                [this](PD_Option::TypeBool, bool) { FollowOptions(); });
}

void UIInput::FollowOptions() {
    const Ref<PD_Option> options = PlayerData::Manager::Instance()->Option();
    left_dir->SetMode(options->GetBoolOne(PD_Option::TypeBool::LEFTDIR) ? UIInputDir::Mode::fix
                                                                        : UIInputDir::Mode::free);
    // Lessons hide the voice buttons whatever the option says.
    obj_mike->SetActive(options->GetBoolOne(PD_Option::TypeBool::MIKE) && RunType() != GameRunType::learn);
}

Ref<CharacterCtrl> UIInput::Player() const {
    // Looked up on each call and not stored, so a change of RelateMC takes effect at once. May be
    // null.
    return uiLevel ? uiLevel->RelateMC : nullptr;
}

void UIInput::OnLateStep() {
    const Ref<CharacterCtrl> player = Player();
    // Until SetRightButton has named the character type there is nothing to draw.
    if (!player || ownerCharType == CharType::no) return;
    if (state == GameState::live) {
        ShowCoolDowns(*player);
        AimWhileKeyIsHeld(*player);
        RescueWhileHeld(*player);
    } else if (camNow) {
        // While watching, the player's object is a child of the watched character's view point.
        // Zeroing it on each step holds it there, even if something else has moved it.
        player->object->SetLocalPosition({});
        player->object->SetLocalRotation({});
    }
}

void UIInput::SetLiveOrDead(GameState newState) {
    // `over` is final: no later call brings the controls back. Entering it hides the stick, the
    // skills and the spectator's bar alike.
    if (state == GameState::over) return;
    state = newState;
    const bool isWatching = state == GameState::dead || state == GameState::ckOut;
    obj_btnLeft->SetActive(state == GameState::live);
    obj_btnRight->SetActive(state == GameState::live);
    obj_btnDead->SetActive(isWatching);
    if (!isWatching) return;

    // Picks the first character to watch, as if the player had pressed the camera button.
    Btn_ChanceCam();
    uiLevel->senderUI->UpdateIsDeath(true);
    const Ref<SceneObject> quit = btn_quit;
    quit->SetActive(state == GameState::dead);
    // The dead may quit at once; whoever escaped gets the button after the delay. The callback
    // holds the button itself and not this component.
    if (state == GameState::ckOut) CallAfter(QuitDelayAfterEscape, [quit] { quit->SetActive(true); });
}

void UIInput::SetButtonState(ButtonType type, bool isActive) {
    switch (type) {
        case ButtonType::left: return left_dir->SetIsActive(isActive);
        case ButtonType::rightPlayer: return skillPlayer->Require<SkillButton>()->SetActive(isActive);
        case ButtonType::map: btn_chanceCam->interactable = isActive; return;
        // Turns the type into a slot by its distance from right0, so right2 gives 2. The four
        // right values must stay consecutive and in slot order in the enum.
        default: skills.at(static_cast<int>(type) - static_cast<int>(ButtonType::right0)).button->SetActive(isActive);
    }
}

// ---- The map. ----

void UIInput::Btn_OpenMap() {
    mapIsShow = !mapIsShow;
    // This switch takes no argument, so it has to be called exactly once for each flip of
    // mapIsShow to stay in step with it.
    uiLevel->cameraNow->Require<G_CameraCtrl>()->SwitchMapView();
    uiLevel->uiEvent->Show(!mapIsShow);
    uiLevel->uiMain->Show(!mapIsShow);
    uiLevel->uiMap->Show(mapIsShow);
    Show(!mapIsShow);
    uiLevel->OnMapOpen(mapIsShow);
}

bool UIInput::CloseMap() {
    // Btn_OpenMap is a toggle, so without this test closing a closed map would open it.
    if (!mapIsShow) return false;
    Btn_OpenMap();
    return true;
}

void UIInput::Show(bool isShown) {
    for (const Ref<SceneObject> side : {obj_btnLeft, obj_btnRight}) {
        // Changes the opacity only; which side is active remains up to SetLiveOrDead.
        side->Require<CanvasGroup>()->alpha = isShown ? 1 : DimmedAlpha;
    }
}

// ---- Watching. ----

void UIInput::Btn_ChanceCam() {
    std::vector<Ref<CharacterCtrl>> candidates;
    std::ranges::copy_if(uiLevel->levelCon->ckCtrl, std::back_inserter(candidates), [this](Ref<CharacterCtrl> chicken) {
        // The one being watched is left out, so each press really changes the view. When nobody
        // else remains, the button goes away and the current view stays.
        return chicken && !chicken->cIsDead && !chicken->cIsOut && chicken != Player() && chicken != camNow;
    });
    if (candidates.empty()) return btn_chanceCam->object->SetActive(false);

    // The camera and the sight follow the player's object, so that is what moves.
    camNow = candidates[Random::Range(0, Count(candidates))];
    Player()->object->SetParent(camNow->tf_viewPoint);
    Player()->object->SetLocalPosition({});
    Player()->object->SetLocalRotation({});
    // Locks the button for a moment after each switch.
    btn_chanceCam->interactable = false;
    CallAfter(CameraSwitchDelay, [this] { btn_chanceCam->interactable = true; });
}

void UIInput::Btn_Quit() {
    uiLevel->levelCon->SetMyEarlyGo();
}

// ---- Voice. ----

void UIInput::SetSayAndVoice() {
    const Ref<CharacterBattleTalk> talk = uiLevel->levelCon->battleTalk;
    // The order matters: without a voice service the flag stays false, so a later call can still
    // subscribe. Once it is set, further calls add no second pair of handlers.
    if (!talk || std::exchange(battleIsInit, true)) return;
    talk->OnMicrophoneSwicth.Add(this, &UIInput::OnMicrophoneSwitched);
    talk->OnSpeakerSwicth.Add(this, &UIInput::OnSpeakerSwitched);
}

void UIInput::Btn_OpenMicro() {
    // Outside a net game no service is asked; the handler is called directly with the opposite of
    // what the icon shows.
    if (RunType() != GameRunType::net) return OnMicrophoneSwitched(!obj_sayNo->ActiveSelf());
    const Ref<CharacterBattleTalk> talk = uiLevel->levelCon->battleTalk;
    if (!talk) return;

    // Whoever speaks also listens. The flags are cleared first, as the service may answer within the call.
    const bool wasMuted = talk->GetMicrophoneMute();
    // With both muted, opening the microphone opens the speaker too, and two answers are awaited.
    // With the speaker already on, or when muting the microphone, only one is.
    const bool opensSpeaker = wasMuted && talk->GetSpeakerMute();
    SetMicroOk = false;
    if (opensSpeaker) SetSpeakOk = false;
    talk->SetMicrophoneMute(!wasMuted);
    if (opensSpeaker) talk->SetSpeekerMute(false);
    StartRoutine(BtnVoiceDelay());
}

void UIInput::Btn_OpenSpeak() {
    if (RunType() != GameRunType::net) return OnSpeakerSwitched(!obj_voiceNo->ActiveSelf());
    const Ref<CharacterBattleTalk> talk = uiLevel->levelCon->battleTalk;
    // The speaker can be switched only while the microphone is muted, which keeps a speaker from
    // going deaf.
    if (!talk || !talk->GetMicrophoneMute()) return;
    SetSpeakOk = false;
    talk->SetSpeekerMute(!talk->GetSpeakerMute());
    StartRoutine(BtnVoiceDelay());
}

void UIInput::OnMicrophoneSwitched(bool isMuted) {
    SetMicroOk = true;
    obj_sayNo->SetActive(isMuted);
    // The speaker's button shows only while the microphone is muted, in line with the refusal in
    // Btn_OpenSpeak.
    obj_voice->SetActive(isMuted);
}

void UIInput::OnSpeakerSwitched(bool isMuted) {
    SetSpeakOk = true;
    obj_voiceNo->SetActive(isMuted);
}

void UIInput::SetVoiceButtonsLocked(bool isLocked) {
    obj_say->Require<Button>()->interactable = obj_voice->Require<Button>()->interactable = !isLocked;
}

Routine UIInput::BtnVoiceDelay() {
    SetVoiceButtonsLocked(true);
    // Waits for both flags. One that was not cleared is still true and holds nothing up, and an
    // answer that came within the call counts as well. The pause after it limits how fast voice
    // can be toggled.
    co_await Until{[this] { return SetMicroOk && SetSpeakOk; }};
    co_await Seconds{VoiceSwitchDelay};
    SetVoiceButtonsLocked(false);
}
