#include "ui/match/UIMap.h"

#include <numeric>

#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "engine/render/Graphics.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/body/Fx_CKBody.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/summons/G_Trap.h"
#include "ui/match/HudMarkers.h"
#include "ui/match/UIEvent.h"
#include "ui/match/UILevel.h"

DEFINE_COMPONENT(UIMap)

namespace {

// In marker units. A marker's labels lie above and below its disc; their width depends on the text.
constexpr float MarkerHeight = 184;   // From the top of a player's name to the foot of its state.
constexpr float SmallestWidth = 110;  // The disc.
constexpr float LabelGap = 36;
constexpr Vec2 NameRest{0, 70}, StateRest{0, -64};  // Where the labels lie on an unmoved marker.
constexpr float Touching = 0.01f;
constexpr float LabelHeight = 46;                     // Of a name or a state.
constexpr float EntryHeight = 2 * LabelHeight + 10;   // A name and its state in a column of them.
constexpr float FartherToKeepOff = MarkerHeight / 2;  // That a label off a panel goes to keep off the other labels.

Rect Box(Vec2 centre, Vec2 halfSize) {
    return {centre - halfSize, 2.0f * halfSize};
}

// Over the labels that it has.
float HalfWidth(std::initializer_list<Ref<Text>> labels) {
    float widest = SmallestWidth;
    for (const Ref<Text>& label : labels) {
        if (label && label->object->ActiveSelf()) widest = std::max(widest, label->PreferredSize().x);
    }
    return widest / 2 + LabelGap / 2;
}

}  // namespace

void UIMap::OnCreate() {
    uiLevel = object->GetInParents<UILevel>();
    G_Trap::onCreatEvent->Add(this, &UIMap::OnTrapCreated);
    G_Trap::onTriggerEvent->Add(this, &UIMap::OnTrapTriggered);
}

bool UIMap::ViewerIsHunter() const {
    return uiLevel->RelateMC && !uiLevel->RelateMC->IsChicken();
}

// The clock's plate stays above every marker.
template <class T>
Ref<T> UIMap::CreateMarker(Ref<T> source) const {
    const Ref<T> marker = Hud::CreateMarker(source);
    timePlate->SetAsLastSibling();
    txt_time->object->SetAsLastSibling();
    return marker;
}

void UIMap::SetGameTime(float secondsLeft) {
    if (!IsShow() || !Hud::Changes(timeLast, std::max(TruncateToInt(secondsLeft), 0))) return;
    txt_time->SetText(Format("<size=26>{0}</size>\n{1}\"", Tr(Txt::level_0), timeLast));
}

// ---- Things. ----

UIMap::GearMarker& UIMap::GearAt(int index) {
    while (Count(list_gear) <= index) {
        const CharacterCtrl& viewer = *uiLevel->RelateMC;
        const bool seesAll = !viewer.IsChicken() || (viewer.charType == CharType::scout && viewer.charLevel > 3);
        const Ref<MapGearMarker> rect = CreateMarker(gearTemplate);
        rect->object->SetActive(seesAll || uiLevel->levelCon->gearShow.at(list_gear.size()));
        list_gear.push_back({rect, std::nullopt});
        rect->title->SetText(Hud::GearTitle(Count(list_gear)));
        // Under the players, who stand at gears much of the time.
        rect->object->SetSiblingIndex(gearTemplate->object->SiblingIndex() + Count(list_gear));
    }
    return list_gear.at(index);
}

void UIMap::ShowGearOne(int index, Ref<SceneObject> gear, float hp) {
    GearMarker& marker = GearAt(index);
    uiLevel->PlaceMarker(marker.rect->object, gear->Position());
    if (!Hud::Changes(marker.hp, hp)) return;
    marker.rect->text->SetText(hp > 0 ? ToText(TruncateToInt(hp))
                                      : Format("<color=#FF3131FF>{0}</color>", Tr(Txt::level_35)));
    marker.rect->bar->fillAmount = hp / G_LevelControl::FullHp;
    marker.rect->open->SetActive(hp <= 0);
}

void UIMap::ShowGearWarning(int index, bool isShown) {
    GearAt(index).rect->warning->SetActive(isShown);
}

void UIMap::SetGearOneShow(int index) {
    if (HasIndex(list_gear, index)) list_gear[index].rect->object->SetActive(true);
}

void UIMap::ShowDoorOne(int index, Ref<SceneObject> door, bool isOpen) {
    while (Count(list_door) <= index) {
        const Ref<MapDoorMarker> rect = CreateMarker(doorTemplate);
        list_door.push_back({rect, std::nullopt});
        rect->title->SetText(Hud::DoorTitle(Count(list_door)));
        rect->object->SetSiblingIndex(doorTemplate->object->SiblingIndex() + 1);
    }
    DoorMarker& marker = list_door.at(index);
    uiLevel->PlaceMarker(marker.rect->object, door->Position());
    if (!Hud::Changes(marker.isOpen, isOpen)) return;
    marker.rect->text->SetText(Hud::DoorState(isOpen));
    marker.rect->warning->SetActive(isOpen);
    marker.rect->open->SetActive(isOpen);
    marker.rect->closed->SetActive(!isOpen);
}

void UIMap::ShowObsRepairOne(int index, Ref<SceneObject> obstacle, bool isShown) {
    while (Count(list_obsRepair) <= index) list_obsRepair.push_back(CreateMarker(repairTemplate));
    list_obsRepair.at(index)->SetActive(isShown);
    if (isShown) uiLevel->PlaceMarker(list_obsRepair[index], obstacle->Position() + Hud::ObstacleMarkerLift);
}

void UIMap::BoomAdd(Ref<G_BoomGroup> pile) {
    if (dic_Boom.Contains(pile)) return;
    const Ref<MapBoomMarker> rect = CreateMarker(boomTemplate);
    rect->object->SetAsFirstSibling();
    dic_Boom[pile] = {rect};
}

void UIMap::OnTrapCreated(Ref<G_Trap> trap, Vec3 position) {
    if (ViewerIsHunter() && !list_trap.Contains(trap)) list_trap[trap] = {CreateMarker(trapTemplate), position};
}

void UIMap::OnTrapTriggered(Ref<G_Trap> trap) {
    if (const TrapInfo* marker = list_trap.Find(trap)) Destroy(marker->rect);
    list_trap.Remove(trap);
}

// ---- Players. ----

void UIMap::ShowPlayer(MapPlayerMarker& marker, std::string_view name, CharType type, bool isOwn) const {
    Hud::SetCaption(marker.title, Hud::PlayerCaption(name, type, "   "));
    marker.main->SetActive(isOwn);
}

void UIMap::InitCKOne(std::string_view name, CharType type, bool isOwn) {
    ChickenMarker& marker = list_ck.emplace_back();
    marker.rect = CreateMarker(ckTemplate);
    ShowPlayer(*marker.rect, name, type, isOwn);
    marker.rect->health->SetPortrait(type);
    marker.rect->object->SetActive(!ViewerIsHunter());
}

void UIMap::ShowCKOne(int index, Ref<SceneObject> body, Hud::ChickenStatus status) {
    using enum DataUI::CKState;
    if (!HasIndex(list_ck, index)) return;
    ChickenMarker& marker = list_ck[index];
    if (body) marker.home = uiLevel->WolrdToUIPiont(body->Position(), marker.home);
    if (!Hud::Changes(marker.shown, status)) return;

    const bool isCaught = status.state == hook || status.state == dead;
    marker.rect->text->SetText(status.Caption());
    marker.rect->health->object->SetActive(!isCaught);
    marker.rect->caught->SetActive(isCaught);
    if (isCaught) {
        marker.rect->roast->fillAmount = status.RoastedShare();
    } else {
        marker.rect->health->Show(status.number);
        marker.rect->bar->fillAmount = status.number * 0.5f;
    }
}

void UIMap::InitLMOne(std::string_view name, CharType type, bool isOwn) {
    rect_lm = CreateMarker(lmTemplate);
    ShowPlayer(*rect_lm, name, type, isOwn);
    rect_lm->portrait->sprite = Hud::Portrait(type);
    rect_lm->object->SetActive(ViewerIsHunter());
}

void UIMap::ShowLMOne(Ref<SceneObject> hunter) {
    lmHome = uiLevel->WolrdToUIPiont(hunter->Position(), lmHome);
}

// A player's pin stays where the player stands. Labels that would run into each other are put side by side, centred
// where their players stand, and such a row is moved above or below a gear or a door that it would cover, and off the
// clock's plate and the HUD's buttons, keeping off the things and the rows placed before it where it can. Each keeps
// its place in the row, so that the row does not shuffle as they move.
void UIMap::SpreadPlayerMarkers(const std::vector<Rect>& panels, const std::vector<Rect>& things) {
    std::vector<PlayerPlace> places;
    for (const ChickenMarker& marker : list_ck) {
        const Ref<MapChickenMarker> rect = marker.rect;
        if (rect->object->ActiveSelf())
            places.push_back({rect, rect->text, marker.home, HalfWidth({rect->title, rect->text})});
    }
    if (rect_lm && rect_lm->object->ActiveSelf()) places.push_back({rect_lm, {}, lmHome, HalfWidth({rect_lm->title})});

    std::vector<Rect> taken = things;  // And the rows placed so far.
    for (std::vector<const PlayerPlace*>& group : GroupsThatTouch(places)) {
        if (group.size() > 1) {
            StackBesidePins(group, panels, taken);
            continue;
        }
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
        centre = BesidePanels(centre, halfSize, panels, taken);
        taken.push_back(Box(centre, halfSize));

        float left = centre.x - halfWidth;
        for (const PlayerPlace* place : group) {
            place->rect->object->SetAnchoredPosition(place->home);
            const Vec2 shift = Vec2{left + place->halfWidth, centre.y} - place->home;
            place->rect->title->object->SetAnchoredPosition(NameRest + shift);
            if (place->state) place->state->object->SetAnchoredPosition(StateRest + shift);
            left += 2 * place->halfWidth;
        }
    }
}

// Players whose labels would run into each other have them in a column beside their pins, the highest pin's first,
// each name over its state, so that every name stays next to its pin however many crowd there. The column goes to
// the right of the pins, or to their left where the map ends first, and off the clock's plate and the HUD's buttons.
void UIMap::StackBesidePins(std::vector<const PlayerPlace*>& group, const std::vector<Rect>& panels,
                            std::vector<Rect>& taken) const {
    std::ranges::stable_sort(group, [](const PlayerPlace* a, const PlayerPlace* b) {
        return a->home.y != b->home.y ? a->home.y > b->home.y : a->home.x < b->home.x;
    });
    float halfWidth = 0, left = INFINITY, right = -INFINITY, middle = 0;
    for (const PlayerPlace* place : group) {
        halfWidth = std::max(halfWidth, place->halfWidth);
        left = std::min(left, place->home.x);
        right = std::max(right, place->home.x);
        middle += place->home.y / static_cast<float>(group.size());
    }
    const float pinReach = SmallestWidth / 2 + LabelGap / 2;
    const Vec2 halfSize{halfWidth, EntryHeight * static_cast<float>(group.size()) / 2};
    const float space = show->Size().x;
    const bool onTheLeft = right + pinReach + 2 * halfWidth > space && left - pinReach - 2 * halfWidth >= 0;
    Vec2 centre{onTheLeft ? left - pinReach - halfWidth : right + pinReach + halfWidth, middle};
    centre = glm::clamp(centre, halfSize, glm::max(show->Size() - halfSize, halfSize));
    centre = BesidePanels(centre, halfSize, panels, taken);
    taken.push_back(Box(centre, halfSize));

    float top = centre.y + halfSize.y;
    for (const PlayerPlace* place : group) {
        place->rect->object->SetAnchoredPosition(place->home);
        const Vec2 nameAt{centre.x, top - LabelHeight / 2};
        place->rect->title->object->SetAnchoredPosition(nameAt - place->home);
        if (place->state) place->state->object->SetAnchoredPosition(nameAt - Vec2{0, LabelHeight} - place->home);
        top -= place->state ? EntryHeight : EntryHeight - LabelHeight;
    }
}

// A gear just above a door, say, would write its hit points over the door's name. Such labels are moved apart
// sideways, each by half of what they overlap, and off the clock's plate and the HUD's buttons; the discs stay where
// their things are. Answers where the labels and the discs lie.
std::vector<Rect> UIMap::SpreadThingLabels(const std::vector<Rect>& panels) {
    struct Label {
        Ref<SceneObject> text;
        Vec2 centre, halfSize;
    };
    std::vector<Label> labels;
    std::vector<Rect> discs;
    // Each label starts from where its template has it.
    const auto add = [&](const MapThingMarker& rect, const MapThingMarker& source) {
        if (!rect.object->ActiveSelf()) return;
        discs.push_back(Box(rect.object->AnchoredPosition(), Vec2{SmallestWidth / 2}));
        for (const auto& [label, original] : {std::pair{rect.title, source.title}, {rect.text, source.text}}) {
            const Ref<SceneObject> text = label->object;
            if (!text->ActiveSelf()) continue;
            const Vec2 rest = original->object->AnchoredPosition();
            text->SetAnchoredPosition(rest);
            const Vec2 size{label->PreferredSize().x + LabelGap / 2, text->Size().y};
            labels.push_back({text, rect.object->AnchoredPosition() + rest, size / 2.0f});
        }
    };
    for (const GearMarker& marker : list_gear) add(*marker.rect, *gearTemplate);
    for (const DoorMarker& marker : list_door) add(*marker.rect, *doorTemplate);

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
    // A label that leaves a panel keeps off the other labels and the discs.
    std::vector<Rect> taken = discs;
    for (const Label& label : labels) taken.push_back(Box(label.centre, label.halfSize));
    for (size_t index = 0; index < labels.size(); ++index) {
        const Label& label = labels[index];
        std::vector<Rect> others = taken;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(discs.size() + index));
        const Vec2 centre = BesidePanels(label.centre, label.halfSize, panels, others);
        taken[discs.size() + index] = Box(centre, label.halfSize);
        label.text->SetAnchoredPosition(centre - label.text->Parent()->AnchoredPosition());
    }
    return taken;
}

// In markers' units.
Rect UIMap::PlateArea() const {
    const Ref<SceneObject> plate = timePlate;
    const Vec2 top{show->Size().x / 2 + plate->AnchoredPosition().x, show->Size().y + plate->AnchoredPosition().y};
    return {{top.x - plate->Size().x / 2, top.y - plate->Size().y}, plate->Size()};
}

// The clock's plate and the HUD's panels that lie over the overview, such as the skill buttons, in markers' units.
std::vector<Rect> UIMap::PanelsOver() const {
    std::vector<Rect> panels{PlateArea()};
    const float unitsPerPixel = uiLevel->MarkerUnitsPerPixel();
    for (const Rect& rect : uiLevel->PanelRects())
        panels.push_back({rect.min * unitsPerPixel, rect.size * unitsPerPixel});
    return panels;
}

// A row of labels or a thing's label that would lie on the clock's plate goes below it. One that would still lie on a
// panel, such as a skill button, goes to the nearest place on the map, above, below or beside the panels, that lies
// on none of them, and keeps off the others too where that takes it only a little farther; without any such place it
// stays.
Vec2 UIMap::BesidePanels(Vec2 centre, Vec2 halfSize, const std::vector<Rect>& panels,
                         const std::vector<Rect>& others) const {
    const auto isClear = [&](Vec2 place, const std::vector<Rect>& areas) {
        // Rounding aside, a box that only touches an area is clear of it.
        const Rect box = Box(place, halfSize - Touching);
        return std::ranges::none_of(areas, [&](const Rect& area) { return box.Overlaps(area); });
    };
    if (const Rect plate = PlateArea(); !isClear(centre, {plate})) centre.y = plate.min.y - halfSize.y;
    if (isClear(centre, panels)) return centre;

    const Vec2 lowest = halfSize, highest = glm::max(show->Size() - halfSize, halfSize);
    // Each way, the box's own place on the map and each place where it just touches an area's side.
    std::vector<float> across{Clamp(centre.x, lowest.x, highest.x)}, up{Clamp(centre.y, lowest.y, highest.y)};
    for (const std::vector<Rect>* areas : {&panels, &others}) {
        for (const Rect& area : *areas) {
            across.insert(across.end(), {area.min.x - halfSize.x, area.Max().x + halfSize.x});
            up.insert(up.end(), {area.min.y - halfSize.y, area.Max().y + halfSize.y});
        }
    }
    const auto nearestClear = [&](bool ofOthers) {
        std::optional<Vec2> nearest;
        for (const float x : across) {
            if (x < lowest.x || x > highest.x) continue;
            for (const float y : up) {
                const Vec2 place{x, y};
                if (y < lowest.y || y > highest.y) continue;
                if (nearest && Distance(place, centre) >= Distance(*nearest, centre)) continue;
                if (isClear(place, panels) && (!ofOthers || isClear(place, others))) nearest = place;
            }
        }
        return nearest;
    };
    const std::optional<Vec2> clear = nearestClear(false);
    if (!clear) return centre;
    const std::optional<Vec2> clearOfAll = nearestClear(true);
    return clearOfAll && Distance(*clearOfAll, centre) <= Distance(*clear, centre) + FartherToKeepOff ? *clearOfAll
                                                                                                      : *clear;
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
    const auto consider = [&](const MapThingMarker& rect) {
        if (!rect.object->ActiveSelf()) return;
        const Vec2 place = rect.object->AnchoredPosition();
        const Vec2 apart = glm::abs(place - centre);
        if (apart.x >= halfSize.x + HalfWidth({rect.title, rect.text}) || apart.y >= halfSize.y + MarkerHeight / 2)
            return;
        if (!nearest || Distance(place, centre) < Distance(*nearest, centre)) nearest = place;
    };
    for (const GearMarker& marker : list_gear) consider(*marker.rect);
    for (const DoorMarker& marker : list_door) consider(*marker.rect);
    return nearest;
}

// ---- Reveals. ----

void UIMap::SkillShowLm(bool isShown) {
    if (rect_lm && !ViewerIsHunter()) rect_lm->object->SetActive(isShown);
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
    marker.rect->object->SetActive(isExposed || reveal.state != 0);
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

    for (const auto& [pile, marker] : dic_Boom) {
        marker.rect->object->SetActive(bool{pile});
        if (!pile) continue;
        const bool isReady = pile->state == G_BoomGroup::BoomGroupState::wait;
        marker.rect->warning->SetActive(isReady);
        marker.rect->mask->object->SetActive(!isReady);
        marker.rect->mask->fillAmount = 1 - pile->delayTime;
    }
    // How the labels make way for each other matters to a picture alone, and several steps may pass before the next.
    if (std::exchange(isLayoutDue, true)) return;
    Graphics::BeforeNextPicture({this, [this] {
                                     isLayoutDue = false;
                                     LayOut();
                                 }});
}

void UIMap::LayOut() {
    if (!IsShow()) return;
    const std::vector<Rect> panels = PanelsOver();
    SpreadPlayerMarkers(panels, SpreadThingLabels(panels));
    for (const auto& [trap, marker] : list_trap) uiLevel->PlaceMarker(marker.rect, marker.pos);
    for (const auto& [pile, marker] : dic_Boom) {
        if (pile) uiLevel->PlaceMarker(marker.rect->object, pile->object->Position());
    }
}
