#include "ui/match/UIMap.h"

#include <functional>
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
#include "ui/rooms/overlays/Panel_EscTime.h"

DEFINE_COMPONENT(UIMap)

namespace {

// In marker units. A marker's labels lie above and below its disc; their width depends on the text.
constexpr float MarkerHeight = 184;   // From the top of a player's name to the foot of its state.
constexpr float SmallestWidth = 110;  // The disc.
constexpr float LabelGap = 36;
constexpr Vec2 NameRest{0, 70}, StateRest{0, -64};  // Where the labels lie on an unmoved marker.
constexpr float Touching = 0.01f;
constexpr float LabelHeight = 46;                     // Of a name or a state.
constexpr float FartherToKeepOff = MarkerHeight / 2;  // That a label off a panel goes to keep off the other labels.
constexpr float PinRadius = 46;                       // A player's disc.

Rect Box(Vec2 centre, Vec2 halfSize) {
    return {centre - halfSize, 2.0f * halfSize};
}

// Where a player's label may lie around its pin, from the pin, in the order tried: at its rest (the name above the
// disc, the state below), on the other side, at the four corners with the label's near end over the pin, and beside
// the disc; then, for a crowd, the same a label's height farther out, twice.
constexpr int RingSize = 8;

std::vector<std::vector<Vec2>> SpotsBesidePin(float halfWidth, float restY) {
    constexpr float Step = LabelHeight + 4;
    constexpr int Rings = 3;
    const float flipped = restY > 0 ? -NameRest.y : NameRest.y;
    const float corner = halfWidth - PinRadius / 2, side = PinRadius + halfWidth + LabelGap / 4;
    std::vector<std::vector<Vec2>> rings;
    for (int ring = 0; ring < Rings; ++ring) {
        const float out = Step * static_cast<float>(ring);
        const float y = restY + (restY > 0 ? out : -out), other = flipped + (flipped > 0 ? out : -out);
        rings.push_back({Vec2{0, y}, Vec2{0, other}, Vec2{corner, y}, Vec2{-corner, y}, Vec2{corner, other},
                         Vec2{-corner, other}, Vec2{side, out}, Vec2{-side, out}});
        if (ring > 0) rings.back().insert(rings.back().end(), {Vec2{side, -out}, Vec2{-side, -out}});
    }
    return rings;
}

// A player's name or state, with the places around its pin where it may lie.
struct PinLabel {
    Ref<Text> text;
    Vec2 home;
    Vec2 halfSize;
    int* spot;  // Which place it had last time, kept on its marker.
    std::vector<Vec2> spots;
    std::vector<int> order;  // Of the spots: the nearest ring first, and in each the last place first.
    std::optional<Vec2> centre;

    static PinLabel Of(Ref<Text> text, Vec2 home, float restY, int& spot) {
        PinLabel made{text, home, Vec2{text->PreferredSize().x / 2 + LabelGap / 4, LabelHeight / 2}, &spot, {}, {}, {}};
        for (const std::vector<Vec2>& ring : SpotsBesidePin(made.halfSize.x, restY)) {
            const int first = Count(made.spots);
            made.spots.insert(made.spots.end(), ring.begin(), ring.end());
            const bool hadOne = spot >= first && spot < Count(made.spots);
            if (hadOne) made.order.push_back(spot);
            for (int index = first; index < Count(made.spots); ++index) {
                if (!hadOne || index != spot) made.order.push_back(index);
            }
        }
        return made;
    }

    Rect BoxAt(int index) const { return Box(home + spots[index], halfSize); }
};

float CoveredArea(const Rect& box, const std::vector<Rect>& areas) {
    float area = 0;
    for (const Rect& other : areas) {
        const Vec2 overlap = glm::min(box.Max(), other.Max()) - glm::max(box.min, other.min);
        if (overlap.x > Touching && overlap.y > Touching) area += overlap.x * overlap.y;
    }
    return area;
}

// Puts as many of the names as it can in the ring nearest their pins, each as near its first choice as can be, by a
// search that gives up after a few thousand tries; the others are left without a centre. Each placed one is taken.
void PlaceNamesNearest(std::vector<PinLabel>& names, std::vector<Rect>& taken,
                       const std::function<bool(const Rect&)>& isFree) {
    std::vector<std::vector<int>> fitting(names.size());
    for (size_t index = 0; index < names.size(); ++index) {
        for (const int spot : names[index].order) {
            if (spot < RingSize && isFree(names[index].BoxAt(spot))) fitting[index].push_back(spot);
        }
    }
    std::vector<int> trial(names.size(), -1), best = trial;
    int bestPlaced = -1, bestRank = 0, triesLeft = 4000;
    std::vector<Rect> placed;
    const auto search = [&](const auto& self, size_t index, int count, int rank) -> bool {
        if (--triesLeft < 0) return true;
        if (count + static_cast<int>(names.size() - index) < bestPlaced) return false;
        if (index == names.size()) {
            if (count > bestPlaced || (count == bestPlaced && rank < bestRank))
                std::tie(best, bestPlaced, bestRank) = std::tuple{trial, count, rank};
            return count == Count(names) && rank == 0;
        }
        for (int choice = 0; choice < Count(fitting[index]); ++choice) {
            const Rect box = names[index].BoxAt(fitting[index][choice]);
            if (CoveredArea(box, placed) > 0) continue;
            trial[index] = fitting[index][choice];
            placed.push_back(box);
            const bool done = self(self, index + 1, count + 1, rank + choice);
            placed.pop_back();
            if (done) return true;
        }
        trial[index] = -1;
        return self(self, index + 1, count, rank + RingSize);
    };
    search(search, 0, 0, 0);
    for (size_t index = 0; index < names.size(); ++index) {
        if (best[index] < 0) continue;
        *names[index].spot = best[index];
        names[index].centre = names[index].home + names[index].spots[best[index]];
        taken.push_back(names[index].BoxAt(best[index]));
    }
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

// A player's pin stays where the player stands, and its name and state lie right beside it: the name above the disc and
// the state below, as on an unmoved marker, or where that is taken, below or above, at a corner with the label's near
// end over the pin, or beside the disc; in a crowd, a label's height farther out. A label's place is on the map and
// clear of the things, the discs, the other labels, the clock's plate and the HUD's buttons. The names are placed
// first, by a short search for the places nearest their pins for as many of them as it can; then the rest of the names
// and the states, each in the first clear place, the place it had last time first in each ring, so that labels do not
// shuffle as their players move. A label with no clear place takes the one that covers the least, off the panels;
// without one off the panels it goes to the nearest clear place beside them.
void UIMap::SpreadPlayerMarkers(const std::vector<Rect>& panels, const std::vector<Rect>& things) {
    std::vector<PinLabel> names, states;
    std::vector<Rect> taken = things;
    const auto add = [&](MapPlayerMarker& marker, Vec2 home, Ref<Text> state) {
        marker.object->SetAnchoredPosition(home);
        taken.push_back(Box(home, Vec2{PinRadius}));
        names.push_back(PinLabel::Of(marker.title, home, NameRest.y, marker.nameSpot));
        if (state && state->object->ActiveSelf())
            states.push_back(PinLabel::Of(state, home, StateRest.y, marker.stateSpot));
    };
    for (ChickenMarker& marker : list_ck) {
        if (marker.rect->object->ActiveSelf()) add(*marker.rect, marker.home, marker.rect->text);
    }
    if (rect_lm && rect_lm->object->ActiveSelf()) add(*rect_lm, lmHome, {});

    const Vec2 mapSize = show->Size();
    const auto onMap = [&](const Rect& box) {
        return box.min.x >= -Touching && box.min.y >= -Touching && box.Max().x <= mapSize.x + Touching &&
               box.Max().y <= mapSize.y + Touching;
    };
    PlaceNamesNearest(names, taken, [&](const Rect& box) {
        return onMap(box) && CoveredArea(box, panels) == 0 && CoveredArea(box, taken) == 0;
    });
    for (std::vector<PinLabel>* labels : {&names, &states}) {
        for (PinLabel& one : *labels) {
            if (one.centre) continue;
            std::optional<int> chosen;
            float leastCovered = INFINITY;
            for (const int spot : one.order) {
                const Rect box = one.BoxAt(spot);
                if (!onMap(box) || CoveredArea(box, panels) > 0) continue;
                const float cover = CoveredArea(box, taken);
                if (cover < leastCovered) std::tie(chosen, leastCovered) = std::pair{spot, cover};
                if (cover == 0) break;
            }
            Vec2 centre = chosen ? one.home + one.spots[*chosen] : one.home;
            if (chosen) *one.spot = *chosen;
            if (!chosen || leastCovered > 0) {
                // Farther off, where nothing lies, if there is such a place; else the least covered.
                const Vec2 beside = BesidePanels(centre, one.halfSize, panels, taken, INFINITY);
                if (!chosen || CoveredArea(Box(beside, one.halfSize), taken) == 0) centre = beside;
            }
            one.centre = centre;
            taken.push_back(Box(centre, one.halfSize));
        }
    }
    for (const std::vector<PinLabel>* labels : {&names, &states}) {
        for (const PinLabel& one : *labels) one.text->object->SetAnchoredPosition(*one.centre - one.home);
    }
}

// A gear just above a door, say, would write its hit points over the door's name. Such labels are moved apart
// sideways, each by half of what they overlap, and off the clock's plate, the HUD's buttons and the pins of traps and
// bomb piles; the discs stay where their things are. Answers where the labels and the discs lie.
std::vector<Rect> UIMap::SpreadThingLabels(const std::vector<Rect>& panels, const std::vector<Rect>& pins) {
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
        // A trap's or a pile's disc is kept off as a panel is: the label steps just clear of it.
        std::vector<Rect> over = panels;
        over.insert(over.end(), pins.begin(), pins.end());
        const Vec2 centre = BesidePanels(label.centre, label.halfSize, over, others);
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
Vec2 UIMap::BesidePanels(Vec2 centre, Vec2 halfSize, const std::vector<Rect>& panels, const std::vector<Rect>& others,
                         std::optional<float> farther) const {
    const auto isClear = [&](Vec2 place, const std::vector<Rect>& areas) {
        // Rounding aside, a box that only touches an area is clear of it.
        const Rect box = Box(place, halfSize - Touching);
        return std::ranges::none_of(areas, [&](const Rect& area) { return box.Overlaps(area); });
    };
    if (const Rect plate = PlateArea(); !isClear(centre, {plate})) centre.y = plate.min.y - halfSize.y;
    if (isClear(centre, panels) && (!farther || isClear(centre, others))) return centre;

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
    return clearOfAll && Distance(*clearOfAll, centre) <= Distance(*clear, centre) + farther.value_or(FartherToKeepOff)
               ? *clearOfAll
               : *clear;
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
    if (chicken.isOwner) {
        // The escape phase shows every chicken for the rest of the match: the sign over the player's own says so
        // beside the banner that announces it, not for ever after.
        const bool isEscape = uiLevel->levelCon->IsEscTime();
        isOwnSeen = isFound && !isEscape;
        const bool isSaid = isOwnSeen || (isFound && uiLevel->panelEscTime->IsOpen());
        chicken.ckBodyEff->ShowBeFoundFx(isSaid && UILevel::ExplainsTheSign());
    }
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
    // Traps and bomb piles first: the labels keep off them, as they would be hard to read over a pile's disc.
    std::vector<Rect> pins;
    const auto pin = [&](Ref<SceneObject> marker) {
        if (!marker->ActiveSelf()) return;
        // The marker's own box may be empty: its disc and icon are its children, round its centre.
        Vec2 size = marker->Size();
        for (const Ref<SceneObject> part : marker->Children()) size = glm::max(size, part->Size());
        pins.push_back(Box(marker->AnchoredPosition(), size / 2.0f));
    };
    for (const auto& [trap, marker] : list_trap) {
        uiLevel->PlaceMarker(marker.rect, marker.pos);
        pin(marker.rect);
    }
    for (const auto& [pile, marker] : dic_Boom) {
        if (!pile) continue;
        uiLevel->PlaceMarker(marker.rect->object, pile->object->Position());
        pin(marker.rect->object);
    }
    const std::vector<Rect> panels = PanelsOver();
    // A player's disc, which stands over a gear while its chicken works there, would hide the gear's name and hit
    // points just as well: those labels step clear of the players' discs too. The names keep off their own pins
    // themselves.
    std::vector<Rect> keptOff = pins;
    for (const ChickenMarker& marker : list_ck) {
        if (marker.rect->object->ActiveSelf()) keptOff.push_back(Box(marker.home, Vec2{PinRadius}));
    }
    if (rect_lm && rect_lm->object->ActiveSelf()) keptOff.push_back(Box(lmHome, Vec2{PinRadius}));
    std::vector<Rect> things = SpreadThingLabels(panels, keptOff);
    things.insert(things.end(), pins.begin(), pins.end());
    SpreadPlayerMarkers(panels, things);
}
