/*
 * Handles two kinds of dragging on the character screens. UIDragSkinBody slides a strip of pages:
 * drag events store a speed, OnStep moves the strip by it or eases it to the nearest page, and the
 * position then decides the current page and its growth. It does nothing until Init has given it
 * pages. UIModelRo turns the showroom model while the pointer drags and eases it back afterwards.
 */
#include "ui/lobby/character/CharViews.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Layout.h"
#include "ui/lobby/UISelection.h"
#include "ui/rooms/showroom/MatchChar.h"

DEFINE_COMPONENT(UIDragSkinBody)
DEFINE_COMPONENT(UIModelRo)

// ---- The strip of pages. ----

void UIDragSkinBody::OnCreate() {
    // A screen width of zero or less leaves the preset width in use.
    width = Screen::Width() > 0 ? Screen::Width() : width;
}

void UIDragSkinBody::Init(std::vector<Ref<SceneObject>> children, float mul) {
    speedMul = mul;
    list_child = std::move(children);
    // A strip that grows its front page does so by the page's "Back"; found once, as the pages are given.
    list_back.assign(list_child.size(), nullptr);
    if (useSize)
        std::ranges::transform(list_child, list_back.begin(),
                               [](Ref<SceneObject> page) { return page->Child("Back"); });
    canMove = list_child.size() > 1;
    if (canMove) {
        // The first page's width stands for all of them. Four pages of 500 give positions from
        // -1500 to 0 and a last index of 3.
        disOne = list_child.front()->SizeDelta().x;
        disAll = {-(disOne * static_cast<float>(list_child.size() - 1)), 0};
        numMax = static_cast<int>(list_child.size()) - 1;
    } else {
        disOne = 0;
        disAll = {0, 0};
        numMax = 0;
        disNow = 0;
    }
    // OnStep skips a strip that cannot move, so a lone page gets its grown size here.
    if (list_child.size() == 1 && useSize) ScaleBack(0, Grown);
    rect_group = group->object;
    rect_group->SetAnchoredPosition({0, 0});
    speed = 0;
    numNow = 0;
    groupToPos = -1;
    isInit = true;
}

void UIDragSkinBody::SetToNum(int num) {
    if (!canMove) return;
    numNow = num;
    // Only notes the target; the next OnStep jumps there without easing. The value -1 means that
    // no jump is waiting.
    groupToPos = Clamp(-(disOne * static_cast<float>(num)), disAll.x, disAll.y);
}

void UIDragSkinBody::OnPointerDown(const PointerEvent&) {
    if (isInit) isMove = true;
}

void UIDragSkinBody::OnPointerUp(const PointerEvent&) {
    if (isInit) isMove = false;
}

void UIDragSkinBody::OnDrag(const PointerEvent& event) {
    if (!isInit) return;
    // Scales the drag to a width of 1920. At that width, a delta of 10 with a factor of 1 gives a
    // speed of 700 units a second.
    speed = static_cast<int>(event.delta.x * speedMul * 70 * static_cast<float>(width) / 1920);
}

void UIDragSkinBody::OnStep() {
    if (!isInit || !canMove || !rect_group) return;
    float x = rect_group->AnchoredPosition().x;
    if (x >= disAll.x && x <= disAll.y) {
        if (isMove) {
            x += Time::DeltaTime * static_cast<float>(speed);
            // Each drag event is spent once, so a finger held still does not keep the strip
            // sliding.
            speed = 0;
        } else {
            // Covers half of the remaining way each frame.
            x = Lerp(x, -(disOne * static_cast<float>(numNow)), 0.5f);
        }
    }
    x = Clamp(x, disAll.x, disAll.y);
    if (groupToPos != -1) x = std::exchange(groupToPos, -1.0f);
    rect_group->SetAnchoredPosition({x, 0});
    UpdateNumNow();
}

void UIDragSkinBody::UpdateNumNow() {
    if (!canMove) return;
    const float x = rect_group->AnchoredPosition().x;
    if (x <= disAll.x) {
        numNow = numMax;
        disNow = 0;
    } else if (x >= 0) {
        numNow = 0;
        disNow = 0;
    } else {
        // With pages of 500 and x at -800, p is 1.6, so page 2 is nearest and disNow is -0.4; the
        // minus sign says that the strip still lies on page 1's side.
        const float p = -x / disOne;
        const int i = static_cast<int>(p);
        const float f = p - static_cast<float>(i);
        numNow = f > 0.5f ? i + 1 : i;
        disNow = f > 0.5f ? f - 1 : f;
        if (numNow > numMax) {
            numNow = numMax;
            disNow = 0;
        }
    }
    UseSize();
}

void UIDragSkinBody::UseSize() {
    if (!useSize) return;
    const float d = std::abs(disNow);
    const int neighbour = disNow < 0 ? numNow - 1 : numNow + 1;
    for (int page = 0; page < static_cast<int>(list_child.size()); ++page) {
        // The current page and the neighbour share a growth of 0.2. With disNow at -0.4, page 2
        // gets 1.12 and page 1 gets 1.08.
        const float scale = page == numNow ? 1 + 0.2f * (1 - d) : page == neighbour ? 1 + 0.2f * d : 1;
        ScaleBack(page, scale);
    }
}

void UIDragSkinBody::ScaleBack(int page, float scale) {
    // Pages without a "Back" child are left alone.
    if (const Ref<SceneObject> back = list_back.at(static_cast<size_t>(page))) back->SetLocalScale(scale);
}

// ---- Turning the model. ----

void UIModelRo::OnCreate() {
    rect_parent = object->Parent();
}

void UIModelRo::OnFirstFrame() {
    // Without a showroom showModel stays unset, and OnStep then does nothing.
    if (const auto showroom = MatchChar::Instance())
        showModel = showroom->showRoots[static_cast<size_t>(MatchChar::CharShowType::charT)];
}

float UIModelRo::Pointer(Vec2 screen) const {
    const auto local = Widgets::ScreenToLocal(rect_parent, screen);
    return local ? local->x : 0;
}

void UIModelRo::OnPointerDown(const PointerEvent& event) {
    roXPoint = Pointer(event.position);
    roNum = 0;
}

void UIModelRo::OnDrag(const PointerEvent& event) {
    // Measured from where the press began, not from the last event, so the angle follows the whole
    // drag.
    roNum = (roXPoint - Pointer(event.position)) * DragFactor;
}

void UIModelRo::OnPointerUp(const PointerEvent&) {
    roNum = 0;
}

void UIModelRo::OnStep() {
    if (!showModel) return;
    // Follows a drag quickly, and returns more slowly to zero rotation once roNum is 0.
    const float t = roNum != 0 ? 0.8f : 0.2f;
    showModel->SetRotation(Lerp(showModel->Rotation(), Euler(0, roNum, 0), t));
}
