/*
 * Keeps the labels over things and characters, and the ring of indicators around the player, in
 * two halves. The Show calls and Refresh change state: what is active, how full a bar is, which
 * way an indicator is turned. Places on the screen are worked out later, in callbacks before the
 * next picture, and a flag for each keeps several steps from asking twice. Markers are made from
 * hidden templates when first shown and then switched on and off; the pop-ups alone are destroyed
 * when their time is up. Refresh needs uiLevel->RelateMC to be set.
 */
#include "ui/match/UIEvent.h"

#include <algorithm>
#include <iterator>

#include "data/tables/DataItem.h"
#include "data/text/DataLang.h"
#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Pointer.h"
#include "match/botmap/G_AI_MapDate.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/body/UIPName.h"
#include "match/world/repair/G_Repair.h"
#include "match/world/repair/G_RepairManager.h"
#include "ui/match/HudMarkers.h"
#include "ui/match/UILevel.h"

DEFINE_COMPONENT(UIEvent)

namespace {

constexpr float BarEasing = 0.2f;
constexpr float IndicatorEasing = 0.1f, RadiusPerMetre = 50, NearestRadius = 150, FarthestRadius = 400,
                ArrowLead = 7.5f;
constexpr float IndicatorSpacing = 120;  // A marker's disc with its distance under it.
constexpr int MostStepsOut = 4;
constexpr Vec2 IndicatorHalf{80, 72};  // Its disc and the distance under it, from the disc's middle.
constexpr Vec2 DistanceUnderDisc{0, -46};
// Parts of the HUD that indicators and names keep out from under, below the HUD's root.
constexpr std::string_view KeptClear[] = {
    "Show/Main/Show/List_CK", "Show/Main/Show/List_Event",  "Show/Main/Show/Time",   "Show/Main/Gear",
    "Show/Main/Heart",        "Input/ConRight/Skill0",      "Input/ConRight/Skill1", "Input/ConRight/Skill2",
    "Input/ConRight/Skill3",  "Input/ConRight/SkillPlayer", "Input/Btn_Map",         "Input/Mike"};
// Status labels lie below their point; those of characters who stand together step down out of each other's way.
constexpr Vec2 StatusLabelSize{300, 104};
constexpr float NameOutOfSight = 1000;  // A name raised this high is hidden, as in grass.
constexpr float PopUpSeconds = 1.5f, ChickenPopUpHeight = 3, HunterPopUpHeight = 7;
constexpr Vec3 DogHintOffset{0, 0, 2};
constexpr Vec3 GearLabelInFront{0, 0, -8};
constexpr float CrowdAtGear = 5;  // Metres.

// Empty for the bars that a skill drives itself.
std::optional<float> StatusValue(const CharacterCtrl& character, DataUI::SInfoType type) {
    using enum DataUI::SInfoType;
    using Hud::Ratio;
    // The time comes from the labelled character, but the limit depends on the one who is down:
    // beHonged selects helpHongTimeMax. For beHelp, both are the same character.
    const auto rescueOf = [&](const CharacterCtrl& downed) {
        return Ratio(character.helpTime, downed.beHonged ? character.helpHongTimeMax : character.helpTimeMax);
    };
    switch (type) {
        case hook: return Ratio(character.beHongTime, character.beHongTimeMax);
        // Without a helpOne the answer is 0 and not empty, so the bar eases down instead of
        // standing still.
        case helping: return character.helpOne ? rescueOf(*character.helpOne) : 0;
        case beHelp: return rescueOf(character);
        case curing: return Ratio(character.cureTime, character.cureTimeMax);
        case beCure: return Ratio(character.beCureTime, character.cureTimeMax);
        case superOpen: return Ratio(character.superOpenTime, character.superOpenTimeMax);
        case repair: return Ratio(character.repairObsTime, character.repairObsTimeMax);
        default: return std::nullopt;
    }
}

}  // namespace

void UIEvent::OnCreate() {
    uiLevel = object->GetInParents<UILevel>();
}

void UIEvent::Refresh() {
    const CharacterCtrl& me = *uiLevel->RelateMC;
    if (IsShow()) {
        KeepStatusLabels();
        MoveIndicators();
        CountDownPopUps();
        obj_dirShark->SetActive(me.beHitByDog);
    }
    // The repairman's labels are kept even while the layer is hidden. LayOutLabels tests the same
    // condition, so a label that is kept is also placed.
    if (IsShow() || me.charType == CharType::repairman) KeepRepairLabels();
    // Where the labels stand on the screen matters to a picture alone, and several steps may pass before the next.
    if (std::exchange(areLabelsDue, true)) return;
    Graphics::BeforeNextPicture({this, [this] {
                                     // Cleared before the layout, so that the next step can ask
                                     // for another picture.
                                     areLabelsDue = false;
                                     LayOutLabels();
                                 }});
}

// Each label over the point that it follows, as this picture shows it.
void UIEvent::LayOutLabels() {
    // This runs later than the step that asked for it, so the player is tested again.
    if (!uiLevel->RelateMC) return;
    const CharacterCtrl& me = *uiLevel->RelateMC;
    for (const std::vector<ItemLabel>* labels : {&list_gear, &list_door, &list_obsRepair}) {
        for (const ItemLabel& label : *labels) {
            // Entries that were only skipped over when the list grew have no rect yet, and an item
            // may have gone since it was labelled.
            if (!label.rect || !label.rect->ActiveSelf() || !label.item) continue;
            // A gear's lift depends on who stands near it now, so it is worked out for each
            // picture; doors and obstacles use the one stored with the label.
            const Vec3 lift = labels == &list_gear ? GearLabelLift(label.item) : label.lift;
            uiLevel->PlaceMarker(label.rect, label.item->Position() + lift);
        }
    }
    if (IsShow()) {
        PlaceStatusLabels();
        for (const PowerClipInfo& popUp : list_powerClip) {
            if (popUp.obj) uiLevel->PlaceMarker(popUp.rect, popUp.obj->Position() + Axis::Up * popUp.up);
        }
        if (obj_dirShark->ActiveSelf()) uiLevel->PlaceMarker(obj_dirShark, me.Position() + DogHintOffset);
    }
    if (!IsShow() && me.charType != CharType::repairman) return;
    for (const auto& [repair, rect, bar] : list_repair) {
        if (repair && rect->ActiveSelf()) uiLevel->PlaceMarker(rect, repair->object->Position());
    }
}

// ---- Labels on things. ----

UIEvent::ItemLabel* UIEvent::KeepItemLabel(std::vector<ItemLabel>& labels, int index, bool isShown,
                                           Ref<SceneObject> source, Ref<SceneObject> item, Vec3 lift) {
    // The first call for index 3 makes entries 0 to 3, and those before it stay empty until they
    // are shown. Growth can move the entries, so the returned pointer holds only until the next
    // call for the same list.
    if (!HasIndex(labels, index)) labels.resize(index + 1);
    ItemLabel& label = labels[index];
    // Hiding something that was never shown creates no marker.
    if (isShown && !label.rect) label.rect = Hud::CreateMarker(source);
    if (label.rect) label.rect->SetActive(isShown);
    if (!isShown) return nullptr;
    label.item = item;
    label.lift = lift;
    return &label;
}

// The name of a player behind the gear is just where the label would be, and so are the names of a crowd at it: the
// label then stands in front of the gear.
Vec3 UIEvent::GearLabelLift(Ref<SceneObject> gear) const {
    const Ref<CharacterCtrl> me = uiLevel->RelateMC;
    // A larger z is behind the gear. With the gear at z 10 and the player at z 12, the label goes
    // to z 2.
    if (me->Position().z > gear->Position().z) return GearLabelInFront;
    const auto& map = AICtrlData::G_AI_MapDate::GetSingle();
    const auto isNear = [&](const Ref<CharacterCtrl>& other) {
        return other && other != me && other->pNameShow && other->pNameShow->object->ActiveInHierarchy() &&
               Distance(other->Position(), gear->Position()) < CrowdAtGear;
    };
    // The player is not counted, so it takes two others with visible names within five metres; one
    // alone leaves the label where it is.
    const bool isCrowded = std::ranges::count_if(map.mChicken, isNear) + std::ranges::count_if(map.mZarns, isNear) >= 2;
    return isCrowded ? GearLabelInFront : Vec3{};
}

void UIEvent::ShowGearOne(int index, bool isShown, Ref<SceneObject> gear, float progressLeft) {
    ItemLabel* label = KeepItemLabel(list_gear, index, isShown, gearTemplate->object, gear);
    // Text and bar are touched only when the value differs from the one kept in the label, which
    // starts at -1. A hidden label has already returned null, so its kept value still matches what
    // it last displayed.
    if (!label || !Hud::Changes(label->value, progressLeft)) return;
    const Ref<HudGearLabel> parts = label->rect->Require<HudGearLabel>();
    parts->title->SetText(Hud::GearTitle(index + 1));
    parts->bar->fillAmount = progressLeft;
    // The bar empties as the work proceeds, and at zero the opened mark takes over.
    parts->opened->SetActive(progressLeft <= 0);
}

void UIEvent::ShowDoorOne(int index, bool isShown, Ref<SceneObject> door, bool isOpen) {
    ItemLabel* label = KeepItemLabel(list_door, index, isShown, doorTemplate->object, door);
    // An open door counts as 0 and a shut one as 1. Neither equals the initial -1, so the first
    // showing writes the texts.
    if (!label || !Hud::Changes(label->value, isOpen ? 0.0f : 1.0f)) return;
    const Ref<HudDoorLabel> parts = label->rect->Require<HudDoorLabel>();
    parts->title->SetText(Hud::DoorTitle(index + 1));
    parts->text->SetText(Hud::DoorState(isOpen));
}

void UIEvent::ShowObsRepairOne(int index, Ref<SceneObject> obstacle, bool isShown) {
    KeepItemLabel(list_obsRepair, index, isShown, repairTemplate, obstacle, Hud::ObstacleMarkerLift);
}

void UIEvent::InitRepairOne(Ref<G_Repair> repair) {
    // A repair that is registered again keeps its first label; a second entry would draw two bars
    // on one spot.
    if (std::ranges::find(list_repair, repair, &RepairInfo::repair) != list_repair.end()) return;
    const Ref<HudBarLabel> label = Hud::CreateMarker(infoTemplate);
    // The template is shared with the status labels, which need its title. Here only the bar is
    // wanted, and it stays hidden until KeepRepairLabels finds a reason to show it.
    label->title->object->SetActive(false);
    label->object->SetActive(false);
    list_repair.push_back({repair, label->object, label->bar});
}

void UIEvent::KeepRepairLabels() {
    for (const auto& [repair, rect, bar] : list_repair) {
        // A repair that has gone keeps its entry, but its label is switched off here before
        // anything reads from it.
        const bool isShown = repair && repair->IsStanding() && (repair->IsOwner() || repair->localPlayerIsIn);
        rect->SetActive(isShown);
        if (!isShown) continue;
        bar->fillAmount = Hud::Ratio(repair->repairInfo.hp, uiLevel->levelCon->repairManager->repairBase.hpMax);
    }
}

// ---- Labels on characters. ----

Ref<SceneObject> UIEvent::ShowInfoOne(bool isShown, Ref<CharacterCtrl> character, DataUI::SInfoType type) {
    // Looking up a new character adds an empty list for it. Each type then gets at most one label,
    // which later calls switch on and off.
    std::vector<ShowInfo>& labels = dic_sInfo[character];
    if (const auto label = std::ranges::find(labels, type, &ShowInfo::type); label != labels.end()) {
        label->rect->SetActive(isShown);
        return label->rect;
    }
    if (!isShown) return nullptr;
    const Ref<HudBarLabel> label = Hud::CreateMarker(infoTemplate);
    label->title->SetText(DataUI::Instance().GetSInfo(type));
    labels.push_back({label->object, label->bar, type});
    return label->object;
}

void UIEvent::ResetShowInfoOne(Ref<SceneObject> label, float value) {
    if (label) label->Require<HudBarLabel>()->bar->fillAmount = Clamp01(value);
}

void UIEvent::KeepStatusLabels() {
    for (const auto& [character, labels] : dic_sInfo) {
        for (const auto& [rect, bar, type] : labels) {
            // A character that has gone has its labels hidden first; the next test then skips
            // them, so StatusValue never gets a missing character.
            if (!character) rect->SetActive(false);
            if (!rect->ActiveSelf()) continue;
            // A rise shows at once; a fall eases, which hides the steps in which the authority reports it.
            if (const auto value = StatusValue(*character, type)) {
                // With the bar at 0.8 and a value of 0.3, the result is 0.7, a fifth of the way
                // down. With a value of 0.9, both ends are 0.9 and the bar jumps there.
                bar->fillAmount = Lerp(std::max(bar->fillAmount, *value), *value, BarEasing);
            }
        }
    }
}

void UIEvent::PlaceStatusLabels() {
    std::vector<Vec2> placed;
    const auto isTaken = [&](Vec2 spot) {
        return std::ranges::any_of(placed, [&](Vec2 other) {
            return std::abs(spot.x - other.x) < StatusLabelSize.x && std::abs(spot.y - other.y) < StatusLabelSize.y;
        });
    };
    for (const auto& [character, labels] : dic_sInfo) {
        float height = 0;
        for (const ShowInfo& label : labels) {
            const Ref<SceneObject> rect = label.rect;
            if (!character || !rect->ActiveSelf()) continue;
            // Labels of one character stack upward by one unit each. Hidden ones were skipped
            // before the increment, so they leave no gap.
            uiLevel->PlaceMarker(rect, character->Position() + Axis::Up * height++);
            Vec2 spot = rect->AnchoredPosition();
            // Two labels at y 500 end at 500 and 396: at exactly 104 apart they no longer count as
            // overlapping. The number of labels already placed limits the steps.
            for (int step = 0; step < Count(placed) && isTaken(spot); ++step) spot.y -= StatusLabelSize.y;
            rect->SetAnchoredPosition(spot);
            placed.push_back(spot);
        }
    }
}

void UIEvent::ShowPowerClipOne(Ref<CharacterCtrl> character, int clipId) {
    const DataItem::ItemInfo clip = DataItem::Instance().GetPowerClipById(clipId).item;
    const Ref<HudClipLabel> label = Hud::CreateMarker(clipTemplate);
    label->title->SetText(Lang(LangGroup::charT, clip.name));
    label->icon->sprite = clip.icon;
    const float height = character->IsChicken() ? ChickenPopUpHeight : HunterPopUpHeight;
    list_powerClip.push_back({character->object, label->object, height, PopUpSeconds});
}

void UIEvent::CountDownPopUps() {
    for (PowerClipInfo& popUp : list_powerClip) {
        // Refresh calls this only while the layer is shown, so a pop-up's time stands still while
        // it is hidden.
        popUp.time -= Time::DeltaTime;
        if (popUp.time <= 0) Destroy(popUp.rect);
    }
    // The test must match the one that destroys the marker: an entry left behind would point to a
    // destroyed object, and one erased early would leave its marker on the screen.
    std::erase_if(list_powerClip, [](const PowerClipInfo& popUp) { return popUp.time <= 0; });
}

// ---- Indicators. ----

void UIEvent::WarningInfo::SetShown(bool isShown) const {
    rect->SetActive(isShown);
    // The distance is not under the indicator's rect, so it has to be switched separately.
    text->object->SetActive(isShown);
}

void UIEvent::ShowWarningOne(Ref<SceneObject> target, bool isShown, WarningType type, CharType charType) {
    if (!target) return;
    // For a target that is already known, type and charType are ignored.
    if (const WarningInfo* indicator = dic_warning.Find(target)) return indicator->SetShown(isShown);
    if (!isShown) return;

    // The type is the index into both tables, so their order must follow WarningType. Characters
    // use only the colour, since their picture is a portrait.
    const auto look = static_cast<size_t>(type);
    const bool isCharacter = type == WarningType::ck || type == WarningType::lm;
    const Ref<HudIndicator> indicator = Hud::CreateMarker(indicatorTemplate);
    indicator->back->color = color_spr.at(look);
    indicator->picture->sprite = isCharacter ? Hud::Portrait(charType) : spr_warning.at(look);
    const Vec3 way = target->Position() - uiLevel->RelateMC->Position();
    // It starts out facing the target. Otherwise MoveIndicators would visibly swing it round from
    // the template's rotation, a tenth of the way in each step.
    indicator->object->SetLocalRotation(Hud::Heading({way.x, way.z}));
    const Ref<Text> distance = Hud::CreateMarker(distanceTemplate->object)->Require<Text>();
    dic_warning[target] = {indicator->object, indicator->info, indicator->back->object, distance};
}

std::optional<UIEvent::Area> UIEvent::OwnNameArea() const {
    const CharacterCtrl& me = *uiLevel->RelateMC;
    const Ref<UIPName> tag = me.pNameShow;
    // A name can be active and still count as hidden, when it has been raised out of sight;
    // markers need not avoid it then.
    if (!tag || !tag->object->ActiveInHierarchy() || tag->object->LocalPosition().y > NameOutOfSight) return {};
    const Ref<WorldText> label = tag->Get<WorldText>();
    if (!label || label->text.empty()) return {};

    const float width = label->Width();
    const Vec3 middle = tag->object->Position();
    const auto at = [&](Vec3 point) { return uiLevel->WolrdToUIPiont(point, {}); };
    const Vec2 left = at(middle - Axis::Right * (width / 2)), right = at(middle + Axis::Right * (width / 2));
    const Vec2 top = at(middle + tag->object->Up() * (label->height / 2));
    // The edges are projected one by one, since the name's size is in world units. The centre is
    // relative to the player's own point, like the spots that LayOutIndicators compares it with.
    return Area{(left + right) / 2.0f - at(me.Position()), {std::abs(right.x - left.x) / 2, Distance(top, at(middle))}};
}

const std::vector<Rect>& UIEvent::PanelRects() const {
    if (std::exchange(panelRectsFrame, Time::FrameCount()) == panelRectsFrame) return panelRects;
    panelRects.clear();
    for (const std::string_view path : KeptClear) {
        std::ranges::copy(Widgets::VisibleGraphicRects(uiLevel->object->Find(path)), std::back_inserter(panelRects));
    }
    return panelRects;
}

// In the markers' units, from the player.
std::vector<UIEvent::Area> UIEvent::PanelAreas() const {
    const Vec2 me = uiLevel->WolrdToUIPiont(uiLevel->RelateMC->Position(), {});
    const float unitsPerPixel = uiLevel->MarkerUnitsPerPixel();
    std::vector<Area> areas;
    for (const Rect& rect : PanelRects()) {
        // At 0.5 units per pixel, a panel 200 pixels wide with its middle at x 1000 has its centre
        // at 500 units and a half width of 50. With the player at 300, the stored centre is 200.
        areas.push_back({rect.Center() * unitsPerPixel - me, rect.size * (unitsPerPixel / 2)});
    }
    return areas;
}

void UIEvent::MoveIndicators() {
    // Each turns toward its target step by step; where it stands on the screen is worked out for a picture alone.
    const Vec3 me = uiLevel->RelateMC->Position();
    bool isAnyOpen = false;
    for (auto& [target, indicator] : dic_warning) {
        // A target that has gone hides its indicator, which the next line then skips before the
        // target is read.
        if (!target) indicator.SetShown(false);
        if (!indicator.rect->ActiveSelf()) continue;

        // The heading uses x and z alone, while the distance below includes the difference in
        // height.
        const Vec3 way = target->Position() - me;
        const Quat turn = Lerp(indicator.rect->LocalRotation(), Hud::Heading({way.x, way.z}), IndicatorEasing);
        indicator.rect->SetLocalRotation(turn);
        // The opposite turn cancels that of the rect, so the picture stays upright while its place
        // circles the player.
        indicator.info->SetLocalRotation(glm::conjugate(turn));
        // Whole metres are compared, so going from 12.9 to 12.1 does not rebuild the text.
        if (Hud::Changes(indicator.distance, TruncateToInt(Length(way)))) {
            indicator.text->SetText(ToText(indicator.distance) + " " + Tr(Txt::level_1));
        }
        isAnyOpen = true;
    }
    // With nothing open, the flag is left alone and no callback is asked for.
    if (!isAnyOpen || std::exchange(areIndicatorsDue, true)) return;
    Graphics::BeforeNextPicture({this, [this] {
                                     areIndicatorsDue = false;
                                     LayOutIndicators();
                                 }});
}

void UIEvent::LayOutIndicators() {
    if (!IsShow() || !uiLevel->RelateMC) return;
    struct Open {
        WarningInfo* indicator;
        float distance;
        Quat turn;
    };
    const Vec3 me = uiLevel->RelateMC->Position();
    std::vector<Open> open;
    for (auto& [target, indicator] : dic_warning) {
        if (!target || !indicator.rect->ActiveSelf()) continue;
        open.push_back({&indicator, Distance(target->Position(), me), indicator.rect->LocalRotation()});
    }
    // The player's name as this picture shows it.
    UIPName::PlaceAll();

    // Targets that lie the same way would put their markers on one spot; the farther one steps out until both read.
    // A marker steps out of the player's own name in the same way.
    // One that would lie under a panel of the HUD comes in toward the player instead.
    std::ranges::sort(open, {}, &Open::distance);
    // Spots given out so far. The nearest target is served first, so it keeps its place and the
    // farther ones give way.
    std::vector<Vec2> taken;
    const std::optional<Area> name = OwnNameArea();
    const std::vector<Area> panels = open.empty() ? std::vector<Area>{} : PanelAreas();
    const auto isCrowded = [&](Vec2 spot) {
        // Against the name, a marker counts as a square of 120 units a side; against another
        // marker, the distance between their middles counts.
        constexpr float Half = IndicatorSpacing / 2;
        if (name && std::abs(spot.x - name->centre.x) < name->half.x + Half &&
            std::abs(spot.y - name->centre.y) < name->half.y + Half)
            return true;
        return std::ranges::any_of(taken, [&](Vec2 other) { return Distance(other, spot) < IndicatorSpacing; });
    };
    const auto isUnderPanel = [&](Vec2 spot) {
        return std::ranges::any_of(panels, [&](const Area& panel) {
            return std::abs(spot.x - panel.centre.x) < panel.half.x + IndicatorHalf.x &&
                   std::abs(spot.y - panel.centre.y) < panel.half.y + IndicatorHalf.y;
        });
    };
    for (const auto& [indicator, distance, turn] : open) {
        // A target at 2 metres asks for 100 and gets 150, one at 5 metres gets 250, and one at 10
        // metres asks for 500 and gets 400.
        const float wanted = Clamp(distance * RadiusPerMetre, NearestRadius, FarthestRadius);
        struct Place {
            float radius, side;  // Out along its way, and across it.
        };
        const auto spotAt = [&](Place at) { return Vec2{turn * Vec3{at.side, at.radius, 0}}; };
        // The wanted place, then farther out past other markers, then to either side, then nearer in; the first that
        // is free, or else the first that lies under no panel.
        std::vector<Place> tries{{wanted, 0}};
        // These steps may pass FarthestRadius: a marker that wants 400 can end up at 880.
        for (int step = 1; step <= MostStepsOut; ++step) tries.push_back({wanted + step * IndicatorSpacing, 0});
        for (const float side : {1.0f, -1.0f, 2.0f, -2.0f}) tries.push_back({wanted, side * IndicatorSpacing});
        // From 250 this adds only 190, as 130 is too near. From 150 it adds nothing.
        for (float radius = wanted - IndicatorSpacing / 2; radius >= NearestRadius; radius -= IndicatorSpacing / 2)
            tries.push_back({radius, 0});
        // Two targets straight ahead at 4 and 5 metres want 200 and 250. The nearer takes 200; 250
        // is only 50 away from it, so the farther moves to 370 if no panel or name is there. If
        // every try lies under a panel, the wanted place stands.
        Place place = tries.front();
        const auto isFree = [&](Place at) { return !isCrowded(spotAt(at)) && !isUnderPanel(spotAt(at)); };
        if (const auto free = std::ranges::find_if(tries, isFree); free != tries.end()) {
            place = *free;
        } else if (const auto clear = std::ranges::find_if(tries, [&](Place at) { return !isUnderPanel(spotAt(at)); });
                   clear != tries.end()) {
            place = *clear;
        }
        // Recorded even if the spot was crowded, so that later markers still avoid it.
        taken.push_back(spotAt(place));

        // This must come before the text is placed, which reads the rect's new position. Back and
        // info get unrotated places because the rect turns them; the text is outside it and needs
        // the rotated spot.
        uiLevel->PlaceMarker(indicator->rect, me);
        indicator->back->SetAnchoredPosition({place.side, place.radius + ArrowLead});
        indicator->info->SetAnchoredPosition({place.side, place.radius});
        indicator->text->object->SetAnchoredPosition(indicator->rect->AnchoredPosition() + spotAt(place) +
                                                     DistanceUnderDisc);
    }
}
