/*
 * Picks one line of advice for the player and shows it, with the key or icon of the button it
 * concerns. OnStep polls at intervals, Choose reads the match and hands over to ForChicken or
 * ForHunter, and Show redraws the line when the advice or the kind of input has changed. The two
 * choosers are priority lists in which the first condition that holds decides, so moving a line
 * changes what the player is told.
 */
#include "ui/match/HudPrompt.h"

#include "data/text/TextKeys.h"
#include "engine/widgets/Pointer.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneGear.h"
#include "ui/match/HudParts.h"
#include "ui/match/UILevel.h"
#include "ui/match/UIMap.h"

DEFINE_COMPONENT(HudPrompt)

namespace {

using Advice = HudPrompt::Advice;

constexpr int StepsBetweenLooks = 6;
constexpr float GrabHintDistance = 10;
constexpr int NoSlot = -1;

bool IsAtClosedGear(const G_LevelControl& level) {
    // A gear counts as closed while its slot has hp left.
    return std::ranges::any_of(level.list_gear,
                               [](const auto& slot) { return slot.hp > 0 && slot.gear->localPlayerIsIn; });
}

// Being seen is said before the work at hand, as the sign over the player's own character shows it only as long as
// the hunter is shown where it is.
Advice ForChicken(const CharacterCtrl& me, const G_LevelControl& level, bool isSeen) {
    // States in which the chicken can't act on other advice come first: dead or out gives none,
    // then the hook, then being down.
    if (me.cIsDead || me.cIsOut) return Advice::none;
    if (me.beHonged) return Advice::roasting;
    if (me.HP() <= 0) return Advice::downed;
    if (me.beHitByDog) return Advice::shakeDog;
    if (isSeen) return Advice::seen;
    if (me.helpOne) return Advice::rescue;
    if (level.DoorIsOpen()) return Advice::escape;
    if (me.childBoom) return Advice::dropBomb;
    if (me.CKCheakBoom() != -1) return Advice::takeBomb;
    if (IsAtClosedGear(level)) return Advice::openGear;
    // Healing is advised only to the cure character with its first skill ready; for others the
    // search goes on below.
    if (me.cureOne && me.charType == CharType::cure && me.skill1Time <= 0) return Advice::heal;
    if (me.childBox) return Advice::hidden;
    if (level.IsEscTime()) return Advice::timeUp;
    return me.CKIsShowHeart ? Advice::flee : Advice::findGear;
}

Advice ForHunter(const CharacterCtrl& me, const G_LevelControl& level, bool isSeen) {
    const auto liesNear = [&](Ref<CharacterCtrl> chicken) {
        // Comparing the whole status leaves out chickens that are dead, out or hooked, and keeps
        // those whose health truncates to 0. Empty places in the list are skipped.
        return chicken && Hud::ChickenStatus::Of(*chicken) == Hud::ChickenStatus{DataUI::CKState::normal, 0} &&
               Distance(chicken->Position(), me.Position()) < GrabHintDistance;
    };
    if (std::ranges::any_of(level.ckCtrl, liesNear)) return Advice::grab;
    if (isSeen) return Advice::revealed;
    if (level.DoorIsOpen()) return Advice::guardDoors;
    return level.IsEscTime() ? Advice::seeAll : Advice::hunt;
}

int SlotFor(Advice advice) {
    // The slot is the index of the skill button that the advice speaks of. Advice that concerns no
    // button gets NoSlot, and Show then leaves out both key and icon.
    switch (advice) {
        case Advice::openGear:
        case Advice::takeBomb:
        case Advice::dropBomb:
        case Advice::shakeDog:
        case Advice::hunt:
        case Advice::seeAll: return 0;
        case Advice::heal: return 1;
        case Advice::rescue:
        case Advice::grab: return 2;
        default: return NoSlot;
    }
}

}  // namespace

void HudPrompt::OnCreate() {
    uiLevel = object->GetInParents<UILevel>();
}

void HudPrompt::OnStep() {
    // Looks only on frames whose number divides by 6, such as 12 and 18, so advice can lag by up
    // to five frames.
    if (Time::FrameCount() % StepsBetweenLooks != 0) return;
    const bool isNew = Hud::Changes(shown, Choose());
    // The touch check stands before isNew because || stops at the first true: the other way round,
    // new advice would leave isShownForTouch out of date. A change of input alone also calls Show,
    // to swap the key for the icon or back.
    if (Hud::Changes(isShownForTouch, SpeaksToTheFinger()) || isNew) Show(shown);
}

Advice HudPrompt::Choose() const {
    const auto& settings = GameData::GManager::Instance();
    const G_LevelControl& level = *uiLevel->levelCon;
    const bool isLesson = settings.runType == GameRunType::learn || settings.isGuideGame;
    // Lessons, an open map and any game state other than the running game silence the prompt, and
    // this is settled before the player's character is read.
    if (isLesson || uiLevel->uiMap->IsShow() || level.gameState != G_LevelControl::GameState::game) return Advice::none;
    const CharacterCtrl& me = *uiLevel->RelateMC;
    const bool isSeen = uiLevel->IsOwnCharacterSeen();
    return me.IsChicken() ? ForChicken(me, level, isSeen) : ForHunter(me, level, isSeen);
}

// By Advice.
constexpr std::array<TextKey, 20> AdviceTexts{TextKey{},
                                              Txt::string_prompt_findGear,
                                              Txt::string_prompt_openGear,
                                              Txt::string_prompt_rescue,
                                              Txt::string_prompt_heal,
                                              Txt::string_prompt_takeBomb,
                                              Txt::string_prompt_dropBomb,
                                              Txt::string_prompt_shakeDog,
                                              Txt::string_prompt_hidden,
                                              Txt::string_prompt_flee,
                                              Txt::string_prompt_escape,
                                              Txt::string_prompt_downed,
                                              Txt::string_prompt_roasting,
                                              Txt::string_prompt_hunt,
                                              Txt::string_prompt_grab,
                                              Txt::string_prompt_guardDoors,
                                              Txt::string_prompt_timeUp,
                                              Txt::string_prompt_seeAll,
                                              Txt::string_prompt_seen,
                                              Txt::string_prompt_revealed};

void HudPrompt::Show(Advice advice) {
    line->SetActive(false);  // Showing it again replays its entrance.
    if (advice == Advice::none) return;

    const int slot = SlotFor(advice);
    // Key and icon exclude each other: the key is for play without touch, the icon for touch, and
    // neither appears without a slot.
    key->SetActive(slot != NoSlot && !isShownForTouch);
    icon->object->SetActive(slot != NoSlot && isShownForTouch);
    if (slot != NoSlot) {
        const UIInput& controls = *uiLevel->uiInput;
        txt_key->SetText(controls.SkillKeyAt(slot));
        icon->sprite = controls.SkillIconAt(slot);
    }
    // The table is indexed by the enum's value, so its entries must keep the order of Advice and
    // grow with it; at throws for a value beyond the end.
    const TextKey words = AdviceTexts.at(static_cast<size_t>(advice));
    txt_line->SetText(advice == Advice::shakeDog ? Tr(words, Txt::string_prompt_shakeDog_touch) : Tr(words));
    // The line comes back on only after its text, key and icon are set, so the entrance plays with
    // the new content.
    line->SetActive(true);
}
