#include "ui/match/UIMap.h"

#include <numeric>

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

// In marker units. A marker's labels lie above and below its disc; their width depends on the text.
constexpr float MarkerHeight = 184;   // From the top of a player's name to the foot of its state.
constexpr float SmallestWidth = 110;  // The disc.
constexpr float LabelGap = 36;
constexpr Vec2 NameRest{0, 70}, StateRest{0, -64};  // Where the labels lie on an unmoved marker.

float HalfWidth(const SceneObject& marker) {
    float widest = SmallestWidth;
    for (const std::string_view label : {"Title", "Text"}) {
        if (const Ref<SceneObject> text = marker.Find(label); text && text->ActiveSelf())
            widest = std::max(widest, text->Require<Text>()->PreferredSize().x);
    }
    return widest / 2 + LabelGap / 2;
}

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

// The clock's plate stays above every marker.
Ref<SceneObject> UIMap::CreateMarker(std::string_view templateName) const {
    const Ref<SceneObject> marker = Hud::CreateMarker(show->Child(templateName));
    for (const char* panel : {"TimePlate", "Time"}) show->Child(panel)->SetAsLastSibling();
    return marker;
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
    if (body) marker.home = uiLevel->WolrdToUIPiont(body->Position(), marker.home);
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
    lmHome = uiLevel->WolrdToUIPiont(hunter->Position(), lmHome);
}

// A player's pin stays where the player stands. Labels that would run into each other are put side by side, centred
// where their players stand, and such a row is moved above or below a gear or a door that it would cover, and off the
// overview's own panels. Each keeps its place in the row, so that the row does not shuffle as they move.
void UIMap::SpreadPlayerMarkers() {
    std::vector<PlayerPlace> places;
    for (const ChickenMarker& marker : list_ck) {
        if (marker.rect->ActiveSelf()) places.push_back({marker.rect, marker.home, HalfWidth(*marker.rect)});
    }
    if (rect_lm && rect_lm->ActiveSelf()) places.push_back({rect_lm, lmHome, HalfWidth(*rect_lm)});

    for (const std::vector<const PlayerPlace*>& group : GroupsThatTouch(places)) {
        Vec2 centre{};
        float halfWidth = 0;
        for (const PlayerPlace* place : group) {
            centre += place->home / static_cast<float>(group.size());
            halfWidth += place->halfWidth;
        }
        const Vec2 halfSize{halfWidth, MarkerHeight / 2};
        if (const auto thing = ThingUnder(centre, halfSize)) {
            // To its own side of the thing, unless the other side is clearer.
            const auto clearance = [&](float way) {
                const Vec2 place{centre.x, thing->y + way * MarkerHeight};
                const auto other = ThingUnder(place, halfSize);
                return std::pair{other ? Distance(*other, place) : INFINITY, place};
            };
            const float side = centre.y < thing->y ? -1.0f : 1.0f;
            centre =
                std::max(clearance(side), clearance(-side), [](auto a, auto b) { return a.first < b.first; }).second;
        }
        centre = glm::clamp(centre, halfSize, glm::max(show->Size() - halfSize, halfSize));
        centre = BesidePanels(centre, halfSize);

        float left = centre.x - halfWidth;
        for (const PlayerPlace* place : group) {
            place->rect->SetAnchoredPosition(place->home);
            const Vec2 shift = Vec2{left + place->halfWidth, centre.y} - place->home;
            for (const auto& [label, rest] : {std::pair{"Title", NameRest}, {"Text", StateRest}}) {
                if (const Ref<SceneObject> text = place->rect->Find(label)) text->SetAnchoredPosition(rest + shift);
            }
            left += 2 * place->halfWidth;
        }
    }
}

// A gear just above a door, say, would write its hit points over the door's name. Such labels are moved apart
// sideways, each by half of what they overlap; the discs stay where their things are.
void UIMap::SpreadThingLabels() {
    struct Label {
        Ref<SceneObject> text;
        Vec2 centre, halfSize;
    };
    std::vector<Label> labels;
    const auto add = [&](const Ref<SceneObject>& rect, std::string_view templateName) {
        if (!rect->ActiveSelf()) return;
        for (const std::string_view name : {"Title", "Text"}) {
            const Ref<SceneObject> text = rect->Find(name);
            if (!text || !text->ActiveSelf()) continue;
            const Vec2 rest = show->Child(templateName)->Child(name)->AnchoredPosition();
            text->SetAnchoredPosition(rest);
            const Vec2 size{text->Require<Text>()->PreferredSize().x + LabelGap / 2, text->Size().y};
            labels.push_back({text, rect->AnchoredPosition() + rest, size / 2.0f});
        }
    };
    for (const GearMarker& marker : list_gear) add(marker.rect, "Gear");
    for (const DoorMarker& marker : list_door) add(marker.rect, "Door");

    for (size_t later = 1; later < labels.size(); ++later) {
        for (size_t earlier = 0; earlier < later; ++earlier) {
            Label& a = labels[earlier];
            Label& b = labels[later];
            const Vec2 apart = b.centre - a.centre;
            const Vec2 reach = a.halfSize + b.halfSize;
            if (std::abs(apart.x) >= reach.x || std::abs(apart.y) >= reach.y) continue;
            const float way = apart.x < 0 ? -1.0f : 1.0f;
            const float half = (reach.x - std::abs(apart.x)) / 2;
            a.centre.x -= way * half;
            b.centre.x += way * half;
        }
    }
    for (const Label& label : labels) {
        label.text->SetAnchoredPosition(label.centre - label.text->Parent()->AnchoredPosition());
    }
}

// Below the clock's plate, where a row of labels would lie on it.
Vec2 UIMap::BesidePanels(Vec2 centre, Vec2 halfSize) const {
    const Ref<SceneObject> plate = show->Child("TimePlate");
    const Vec2 top{show->Size().x / 2 + plate->AnchoredPosition().x, show->Size().y + plate->AnchoredPosition().y};
    const Rect panel{{top.x - plate->Size().x / 2, top.y - plate->Size().y}, plate->Size()};
    const Rect row{centre - halfSize, 2.0f * halfSize};
    if (!row.Overlaps(panel)) return centre;
    return {centre.x, panel.min.y - halfSize.y};
}

std::vector<std::vector<const UIMap::PlayerPlace*>> UIMap::GroupsThatTouch(const std::vector<PlayerPlace>& places) {
    std::vector<int> group(places.size());
    std::iota(group.begin(), group.end(), 0);
    for (int later = 1; later < Count(places); ++later) {
        for (int earlier = 0; earlier < later; ++earlier) {
            const Vec2 apart = glm::abs(places[later].home - places[earlier].home);
            if (apart.x >= places[later].halfWidth + places[earlier].halfWidth || apart.y >= MarkerHeight) continue;
            std::ranges::replace(group, std::max(group[later], group[earlier]), std::min(group[later], group[earlier]));
        }
    }
    std::vector<std::vector<const PlayerPlace*>> groups(places.size());
    for (int index = 0; index < Count(places); ++index) groups[group[index]].push_back(&places[index]);
    std::erase_if(groups, [](const auto& members) { return members.empty(); });
    return groups;
}

std::optional<Vec2> UIMap::ThingUnder(Vec2 centre, Vec2 halfSize) const {
    std::optional<Vec2> nearest;
    const auto consider = [&](Ref<SceneObject> rect) {
        if (!rect->ActiveSelf()) return;
        const Vec2 place = rect->AnchoredPosition();
        const Vec2 apart = glm::abs(place - centre);
        if (apart.x >= halfSize.x + HalfWidth(*rect) || apart.y >= halfSize.y + MarkerHeight / 2) return;
        if (!nearest || Distance(place, centre) < Distance(*nearest, centre)) nearest = place;
    };
    for (const GearMarker& marker : list_gear) consider(marker.rect);
    for (const DoorMarker& marker : list_door) consider(marker.rect);
    return nearest;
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

    SpreadThingLabels();
    SpreadPlayerMarkers();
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
