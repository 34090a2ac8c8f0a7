#pragma once

#include <array>

#include "data/GameEnums.h"
#include "data/tables/DataSkill.h"
#include "engine/scene/Component.h"

class Button;
class ButtonDir;
class CharacterCtrl;
class Image;
class SkillButton;
class Text;
class UIInputDir;
class UILevel;

// What a skill button shows: its icon, the shade of its cool-down, a count of charges, its name and its key.
class UISkillFace : public Component {
public:
    Part<Image> icon, delay;
    Part<Text> number, caption;
    Part<SceneObject> key;
    Part<Text> keyText;
    COMPONENT(UISkillFace, Component, icon, delay, number, caption, key, keyText)
};

// The controls: the stick, the skill buttons with their cool-downs, the spectator's bar, and the buttons for the map
// and for voice. Presses go straight to the local character.
class UIInput : public Component {
public:
    enum class GameState { live, dead, ckOut, over };
    enum class ButtonType { left, right0, right1, right2, right3, rightPlayer, map };

    Part<SceneObject> obj_btnLeft, obj_btnRight, obj_btnDead;  // The stick, the skills, and the spectator's bar.
    Part<UIInputDir> left_dir;
    std::array<Part<SkillButton>, 4> skillButtons;
    Part<SceneObject> passiveRing;  // On the fourth button, for a skill that goes off by itself.
    Part<ButtonDir> skill3Dir;      // The shooter's aimed fourth skill.
    Part<UISkillFace> skill3DirFace;
    Part<SceneObject> skillPlayer;  // The summoner skill.
    Part<Button> btn_chanceCam;
    Part<SceneObject> btn_quit;
    Part<SceneObject> obj_mike, obj_voice, obj_voiceNo, obj_say, obj_sayNo;

    Ref<SceneObject> SkillButtonAt(int slot) const;
    Sprite SkillIconAt(int slot) const;
    std::string SkillKeyAt(int slot) const;  // The key written on it.

    void SetRightButton(CharType type);
    void SetLiveOrDead(GameState newState);
    // Locks or unlocks a control. `map` stands for the spectator's camera button.
    void SetButtonState(ButtonType type, bool isActive);
    void Right_BtnDisableState(Ref<CharacterCtrl> character, int slot, bool disabled);
    void SetCopySkill(const Sprite& icon);
    void ResetRightButton(int slot, int iconIndex);
    void SetSayAndVoice();
    void Show(bool isShown);  // Dimmed when not.

    void Btn_Skill0();
    void Btn_Skill1();
    void Btn_Skill2();
    void Btn_Skill3();
    void Btn_Skill0Up();
    void Btn_Skill1Up();
    void Btn_Skill2Up();
    void Btn_Skill3Up();
    void Btn_Skill3UpNo();
    void Btn_OpenMap();
    bool CloseMap();  // Whether the map was open.
    void Btn_ChanceCam();
    void Btn_Quit();
    void Btn_OpenMicro();
    void Btn_OpenSpeak();

    COMPONENT(UIInput, Component, obj_btnLeft, obj_btnRight, obj_btnDead, left_dir, skillButtons, passiveRing,
              skill3Dir, skill3DirFace, skillPlayer, btn_chanceCam, btn_quit, obj_mike, obj_voice, obj_voiceNo, obj_say,
              obj_sayNo)

protected:
    void OnCreate() override;
    void OnLateStep() override;

private:
    // A skill button and what is drawn on it.
    struct SkillView {
        void Bind(Ref<SkillButton> root, Ref<UISkillFace> face);
        void ShowSkill(const DataSkill::SkillInfo& skill) const;
        void ShowWait(float share) const;
        void ShowCount(int count);

        Ref<SkillButton> button;
        Ref<UISkillFace> face;
        Ref<Image> icon, delay;
        Ref<Text> number, caption;
        int shownCount = -1;
        int shownIcon = 0;
    };

    Ref<CharacterCtrl> Player() const;
    void ShrinkToPassive(const SkillView& view);
    void ShowCoolDowns(const CharacterCtrl& player);
    void ShowShots(const CharacterCtrl& player);
    void AimWhileKeyIsHeld(const CharacterCtrl& player);
    void RescueWhileHeld(CharacterCtrl& player);

    void FollowOptions();
    void SetVoiceButtonsLocked(bool isLocked);
    void OnMicrophoneSwitched(bool isMuted);
    void OnSpeakerSwitched(bool isMuted);
    Routine BtnVoiceDelay();

    Ref<UILevel> uiLevel;
    GameState state = GameState::live;
    bool mapIsShow = false;

    std::array<SkillView, 4> skills;
    SkillView aimView;
    CharType ownerCharType = CharType::no;
    Vec2 lastPointer;

    Ref<CharacterCtrl> camNow;  // Whom a spectator watches.

    bool SetMicroOk = true, SetSpeakOk = true;  // The voice service has confirmed the last switch.
    bool battleIsInit = false;
};
