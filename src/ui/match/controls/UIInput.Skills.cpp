// The skill buttons: which a character has, what they show, and what they do.

#include "ui/match/controls/UIInput.h"
#include "data/tables/DataChar.h"
#include "data/text/DataLang.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "match/characters/CharacterCtrl.h"
#include "ui/match/HudParts.h"
#include "ui/match/UILevel.h"
#include "ui/match/controls/SkillButton.h"
#include "ui/match/controls/SkillTip.h"

namespace {

constexpr float PassiveScale = 0.65f;

// Settles only the plain fourth button. The shooter gets none because its fourth skill sits on
// skill3Dir. Engineer and muscle need level 4 or higher, time needs level 2. For the copy type,
// ShowCoolDowns decides again on every live step.
bool HasFourthButton(const CharacterCtrl& player) {
    switch (player.charType) {
        case CharType::shooter: return false;
        case CharType::engineer:
        case CharType::muscle: return player.charLevel > 3;
        case CharType::time: return player.charLevel > 1;
        default: return !player.IsChicken();
    }
}

// The wait for the next trap, bird or shot, whose timer counts up.
float RefillShare(float timer, float refillTime) {
    // The share falls as the timer rises: 3 of 12 gives 0.75, and 12 of 12 gives 0. A refill time
    // of zero or less counts as no wait, which also avoids the division.
    return refillTime > 0 ? 1 - timer / refillTime : 0;
}

}  // namespace

// Keeps direct references to the parts of the face, so the drawing methods need no lookup. It must
// run before any of them.
void UIInput::SkillView::Bind(Ref<SkillButton> root, Ref<UISkillFace> parts) {
    button = root;
    face = parts;
    icon = parts->icon;
    delay = parts->delay;
    number = parts->number;
    caption = parts->caption;
}

void UIInput::SkillView::ShowSkill(const DataSkill::SkillInfo& skill) const {
    icon->sprite = skill.icon;
    icon->object->SetActive(true);
    Hud::SetCaption(caption, Lang(LangGroup::charT, skill.name));
    // The tip is optional. Its text is put together here in the current language and stays as it
    // is until the skill is shown again.
    if (const Ref<SkillTip> tip = button->object->Get<SkillTip>())
        tip->SetText(SkillTip::Line(Lang(LangGroup::charT, skill.name), Lang(LangGroup::charT, skill.info)));
}

void UIInput::SkillView::ShowWait(float share) const {
    delay->fillAmount = Clamp01(share);
    // A locked button is grey even with no wait left, but only while its own image is enabled.
    // ShrinkToPassive disables that image, so the passive skill's icon turns grey for its
    // cool-down alone.
    icon->color = share > 0 || (!button->IsActive() && button->buttonImage->Enabled()) ? Hud::Grey : Hud::White;
}

void UIInput::SkillView::ShowCount(int count) {
    // The label is rewritten only when the count differs from the last one shown. A negative count
    // stands for no number and blanks it.
    if (Hud::Changes(shownCount, count)) Hud::SetCaption(number, count < 0 ? "" : ToText(count));
}

Ref<SceneObject> UIInput::SkillButtonAt(int slot) const {
    return skillButtons.at(slot)->object;
}

Sprite UIInput::SkillIconAt(int slot) const {
    return skills.at(slot).icon->sprite;
}

std::string UIInput::SkillKeyAt(int slot) const {
    return skills.at(slot).face->keyText->GetText();
}

void UIInput::SetRightButton(CharType type) {
    ownerCharType = type;
    auto usable = DataChar::Instance().GetCharSkillByType(type);
    // Passive skills go first, so that an index in the list is also a button's slot: active,
    // passive, active fills slots 0 and 1.
    std::erase_if(usable, [](const DataSkill::SkillInfo& skill) { return skill.type == SkillType::passive; });
    for (int slot = 0; slot < std::min(Count(usable), Count(skills)); ++slot) skills[slot].ShowSkill(usable[slot]);

    const Ref<SceneObject> fourth = skills[3].button->object;
    // Needs the local character to exist already, as its level and kind decide the button.
    fourth->SetActive(HasFourthButton(*Player()));
    if (type == CharType::muscle) ShrinkToPassive(skills[3]);
    skill3Dir->object->SetActive(type == CharType::shooter);
    // The shooter must have at least four skills that are not passive, or `at` throws.
    if (type == CharType::shooter) aimView.ShowSkill(usable.at(3));
}

// The muscle chicken's last skill goes off by itself: its button only shows the cool-down.
void UIInput::ShrinkToPassive(const SkillView& view) {
    const Ref<SceneObject> button = view.button->object;
    button->SetLocalScale(PassiveScale);
    view.button->SetActive(false);
    // Besides hiding the frame, this is what ShowWait looks at to keep the locked button's icon
    // white between cool-downs.
    button->Require<Image>()->SetEnabled(false);
    button->Require<KeyBinding>()->SetEnabled(false);
    view.face->key->SetActive(false);
    passiveRing->SetActive(true);
}

void UIInput::Right_BtnDisableState(Ref<CharacterCtrl> character, int slot, bool disabled) {
    // Calls for other characters and for slots without a button are ignored.
    if (character == Player() && HasIndex(skills, slot)) skills[slot].button->SetActive(!disabled);
}

void UIInput::SetCopySkill(const Sprite& icon) {
    // Changes the picture only; caption and tip keep their text. Whether the button is visible
    // follows from the copies left, in ShowCoolDowns.
    skills[3].icon->sprite = icon;
    skills[3].icon->object->SetActive(true);
    skills[3].button->ResetButton();
}

void UIInput::ResetRightButton(int slot, int iconIndex) {
    const bool isDogButton = slot == 1 && ownerCharType == CharType::shooter;
    const bool isChickenButton = slot == 0 && ownerCharType != CharType::no && Player()->IsChicken();
    // Only two buttons change their picture with a state: the shooter's second and a chicken's
    // first. The slot is tested before Changes, so a refused call leaves shownIcon alone.
    if (!(isDogButton || isChickenButton) || !Hud::Changes(skills[slot].shownIcon, iconIndex)) return;
    const DataUI& looks = DataUI::Instance();
    skills[slot].icon->sprite = (isDogButton ? looks.list_lmDogState : looks.list_ckMainBtn).at(iconIndex);
}

void UIInput::ShowCoolDowns(const CharacterCtrl& player) {
    // First the ordinary cool-downs, then what the character type replaces, and the drawing last.
    // Each wait is drawn on the view with the same index, so SlotCount must not exceed the number
    // of views.
    std::array<float, CharacterCtrl::SlotCount> waits{};
    for (int slot = 0; slot < Count(waits); ++slot) {
        waits[slot] = Hud::Ratio(player.GetSkillTime(slot), player.GetSkillCd(slot));
    }

    if (ownerCharType == CharType::copy) {
        skills[3].button->object->SetActive(player.copyNum >= 1 && player.copyCType != CharType::no);
        // Unlimited copies are passed as -1, which shows no number.
        skills[3].ShowCount(player.copyMax == CharacterCtrl::UnlimitedCopies ? -1 : player.copyNum);
    } else if (ownerCharType == CharType::hunter) {
        skills[1].ShowCount(player.lm2Trap);
        skills[3].ShowCount(player.lm2Bird);
        // With a trap in hand the ordinary cool-down stays. At none, the refill replaces it: 4 of
        // 10 gives a shade of 0.6. Birds work the same way.
        if (player.lm2Trap < 1) waits[1] = RefillShare(player.lm2TrapTime, player.lm2TrapCd);
        if (player.lm2Bird < 1) waits[3] = RefillShare(player.lm2BirdTime, player.lm2BirdCd);
    } else if (ownerCharType == CharType::shooter) {
        ShowShots(player);
    }
    for (int slot = 0; slot < Count(waits); ++slot) skills[slot].ShowWait(waits[slot]);
}

void UIInput::ShowShots(const CharacterCtrl& player) {
    const bool hasShot = player.lm3Shooter >= 1;
    // A shot in stock is not enough: the cool-downs of both the first and the fourth skill must
    // have run out.
    const bool isReady = hasShot && player.skill3Time <= 0 && player.skill0Time <= 0;
    if (skill3Dir->IsActive() != isReady) skill3Dir->SetActive(isReady);
    aimView.ShowCount(player.lm3Shooter);
    // Three cases: ready shows no shade, a shot that must still wait shows a full one, and an
    // empty stock shows the refill, so 2 of 8 gives 0.75.
    aimView.ShowWait(hasShot ? (isReady ? 0 : 1) : RefillShare(player.lm3ShooterTime, player.lm3ShooterCd));
}

// A key cannot drag the aim button. While one holds it, the stick turns the shooter, and so does moving the mouse.
void UIInput::AimWhileKeyIsHeld(const CharacterCtrl& player) {
    if (ownerCharType != CharType::shooter) return;
    // Must run before the returns below, so that lastPointer keeps up on every step. Otherwise
    // mouse movement from before the key press would count as aiming.
    const bool mouseMoved = Hud::Changes(lastPointer, Input::PointerPosition());
    if (!skill3Dir->IsPress() || std::ranges::none_of(skill3Dir->Require<KeyBinding>()->press, &Input::IsKeyHeld))
        return;

    // The stick wins over the mouse when both move.
    if (uiLevel->inputDir != Vec2{}) {
        skill3Dir->Aim(uiLevel->inputDir);
    } else if (mouseMoved) {
        const auto onScreen = [&](Vec3 offset) {
            return Vec2{uiLevel->cameraNow->WorldToScreen(player.Position() + offset)};
        };
        const Vec2 feet = onScreen({});
        const Vec2 metre = onScreen({1, 0, 1}) - feet;  // The tilted view shortens the ground's depth.
        const Vec2 way = lastPointer - feet;
        // Stretches the screen's height back to ground depth. If one step along both ground axes
        // covers 50 by 25 on screen, the ratio is 2, and a pointer 30 right and 20 above the feet
        // aims at (30, 40).
        skill3Dir->Aim({way.x, way.y * Hud::Ratio(metre.x, metre.y)});
    }
}

// The rescue button held down before a friend came within reach starts the rescue once one does, as the prompt to hold
// it promises.
void UIInput::RescueWhileHeld(CharacterCtrl& player) {
    if (!player.IsChicken() || !skills[2].button->IsPress() || !skills[2].button->IsActive()) return;
    // This is tested on every live step, so the button need not be pressed again. The Idle test
    // keeps a character already busy with a rescue from starting another.
    if (player.helpOne && player.isHelp == CharacterCtrl::Idle && player.skill2Time <= 0) player.UseSkill2();
}

// The button handlers from here on look the character up at each press and do nothing while there
// is none. Those ending in Up pass on the release.
void UIInput::Btn_Skill0() {
    if (Player()) Player()->UseSkill0();
}

void UIInput::Btn_Skill1() {
    if (Player()) Player()->UseSkill1();
}

void UIInput::Btn_Skill2() {
    if (Player()) Player()->UseSkill2();
}

void UIInput::Btn_Skill3() {
    if (Player()) Player()->UseSkill3();
}

void UIInput::Btn_Skill0Up() {
    if (Player()) Player()->UseSkill0End();
}

void UIInput::Btn_Skill1Up() {
    if (Player()) Player()->UseSkill1End();
}

void UIInput::Btn_Skill2Up() {
    if (Player()) Player()->UseSkill2End();
}

void UIInput::Btn_Skill3Up() {
    if (Player()) Player()->UseSkill3End(true);
}

// The other way to end the fourth skill: it passes false where Btn_Skill3Up passes true.
void UIInput::Btn_Skill3UpNo() {
    if (Player()) Player()->UseSkill3End(false);
}
