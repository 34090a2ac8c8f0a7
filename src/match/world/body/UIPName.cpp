#include "match/world/body/UIPName.h"

#include <algorithm>

#include "data/tables/DataChar.h"
#include "data/tables/DataUI.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Strings.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "match/MatchHud.h"
#include "match/botmap/G_AI_MapDate.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/G_CameraCtrl.h"
#include "match/world/driver/G_LevelControl.h"

namespace {
constexpr std::array<float, CharTypeCount> list_up{7, 3.3f, 3.6f, 3.2f, 6.5f, 3.5f, 3.5f, 6, 3.6f, 6.5f, 3.6f};
constexpr float OutOfSight = 10000;
constexpr float BadgeGap = 0.4f;
constexpr float ClearanceLift = 1.3f;  // Over a carried bomb, or a body on the spit.
constexpr float NameGap = 0.2f;        // Of a name's height, between two names that stand one over another.

std::vector<Ref<UIPName>> AllNames() {
    std::vector<Ref<UIPName>> names;
    const auto& map = AICtrlData::G_AI_MapDate::GetSingle();
    for (const auto* side : {&map.mChicken, &map.mZarns}) {
        for (const Ref<CharacterCtrl>& character : *side) {
            if (character && character->pNameShow) names.push_back(character->pNameShow);
        }
    }
    return names;
}

std::vector<Rect> HudPanels() {
    const Ref<G_LevelControl> level = G_LevelControl::Instance();
    return level ? level->uiLevel->PanelRects() : std::vector<Rect>{};
}

// Moved down until it lies under none of the panels and a name's gap clear of the names, whichever it meets.
Rect Below(const Rect& area, const std::vector<Rect>& panels, const std::vector<Rect>& names = {}) {
    Rect held = area;
    const float gap = NameGap * area.size.y;
    // Each move goes down past one more panel or name, so it ends within as many rounds as there are of both.
    for (size_t round = 0, moved = 1; moved && round <= panels.size() + names.size(); ++round) {
        moved = 0;
        for (const Rect& other : panels) {
            if (!held.Overlaps(other)) continue;
            held.min.y = other.min.y - gap - held.size.y;
            moved = 1;
        }
        for (const Rect& other : names) {
            if (!held.Overlaps(Rect{other.min - gap, other.size + 2 * gap})) continue;
            held.min.y = other.min.y - gap - held.size.y;
            moved = 1;
        }
    }
    return held;
}

// Moved up until it lies a name's gap clear of the names.
Rect Above(const Rect& area, const std::vector<Rect>& names) {
    Rect held = area;
    const float gap = NameGap * area.size.y;
    // Each move goes up past one more name, so it ends within as many rounds as there are names.
    for (size_t round = 0, moved = 1; moved && round <= names.size(); ++round) {
        moved = 0;
        for (const Rect& other : names) {
            const float clear = other.Max().y + gap;
            if (held.min.y >= clear || !held.Overlaps(Rect{other.min - gap, other.size + 2 * gap})) continue;
            held.min.y = clear;
            moved = 1;
        }
    }
    return held;
}

// Moved down until it lies under none of the panels, or left where it was if that would take it off the screen.
Rect BelowPanels(const Rect& area, const std::vector<Rect>& panels) {
    const Rect held = Below(area, panels);
    return held.min.y >= 0 ? held : area;
}

// A name where the stack is made: where it is held so far, and whether it is of the crowd below a panel.
struct CrowdedName {
    Rect area;
    float from;  // The bottom of its own place on the screen, before it is held.
    const UIPName* name;
    bool inCrowd;
};

// Where each name comes to lie, in the order that `names` is left in: the crowd first, from the top down, and then
// the others from the bottom up.
std::vector<Rect> Stack(std::vector<CrowdedName>& names, const std::vector<Rect>& panels) {
    const auto placedBefore = [](const CrowdedName& one, const CrowdedName& other) {
        if (one.inCrowd != other.inCrowd) return one.inCrowd;
        return one.inCrowd ? one.from > other.from : one.area.min.y < other.area.min.y;
    };
    std::vector<Rect> placed;  // In the order of the names.
    // Each pass but the last adds a name to the crowd, so it ends within as many passes as there are names.
    for (bool joined = true; joined;) {
        joined = false;
        std::ranges::stable_sort(names, placedBefore);
        placed.clear();
        for (CrowdedName& entry : names) {
            if (entry.inCrowd) {
                const Rect below = Below(entry.area, panels, placed);
                // Without room below, as over the bottom of the screen, it rises after all.
                placed.push_back(below.min.y >= 0 ? below : Above(entry.area, placed));
                continue;
            }
            const Rect risen = Above(entry.area, placed);
            if (BelowPanels(risen, panels).min == risen.min) {
                placed.push_back(risen);
                continue;
            }
            const float gap = NameGap * entry.area.size.y;
            const Rect passed{entry.area.min - gap,
                              Vec2{entry.area.size.x, risen.Max().y - entry.area.min.y} + 2 * gap};
            for (size_t index = 0; index < placed.size(); ++index)
                names[index].inCrowd |= placed[index].Overlaps(passed);
            entry.inCrowd = joined = true;
            break;
        }
    }
    return placed;
}

// Moved sideways until it lies wholly on the screen a name's gap in from its side, or as much of it as fits.
Rect InsideSides(const Rect& area) {
    Rect held = area;
    const float width = static_cast<float>(Screen::Size().x);
    const float gap = std::min(NameGap * area.size.y, std::max(0.0f, (width - area.size.x) / 2));
    if (held.Max().x > width - gap) held.min.x = width - gap - held.size.x;
    if (held.min.x < gap) held.min.x = gap;
    return held;
}
}  // namespace

DEFINE_COMPONENT(UIPName)

void UIPName::InitPNameOne(CharType type, const std::string& name, int level) {
    height = list_up.at(static_cast<int>(type));
    ShowPNameInfo(true);
    isUp = true;
    Place(0);
    WorldText& label = *Require<WorldText>();
    label.text = name;

    const Ref<SpriteRenderer> badge = Child<SpriteRenderer>("CLevelIcon");
    badge->object->SetActive(level > 0);
    if (level <= 0) return;
    badge->sprite = DataUI::Instance().GetCharLevelIcon(DataChar::Instance().GetGroup(type), level);
    badge->object->SetLocalPosition({name.empty() ? 0 : -label.Width() / 2 - BadgeGap, 0, 0});
}

void UIPName::UpNamePos(bool up) {
    // Once up, it stays where the last picture held it.
    if (std::exchange(isUp, up) != up) Place(0);
}

void UIPName::Place(float lift, Vec3 aside) {
    if (body) {
        object->SetPosition(body->Position() + Axis::Up * (isUp ? height + lift : OutOfSight) +
                            (isUp ? aside : Vec3{0}));
        return;
    }
    Vec3 local = Axis::Up * (isUp ? height + lift : OutOfSight);
    // Aside is in the world, whichever way the character faces.
    if (const Ref<SceneObject> parent = object->Parent(); isUp && parent && aside != Vec3{0})
        local += parent->InverseTransformPoint(parent->Position() + aside);
    object->SetLocalPosition(local);
}

void UIPName::ShowCopySkill(bool show) {
    Child("CanCopy")->SetActive(show);
}

void UIPName::OnLateStep() {
    // Where a name stands matters to a picture alone, and several steps may pass before the next.
    if (std::exchange(isPlacementDue, true)) return;
    Graphics::BeforeNextPicture({this, [this] {
                                     PlaceAll();
                                     // A name that no character lists stands alone.
                                     if (!std::exchange(isPlacementDue, false)) return;
                                     const Ref<Camera> camera = Camera::Main();
                                     const auto view = camera ? camera->Get<G_CameraCtrl>() : nullptr;
                                     Face(view && view->IsInMapView());
                                     Place(BaseLift());
                                 }});
}

void UIPName::Face(bool isInMapView) {
    static const Quat towardCamera = Euler(60, 0, 0);
    object->SetRotation(towardCamera);
    // The overview's pins carry the names.
    Require<WorldText>()->SetEnabled(!isInMapView);
}

// The tag of a dead chicken stays behind with its body.
float UIPName::BaseLift() const {
    const auto owner = object->GetInParents<CharacterCtrl>();
    return owner && (owner->childBoom || owner->beHonged) ? ClearanceLift : 0;
}

std::optional<Rect> UIPName::BaseRect(const Camera& camera) const {
    if (!isUp || !object->ActiveInHierarchy()) return std::nullopt;
    const Ref<WorldText> label = Get<WorldText>();
    const Ref<SceneObject> parent = Anchor();
    if (!label || !label->Enabled() || label->text.empty() || !parent) return std::nullopt;
    const Vec3 at = parent->Position() + Axis::Up * (height + BaseLift());
    const Vec3 now = object->Position();
    std::optional<Rect> area = ScreenRectOf(*label, camera);
    if (!area) return std::nullopt;
    // A level badge beside the name is a part of it wherever the name goes.
    if (const Ref<SpriteRenderer> badge = Child<SpriteRenderer>("CLevelIcon");
        badge && badge->object->ActiveSelf() && badge->sprite) {
        // Laid in its own plane, as it is drawn.
        const Mat4& sheet = badge->object->LocalToWorld();
        Vec2 min = area->min, max = area->Max();
        for (const float across : {-0.5f, 0.5f}) {
            for (const float up : {-0.5f, 0.5f}) {
                const Vec3 corner = Vec3{sheet[3]} + Vec3{sheet[0]} * (across * badge->extents.x) +
                                    Vec3{sheet[1]} * (up * badge->extents.y);
                const Vec2 onScreen{camera.WorldToScreen(corner)};
                min = glm::min(min, onScreen);
                max = glm::max(max, onScreen);
            }
        }
        area = Rect{min, max - min};
    }
    const Vec2 shift = Vec2{camera.WorldToScreen(at)} - Vec2{camera.WorldToScreen(now)};
    return Rect{area->min + shift, area->size};
}

// What a placement was made from: each name with its words and badge, where its character stood, and the view.
// Where each name is held follows from these alone.
struct UIPName::Seen {
    struct Name {
        UIPName* name;             // Compared, never followed, once the picture is drawn.
        std::optional<Rect> base;  // Worked out from the rest.
        std::string text;
        bool hasBadge;
        Vec3 at;
        Quat turn;
        bool isUp;
        float height;

        bool operator==(const Name& other) const {
            return name == other.name && base.has_value() == other.base.has_value() && text == other.text &&
                   hasBadge == other.hasBadge && at == other.at && turn == other.turn && isUp == other.isUp &&
                   height == other.height;
        }
    };
    std::vector<Name> names;
    std::vector<Rect> panels;
    Mat4 view{1};  // With the camera's zoom, which moves names by the screen's sides and panels as a move would.
    Vec2i screen{0};
    bool isInMapView = false;

    bool operator==(const Seen& other) const {
        const auto sameRect = [](const Rect& a, const Rect& b) { return a.min == b.min && a.size == b.size; };
        return screen == other.screen && view == other.view && isInMapView == other.isInMapView &&
               names == other.names && std::ranges::equal(panels, other.panels, sameRect);
    }
};

namespace {
AppStatic<UIPName::Seen> lastSeen;
}  // namespace

// Every name works out of the same stack: each is first held inside the screen's sides while its character is on the
// screen, and below the HUD's panels. The names held below a panel, as a crowd by the top edge, make way for each
// other downward, away from the panel, the name of the character highest on the screen nearest to it. Then, from the
// bottom of the screen up, each other name rises clear of those placed before, unless that would take it under a
// panel: it then joins the crowd, with the names that it would have risen past, and the stack is made again. A name
// that lies wholly off the screen takes no part.
void UIPName::PlaceAll() {
    const std::vector<Ref<UIPName>> all = AllNames();
    const Ref<Camera> camera = Camera::Main();
    const auto view = camera ? camera->Get<G_CameraCtrl>() : nullptr;
    Seen seen{.screen = Screen::Size(), .isInMapView = view && view->IsInMapView()};
    for (const Ref<UIPName>& name : all) {
        name->isPlacementDue = false;
        name->Face(seen.isInMapView);
    }
    if (!camera) {
        for (const Ref<UIPName>& name : all) name->Place(name->BaseLift());
        *lastSeen = {};
        return;
    }
    seen.view = camera->ViewProjection();
    seen.panels = HudPanels();
    for (const Ref<UIPName>& name : all) {
        const Ref<SceneObject> parent = name->Anchor();
        const Ref<WorldText> label = name->Get<WorldText>();
        const Ref<SpriteRenderer> badge = name->Child<SpriteRenderer>("CLevelIcon");
        seen.names.push_back({name.Get(), name->BaseRect(*camera), label ? label->text : std::string{},
                              badge && badge->object->ActiveSelf(), parent ? parent->Position() : Vec3{0},
                              parent ? parent->Rotation() : Quat{}, name->isUp, name->height + name->BaseLift()});
    }
    if (seen == *lastSeen) return;

    const Vec2 screen{seen.screen};
    std::vector<CrowdedName> names;
    for (const Seen::Name& one : seen.names) {
        if (!one.base) continue;
        std::optional<Rect> area = one.base;
        if (one.name->IsOwnerOnScreen(*camera)) area = InsideSides(*area);
        // Off the screen by more than a name's height, it can make way for no name that shows.
        const Rect near{Vec2{-area->size.y}, screen + 2 * area->size.y};
        if (!area->Overlaps(near)) continue;
        const Rect below = BelowPanels(*area, seen.panels);
        names.push_back({below, one.base->min.y, one.name, below.min != area->min});
    }
    const std::vector<Rect> placed = Stack(names, seen.panels);
    for (const Seen::Name& one : seen.names) {
        UIPName& name = *one.name;
        const auto mine = std::ranges::find(names, one.name, &CrowdedName::name);
        const Shift shift =
            mine == names.end() ? Shift{} : name.ShiftTo(*camera, *one.base, placed[mine - names.begin()]);
        name.Place(name.BaseLift() + shift.lift, shift.aside);
    }
    *lastSeen = std::move(seen);
}

// From where it belongs on the screen to where it is held there, in the world.
UIPName::Shift UIPName::ShiftTo(const Camera& camera, const Rect& own, const Rect& held) const {
    if (held.min == own.min) return {};
    Shift shift;
    const Vec3 base = Anchor()->Position() + Axis::Up * (height + BaseLift());
    const float pixelsUp = camera.WorldToScreen(base + Axis::Up).y - camera.WorldToScreen(base).y;
    if (held.min.y != own.min.y && pixelsUp > 0) shift.lift = (held.min.y - own.min.y) / pixelsUp;
    if (held.min.x == own.min.x) return shift;
    // Across the view the screen moves in step with the world, so the middle comes out where it was held; a badge
    // to one side keeps the name off the middle of the whole.
    const Vec3 raised = base + Axis::Up * shift.lift;
    const Vec3 across = camera.object->Right();
    const float pixelsAcross = camera.WorldToScreen(raised + across).x - camera.WorldToScreen(raised).x;
    const float offMiddle = own.Center().x - camera.WorldToScreen(base).x;
    if (pixelsAcross > 0) {
        shift.aside = across * ((held.Center().x - offMiddle - camera.WorldToScreen(raised).x) / pixelsAcross);
    }
    return shift;
}

// Its character's place, not its name's.
bool UIPName::IsOwnerOnScreen(const Camera& camera) const {
    const Vec3 at = camera.WorldToScreen(Anchor()->Position());
    const Vec2 screen{Screen::Size()};
    return at.z > 0 && at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y;
}
