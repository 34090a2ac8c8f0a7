/*
 * Plays the opening of a box and flies its goods into a grid. OpenBox books the goods and starts
 * BoxShowDelay, which builds the cells and their target points; OnStep then moves the cells, and
 * Btn_Close ends the show. The step field ties them together: it goes from ready through wait and
 * open to end, and OnStep and Btn_Close act by it. OnClose sets it back to no, so the next reveal
 * passes through OpenReady again.
 */
#include "ui/lobby/boxes/Panel_OpenBox.h"

#include <algorithm>

#include "data/tables/DataUI.h"
#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "playerdata/Manager.h"
#include "services/Analytics_Zarn.h"
#include "ui/framework/UIControl.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/boxes/BoxGoods.h"

DEFINE_SCREEN(Panel_OpenBox, Btn_Close)

namespace {

constexpr float BoxPlays = 1, BackArmsAfter = 0.5f, ClosableAfter = 1.5f;
constexpr float ItemInterval = 0.12f, MoveRate = 15, GrowRate = 35;
// Lies far beyond the length of a fly-out, so setting showTime to it makes the next OnStep finish.
constexpr float FinishAtOnce = 10000;
constexpr int LastBoxLook = 7;
constexpr const char* ShowRoutine = "BoxShowDelay";

}  // namespace

// Picks the cell size by the number of goods, then narrows the grid to even rows. Nine goods start
// with 6 columns, need 2 rows and end with 5 columns: rows of 5 and 4 instead of 6 and 3. For a
// count of 0 both values are held at 1, which also avoids a division by zero.
Panel_OpenBox::Arrangement Panel_OpenBox::ArrangementFor(int count) {
    Arrangement arrangement = count <= 8    ? Arrangement{{220, 255}, 1.0f, 0, 4}
                              : count <= 18 ? Arrangement{{185, 245}, 0.9f, 0, 6}
                                            : Arrangement{{170, 230}, 0.85f, -60, 7};
    // The rows as even as they can be, since the grid starts a short last row at its left edge.
    const int rows = std::max(1, (count + arrangement.columns - 1) / arrangement.columns);
    arrangement.columns = std::max(1, (count + rows - 1) / rows);
    return arrangement;
}

void Panel_OpenBox::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    // The cell and the point are templates that BoxShowDelay copies, so they stay hidden
    // themselves.
    obj_boxShow->SetActive(false);
    obj_clip->object->SetActive(false);
    obj_clipPoint->SetActive(false);
}

void Panel_OpenBox::OpenReady() {
    object->SetAsLastSibling();
    // Fully transparent yet active, so the backdrop takes the taps without being seen.
    Back()->Require<Image>()->color.a = 0;
    SetBackClickable(false);
    Back()->SetActive(true);
    showTime = 0;
    step = OpenStep::ready;
    UIControl::Instance()->AwaitOpening(this);
}

void Panel_OpenBox::OpenBox(int id, std::vector<BoxClipInfo> goods, Callback<> onClose, Sprite icon) {
    // Stored first, because for an empty list the other overload runs it before it returns.
    onPanelClose = std::move(onClose);
    OpenBox(id, std::move(goods), icon);
}

void Panel_OpenBox::OpenBox(int id, std::vector<BoxClipInfo> goods, Sprite icon) {
    // A caller may have called OpenReady earlier. Otherwise it runs here, since it also zeroes
    // showTime, from which the fly-out is timed.
    if (step != OpenStep::ready) OpenReady();
    Analytics_Zarn::Instance().Analytics_OnBoxAccount(id);
    Back()->Require<Image>()->color = Color{0, 0, 0, 0.8f};
    obj_boxShow->SetActive(true);
    ani_boxShow->Play();
    const int look = std::clamp(id, 0, LastBoxLook);
    img_boxShow->sprite = icon ? icon : DataUI::Instance().list_goldBox.at(look).iconOpen;
    goods = BoxGoods::Normalised(std::move(goods));

    // In this step OnStep moves nothing and Btn_Close ignores taps, so the old cells and points
    // can be cleared. The routine is stopped first, or an earlier reveal could still fill the grid
    // with its goods.
    step = OpenStep::wait;
    StopRoutine(ShowRoutine);
    cells.Fill(obj_clip, 0, [](BoxGoodsCell&, int) {});
    for (const Ref<SceneObject>& point : points) Destroy(point);
    points.clear();
    if (goods.empty()) {
        PanelOpen(false, true);
        return RunOnClose();
    }
    // Booked before the show starts, so the goods do not depend on the animation being watched to
    // its end.
    PlayerData::Manager::Instance()->LocalDataAdd(goods);
    endTime = 0;
    PanelOpen(true, true);
    StartRoutine(ShowRoutine, BoxShowDelay(std::move(goods)));
}

Routine Panel_OpenBox::BoxShowDelay(std::vector<BoxClipInfo> goods) {
    co_await Seconds{BoxPlays};
    const Arrangement arrangement = ArrangementFor(static_cast<int>(goods.size()));
    layout_boxPoint->cellSize = arrangement.cell;
    layout_boxPoint->constraintCount = arrangement.columns;
    img_boxShow->object->SetAnchoredPosition({0, arrangement.boxY});
    // Taken after the picture has moved to its height for this grid, so the goods start from where
    // the box now stands.
    const Vec3 start = img_boxShow->object->Position() + Vec3{0, 3, 0};
    cells.Fill(obj_clip, static_cast<int>(goods.size()), [&](BoxGoodsCell& cell, int index) {
        cell.SetGoods(goods[index]);
        // The grid's scale goes on the inner part, which leaves the cell's own scale free to grow
        // from 0 to 1.
        cell.back->SetLocalScale(arrangement.scale);
        cell.object->SetAsLastSibling();
        cell.object->SetPosition(start);
        cell.object->SetLocalScale(0.0f);
        const Ref<SceneObject> point = Instantiate(obj_clipPoint, obj_clipPoint->Parent());
        point->AttachTo(obj_clipPoint->Parent());
        point->SetActive(true);
        // One point for each cell, in the same order: OnStep and FinishFlyOut pair them by index.
        points.push_back(point);
    });
    // Set only now that cells and points both exist, as OnStep starts the flight on it.
    step = OpenStep::open;
    co_await Seconds{BackArmsAfter};
    SetBackClickable(true);
}

void Panel_OpenBox::OnStep() {
    UIPanel::OnStep();
    if (step == OpenStep::end) endTime += Time::DeltaTime;
    if (step != OpenStep::open || cells.Count() == 0) return;
    showTime += Time::DeltaTime;
    // Eight goods take 8.5 * 0.12 = 1.02 s. The last one sets off at 0.84 s, and FinishFlyOut
    // covers whatever way it has left.
    if (showTime > (static_cast<float>(cells.Count()) + 0.5f) * ItemInterval) return FinishFlyOut();
    for (int index = 0; index < cells.Count(); ++index) {
        if (showTime < static_cast<float>(index) * ItemInterval) break;
        const Ref<SceneObject> item = cells.At(index)->object;
        // Covers a share of the remaining way each frame: a quarter at 60 frames a second. The cap
        // at 1 keeps a long frame from overshooting the point.
        item->SetPosition(
            Lerp(item->Position(), points[index]->Position(), std::min(1.0f, Time::DeltaTime * MoveRate)));
        item->SetLocalScale(Lerp(item->LocalScale().x, 1.0f, std::min(1.0f, Time::DeltaTime * GrowRate)));
    }
}

void Panel_OpenBox::FinishFlyOut() {
    for (int index = 0; index < cells.Count(); ++index) {
        cells.At(index)->object->SetPosition(points[index]->Position());
        cells.At(index)->object->SetLocalScale(1.0f);
    }
    step = OpenStep::end;
    endTime = 0;
}

// A tap during the flight only hurries it; closing takes another tap, once ClosableAfter has
// passed since the end.
void Panel_OpenBox::Btn_Close() {
    if (step == OpenStep::open) {
        showTime = FinishAtOnce;
        return;
    }
    if (step != OpenStep::end || endTime < ClosableAfter) return;
    PanelOpen(false, true);
    RunOnClose();
}

void Panel_OpenBox::RunOnClose() {
    // Empties the field before the call, so the callback runs once and may itself open a new
    // reveal with a callback of its own.
    std::exchange(onPanelClose, {})();
}

void Panel_OpenBox::SetBackClickable(bool clickable) {
    Back()->Require<Button>()->interactable = clickable;
    // Taps stay blocked from what lies below even while the backdrop does not react to them.
    Back()->Require<Image>()->blocksInput = true;
}

void Panel_OpenBox::OnOpen() {
    UIPanel::OnOpen();
    if (const auto lobby = UISelection::Instance()) lobby->isOpenBox = true;
}

void Panel_OpenBox::OnClose() {
    UIPanel::OnClose();
    step = OpenStep::no;
    // Without this, a reveal closed during its first second would still build its cells.
    StopRoutine(ShowRoutine);
    if (const auto lobby = UISelection::Instance()) lobby->isOpenBox = false;
}
