#include "ui/lobby/guide/GuideItem.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Pointer.h"
#include "engine/widgets/Text.h"
#include "playerdata/GuideHelper.h"
#include "ui/framework/UIPanel.h"

DEFINE_COMPONENT(GuideItem, Btn_OnComfire, Btn_OnBack)

namespace {

// The back key does nothing while a guide runs, also when a waiting overlay lies over the guide's catcher of it: the
// key would close the screen that the guide leads through, and leave the guide dimming everything around a control
// that is gone. Only the catcher's press can take it on (Btn_OnBack).
void SwallowBackKey() {
    if (!Input::KeyWentDown(Key::Escape)) return;
    for (const Ref<GuideItem> guide : Scene::FindAll<GuideItem>()) {
        if (guide->TakesBackKey() && guide->object->ActiveInHierarchy()) return Input::ConsumeKey(Key::Escape);
    }
}
const FrameHook swallowBackKey{FramePhase::Input, &SwallowBackKey};

// Bottom-left corner and size in the overlay's own units.
void Place(SceneObject& widget, Vec2 min, Vec2 size) {
    widget.SetAnchors({0, 0}, {0, 0});
    widget.SetPivot({0, 0});
    widget.SetAnchoredPosition(min);
    widget.SetSizeDelta(Vec2{std::max(size.x, 0.0f), std::max(size.y, 0.0f)});
}

}  // namespace

Event<GuideMode>& GuideItem::OnGuideDoneEvent() {
    static Event<GuideMode> event;
    return event;
}

void GuideItem::Init(GuideMode mode, std::function<void(bool)> done, std::vector<GuideData> steps) {
    mMode = mode;
    actionForDone = std::move(done);
    guideDataList = std::move(steps);
    index = 0;
    SetDialog();
    PresentGuideData();
}

void GuideItem::OnStepDone() {
    if (isDone) return;
    ++index;
    Log::Info("Guide {} step {}", EnumName(mMode), index);
    if (index >= StepCount()) return OnGuideDone();
    SetDialog();
    PresentGuideData();
}

void GuideItem::OnGuideDone() {
    if (isDone) return;
    isDone = true;
    Log::Info("Guide Done:{}", EnumName(mMode));
    OnGuideDoneEvent()(mMode);
    if (actionForDone) std::exchange(actionForDone, {})(true);
    Destroy(object);
}

void GuideItem::Btn_OnComfire() {
    if (isDone || !isShown || index >= StepCount()) return;
    // The action may end the guide, and with it this list.
    if (const auto act = guideDataList[index].act) act();
}

// The catcher's press, which the back key makes unless something covers the catcher, as a waiting overlay does. Only
// a step whose control leads back takes it, as a press in the hole.
void GuideItem::Btn_OnBack() {
    if (isDone || !isShown || index >= StepCount() || !guideDataList[index].isWayBack) return;
    const Ref<SceneObject> target = guideDataList[index].rectpos;
    if (target && target->ActiveInHierarchy()) Btn_OnComfire();
}

void GuideItem::ResetGuideStepRT(Ref<SceneObject> target, int idx) {
    if (idx < 0 || idx >= StepCount()) return;
    guideDataList[idx].rectpos = target;
    if (idx == index) PresentGuideData();
}

void GuideItem::SetMainContentShow(bool isShow) {
    isShown = isShow;
    guideIcon->SetActive(isShow);
    frame->SetActive(isShow);
    SetDialog();
    PresentGuideData();
}

void GuideItem::SetDialog() {
    const bool hasText = isShown && index < StepCount() && !guideDataList[index].descript.empty();
    dialog->SetActive(hasText);
    if (hasText) dialogText->SetLiteral(guideDataList[index].descript);
}

void GuideItem::OnLateStep() {
    if (!isDone) PresentGuideData();
}

void GuideItem::PresentGuideData() {
    const Vec2 size = object->Size();
    const Rect own = Widgets::ScreenRect(object);
    const Ref<SceneObject> target = index < StepCount() ? guideDataList[index].rectpos : nullptr;
    const bool targetShown = target && target->ActiveInHierarchy();
    if (waitsForFirstTarget && index == 0 && isShown && !targetShown) {
        for (const Ref<SceneObject>& part : {dimTop, dimBottom, dimLeft, dimRight, hole, backCatcher}) {
            Place(*part, {0, 0}, {0, 0});
        }
        for (const Ref<SceneObject>& part : {guideIcon, frame, dialog}) part->SetActive(false);
        return;
    }
    if (waitsForFirstTarget && targetShown) {
        waitsForFirstTarget = false;
        guideIcon->SetActive(isShown);
        frame->SetActive(isShown);
        SetDialog();
    }
    // Hidden, or with its control gone, the guide covers the screen and lets nothing through.
    if (!isShown || !targetShown || own.size.x <= 0 || own.size.y <= 0) {
        Place(*dimTop, {0, 0}, size);
        Place(*backCatcher, {0, 0}, backCatcher->Size());
        for (const Ref<SceneObject>& part : {dimBottom, dimLeft, dimRight, hole}) Place(*part, {0, 0}, {0, 0});
        return;
    }
    const Rect screen = Widgets::ScreenRect(target);
    const Vec2 scale{size.x / own.size.x, size.y / own.size.y};
    const Vec2 pad{HolePadding, HolePadding};
    const Vec2 min = Vec2{(screen.min.x - own.min.x) * scale.x, (screen.min.y - own.min.y) * scale.y} - pad;
    const Vec2 max = Vec2{(screen.Max().x - own.min.x) * scale.x, (screen.Max().y - own.min.y) * scale.y} + pad;
    Place(*hole, min, max - min);
    const Vec2 catcher = backCatcher->Size();
    const bool lowerLeftFree = !Rect{{0, 0}, catcher}.Overlaps({min, max - min});
    Place(*backCatcher, lowerLeftFree ? Vec2{0, 0} : size - catcher, catcher);
    Place(*frame, min - pad * 0.6f, max - min + pad * 1.2f);
    Place(*dimBottom, {0, 0}, {size.x, min.y});
    Place(*dimTop, {0, max.y}, {size.x, size.y - max.y});
    Place(*dimLeft, {0, min.y}, {min.x, max.y - min.y});
    Place(*dimRight, {max.x, min.y}, {size.x - max.x, max.y - min.y});

    // The hand rests on the lower right of the control, or on its lower left near the right edge, and stays on the
    // screen.
    const Vec2 handSize = guideIcon->Size();
    const bool handLeft = max.x + handSize.x > size.x;
    const Vec2 hand{handLeft ? min.x - handSize.x * 0.4f : max.x - handSize.x * 0.6f, min.y - handSize.y * 0.6f};
    Place(*guideIcon, {Clamp(hand.x, 0.0f, size.x - handSize.x), Clamp(hand.y, 0.0f, size.y - handSize.y)}, handSize);
    guideIcon->SetLocalScale(Vec3{handLeft ? -1.0f : 1.0f, 1, 1});

    if (!dialog->ActiveInHierarchy()) return;
    std::vector<Rect> keepClear;
    for (const Ref<SceneObject>& thing : guideDataList[index].keepClear) {
        if (!thing) continue;
        for (const Rect& rect : Widgets::VisibleGraphicRects(thing)) {
            keepClear.push_back({(rect.min - own.min) * scale, rect.size * scale});
        }
    }
    Place(*dialog, DialogCorner(guideDataList[index].dialogAnchor, {min, max - min}, dialog->Size(), size, keepClear),
          dialog->Size());
}

Vec2 GuideItem::DialogCorner(DialogAnchor anchor, Rect hole, Vec2 box, Vec2 screen,
                             const std::vector<Rect>& keepClear) {
    const bool right = anchor == DialogAnchor::RightTop || anchor == DialogAnchor::RightBot;
    const bool top = anchor == DialogAnchor::RightTop || anchor == DialogAnchor::LeftTop;
    const float gap = 24;
    const Vec2 min = hole.min, max = hole.Max();
    const float rightX = max.x + gap, leftX = min.x - gap - box.x;
    const float aboveY = max.y + gap, belowY = min.y - gap - box.y;
    const float centreX = (min.x + max.x - box.x) / 2;
    const float sideX = right ? rightX : leftX, otherX = right ? leftX : rightX;
    const float sideY = top ? aboveY : belowY, otherY = top ? belowY : aboveY;
    // The currency bar runs along the top of most screens.
    const float usable = screen.y - TopBand;
    // Level with the hole's top or bottom edge, on the named side, and below the bar.
    const float besideY = top ? std::min(max.y, usable) - box.y : min.y;
    // The named corner first, then beside the hole, then above or below it, then the other corners: the first that
    // fits on the screen.
    const std::array<Vec2, 8> tries{{{sideX, sideY},
                                     {sideX, besideY},
                                     {otherX, besideY},
                                     {centreX, sideY},
                                     {centreX, otherY},
                                     {otherX, sideY},
                                     {sideX, otherY},
                                     {otherX, otherY}}};
    const auto fits = [&](Vec2 at) {
        return at.x >= 0 && at.y >= 0 && at.x + box.x <= screen.x && at.y + box.y <= usable;
    };
    if (!keepClear.empty()) {
        const auto isClear = [&](Vec2 at) {
            const Rect placed{at, box};
            return !placed.Overlaps(hole) &&
                   std::ranges::none_of(keepClear, [&](const Rect& rect) { return placed.Overlaps(rect); });
        };
        for (const Vec2& at : tries) {
            if (fits(at) && isClear(at)) return at;
        }
        if (const Vec2 top{(screen.x - box.x) / 2, usable - box.y}; fits(top) && isClear(top)) return top;
    }
    for (const Vec2& at : tries) {
        if (fits(at)) return at;
    }
    return {Clamp(sideX, 0.0f, std::max(screen.x - box.x, 0.0f)), Clamp(sideY, 0.0f, std::max(usable - box.y, 0.0f))};
}

bool Guide::GetGuideProgress(GuideMode mode) {
    return GuideHelper::Instance()->IsGuideComplete(mode);
}

Ref<GuideItem> Guide::CreatGuide(GuideMode mode, std::function<void(bool)> action, Ref<SceneObject> parent,
                                 std::vector<GuideData> guideList) {
    if (GetGuideProgress(mode) || guideList.empty()) {
        if (action) action(false);
        return nullptr;
    }
    isCreated = true;
    const Ref<SceneObject> copy = Instantiate(::Prefab{std::string{GuideItem::Prefab}}, parent);
    PanelLayout::Cover(copy, parent);
    copy->SetAsLastSibling();
    const Ref<GuideItem> item = copy->Get<GuideItem>();
    item->Init(mode, std::move(action), std::move(guideList));
    return item;
}
