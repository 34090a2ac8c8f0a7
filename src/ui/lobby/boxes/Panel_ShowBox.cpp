/*
 * Shows a titled list of goods and, if asked, books them first. ShowBox opens the panel and starts
 * ShowBoxDelay, which fills the list and brings the close button 2 s later. That button's
 * visibility is also the lock: CanClose reads it, so an early exit request is ignored.
 */
#include "ui/lobby/boxes/Panel_ShowBox.h"

#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "ui/framework/widgets/UILayoutDrag.h"
#include "ui/lobby/boxes/BoxGoods.h"
#include "ui/lobby/home/UIHitFace.h"

DEFINE_SCREEN(Panel_ShowBox)

namespace {

constexpr float ClosableAfter = 2;
constexpr const char* ShowRoutine = "ShowBoxDelay";

}  // namespace

void Panel_ShowBox::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    obj_clip->object->SetActive(false);
}

void Panel_ShowBox::ShowBox(std::vector<BoxClipInfo> goods, const std::string& title, bool nextFace, bool addData) {
    txt_title->SetLiteral(title);
    goods = BoxGoods::Normalised(std::move(goods));
    // Set before the check for an empty list, since OnClose reads it.
    toNextFace = nextFace;
    StopRoutine(ShowRoutine);
    if (goods.empty()) return PanelOpen(false, true);
    if (addData) PlayerData::Manager::Instance()->LocalDataAdd(goods);
    obj_close->SetActive(false);
    PanelOpen(true, true);
    StartRoutine(ShowRoutine, ShowBoxDelay(std::move(goods)));
}

Routine Panel_ShowBox::ShowBoxDelay(std::vector<BoxClipInfo> goods) {
    cells.Fill(obj_clip, static_cast<int>(goods.size()),
               [&](BoxGoodsCell& cell, int index) { cell.SetGoods(goods[index]); });
    drag_clip->Init(static_cast<int>(goods.size()), -1, -1);
    co_await Seconds{ClosableAfter};
    obj_close->SetActive(true);
}

void Panel_ShowBox::Control_ExitShow() {
    if (CanClose()) PanelOpen(false, true);
}

void Panel_ShowBox::OnClose() {
    UIPanel::OnClose();
    // Keeps a late routine from showing the close button after the panel has closed.
    StopRoutine(ShowRoutine);
    if (!toNextFace) return;
    if (const auto entry = UIHitFace::Instance()) entry->HitFaceNext();
}
