#include "ui/match/UIMap.h"

#include "data/text/DataLang.h"
#include "engine/core/Strings.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/body/Fx_CKBody.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/summons/G_Trap.h"
#include "ui/match/UIEvent.h"
#include "ui/match/UILevel.h"

DEFINE_COMPONENT(UIMap)

namespace {
constexpr int ClockHeadingText = 0, GearOpenedText = 35;
}  // namespace

void UIMap::OnCreate() {
    uiLevel = object->GetInParents<UILevel>();
    show = Child("Show");
    G_Trap::onCreatEvent->Add(this, &UIMap::OnTrapCreated);
    G_Trap::onTriggerEvent->Add(this, &UIMap::OnTrapTriggered);
}

bool UIMap::ViewerIsHunter() const {
    return uiLevel->RelateMC && !uiLevel->RelateMC->IsChicken();
}

Ref<SceneObject> UIMap::CreateMarker(std::string_view templateName) const {
    return Hud::CreateMarker(show->Child(templateName));
}

void UIMap::SetGameTime(float secondsLeft) {
    if (!IsShow() || !Hud::Changes(timeLast, std::max(TruncateToInt(secondsLeft), 0))) return;
    show->Child<Text>("Time")->SetText(
        Format("<size=26>{0}</size>\n{1}\"", Hud::LevelText(ClockHeadingText), timeLast));
}

// ---- Things. ----

UIMap::GearMarker& UIMap::GearAt(int index) {
    while (Count(list_gear) <= index) {
        const CharacterCtrl& viewer = *uiLevel->RelateMC;
        const bool seesAll = !viewer.IsChicken() || (viewer.charType == CharType::scout && viewer.charLevel > 3);
        const Ref<SceneObject> rect = CreateMarker("Gear");
        rect->SetActive(seesAll || uiLevel->levelCon->gearShow.at(list_gear.size()));
        list_gear.push_back({rect, std::nullopt});
        rect->Child<Text>("Title")->SetText(Hud::GearTitle(Count(list_gear)));
        // Under the players, who stand at gears much of the time.
        rect->SetSiblingIndex(show->Child("Gear")->SiblingIndex() + Count(list_gear));
    }
    return list_gear.at(index);
}

void UIMap::ShowGearOne(int index, Ref<SceneObject> gear, float hp) {
    GearMarker& marker = GearAt(index);
    uiLevel->PlaceMarker(marker.rect, gear->Position());
    if (!Hud::Changes(marker.hp, hp)) return;
    marker.rect->Child<Text>("Text")->SetText(
        hp > 0 ? ToText(TruncateToInt(hp)) : Format("<color=#FF3131FF>{0}</color>", Hud::LevelText(GearOpenedText)));
    marker.rect->Child<Image>("Bar")->fillAmount = hp / G_LevelControl::FullHp;
    marker.rect->Child("Open")->SetActive(hp <= 0);
}

void UIMap::ShowGearWarning(int index, bool isShown) {
    GearAt(index).rect->Child("Warning")->SetActive(isShown);
}

void UIMap::SetGearOneShow(int index) {
    if (HasIndex(list_gear, index)) list_gear[index].rect->SetActive(true);
}

void UIMap::ShowDoorOne(int index, Ref<SceneObject> door, bool isOpen) {
    while (Count(list_door) <= index) {
        const Ref<SceneObject> rect = CreateMarker("Door");
        list_door.push_back({rect, std::nullopt});
        rect->Child<Text>("Title")->SetText(Hud::DoorTitle(Count(list_door)));
        rect->SetSiblingIndex(show->Child("Door")->SiblingIndex() + 1);
    }
    DoorMarker& marker = list_door.at(index);
    uiLevel->PlaceMarker(marker.rect, door->Position());
    if (!Hud::Changes(marker.isOpen, isOpen)) return;
    marker.rect->Child<Text>("Text")->SetText(Hud::DoorState(isOpen));
    marker.rect->Child("Warning")->SetActive(isOpen);
    marker.rect->Child("Open")->SetActive(isOpen);
    marker.rect->Child("Close")->SetActive(!isOpen);
}

void UIMap::ShowObsRepairOne(int index, Ref<SceneObject> obstacle, bool isShown) {
    while (Count(list_obsRepair) <= index) list_obsRepair.push_back(CreateMarker("Repair"));
    list_obsRepair.at(index)->SetActive(isShown);
    if (isShown) uiLevel->PlaceMarker(list_obsRepair[index], obstacle->Position() + Hud::ObstacleMarkerLift);
}

void UIMap::BoomAdd(Ref<G_BoomGroup> pile) {
    if (dic_Boom.Contains(pile)) return;
    const Ref<SceneObject> rect = CreateMarker("Boom");
    rect->SetAsFirstSibling();
    dic_Boom[pile] = {rect, rect->Child("Warning"), rect->Child<Image>("Mask")};
}

void UIMap::OnTrapCreated(Ref<G_Trap> trap, Vec3 position) {
    if (ViewerIsHunter() && !list_trap.Contains(trap)) list_trap[trap] = {CreateMarker("Trap"), position};
}

void UIMap::OnTrapTriggered(Ref<G_Trap> trap) {
    if (const TrapInfo* marker = list_trap.Find(trap)) Destroy(marker->rect);
    list_trap.Remove(trap);
}

// ---- Players. ----

Ref<SceneObject> UIMap::CreatePlayerMarker(std::string_view templateName, std::string_view name, CharType type,
                                           bool isOwn) const {
    const Ref<SceneObject> rect = CreateMarker(templateName);
    Hud::SetCaption(rect->Child<Text>("Title"), Hud::PlayerCaption(name, type, "   "));
    rect->Child("Main")->SetActive(isOwn);
    return rect;
}

void UIMap::InitCKOne(std::string_view name, CharType type, bool isOwn) {
    ChickenMarker& marker = list_ck.emplace_back();
    marker.rect = CreatePlayerMarker("CK", name, type, isOwn);
    marker.icons = {marker.rect->Child("Back"), type};
    marker.rect->SetActive(!ViewerIsHunter());
}

void UIMap::ShowCKOne(int index, Ref<SceneObject> body, Hud::ChickenStatus status) {
    using enum DataUI::CKState;
    if (!HasIndex(list_ck, index)) return;
    ChickenMarker& marker = list_ck[index];
    if (body) uiLevel->PlaceMarker(marker.rect, body->Position());
    if (!Hud::Changes(marker.shown, status)) return;

    const bool isCaught = status.state == hook || status.state == dead;
    marker.rect->Child<Text>("Text")->SetText(status.Caption());
    marker.rect->Child("Back")->SetActive(!isCaught);
    marker.rect->Child("Back1")->SetActive(isCaught);
    if (isCaught) {
        marker.rect->Child<Image>("Back1/Hook1")->fillAmount = status.RoastedShare();
    } else {
        marker.icons.Show(status.number);
        marker.rect->Child<Image>("Back/Bar")->fillAmount = status.number * 0.5f;
    }
}

void UIMap::InitLMOne(std::string_view name, CharType type, bool isOwn) {
    rect_lm = CreatePlayerMarker("LM", name, type, isOwn);
    rect_lm->Child<Image>("Back/Icon")->sprite = Hud::Portrait(type);
    rect_lm->SetActive(ViewerIsHunter());
}

void UIMap::ShowLMOne(Ref<SceneObject> hunter) {
    if (rect_lm) uiLevel->PlaceMarker(rect_lm, hunter->Position());
}

// ---- Reveals. ----

void UIMap::SkillShowLm(bool isShown) {
    if (rect_lm && !ViewerIsHunter()) rect_lm->SetActive(isShown);
}

void UIMap::StateShowCk(int index, int state) {
    if (HasIndex(list_ck, index)) list_ck[index].reveal.state = state;
}

void UIMap::SkillShowCkTime(int index, bool isShown) {
    if (HasIndex(list_ck, index)) list_ck[index].reveal.time = isShown;
}

void UIMap::SkillShowCkForever(int index, bool isShown, bool isHong) {
    if (!HasIndex(list_ck, index)) return;
    CKShowInfo& reveal = list_ck[index].reveal;
    (isHong ? reveal.hongGame : reveal.forever) = isShown;
}

void UIMap::ShowReveal(ChickenMarker& marker, const CharacterCtrl& chicken) {
    const CKShowInfo& reveal = marker.reveal;
    const bool isFound = allCkShow || reveal.forever || reveal.time;
    if (chicken.isOwner) chicken.ckBodyEff->ShowBeFoundFx(isFound);
    if (!ViewerIsHunter()) return;

    const bool isExposed = isFound || reveal.hongGame;
    marker.rect->SetActive(isExposed || reveal.state != 0);
    const Ref<SceneObject> target = isExposed ? Hud::BodyOf(chicken) : nullptr;
    if (target == marker.pointedAt) return;
    uiLevel->uiEvent->ShowWarningOne(std::exchange(marker.pointedAt, target), false, MatchWarningType::ck);
    uiLevel->uiEvent->ShowWarningOne(target, true, MatchWarningType::ck, chicken.charType);
}

void UIMap::Refresh() {
    for (int index = 0; index < Count(list_ck); ++index) {
        if (const Ref<CharacterCtrl> chicken = uiLevel->levelCon->ckCtrl.at(index))
            ShowReveal(list_ck[index], *chicken);
    }
    if (!IsShow()) return;

    for (const auto& [trap, marker] : list_trap) uiLevel->PlaceMarker(marker.rect, marker.pos);
    for (const auto& [pile, marker] : dic_Boom) {
        marker.rect->SetActive(bool{pile});
        if (!pile) continue;
        const bool isReady = pile->state == G_BoomGroup::BoomGroupState::wait;
        uiLevel->PlaceMarker(marker.rect, pile->object->Position());
        marker.warning->SetActive(isReady);
        marker.maskImg->object->SetActive(!isReady);
        marker.maskImg->fillAmount = 1 - pile->delayTime;
    }
}
