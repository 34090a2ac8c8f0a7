/*
 * Shows a paged picture guide for one side. PanelShow builds a page and a dot for each picture
 * number of that side, then hands the page objects to the drag body. From then on the drag body's
 * numNow decides which page is in view: the arrows only ask it to move, and OnStep reads it back
 * and refreshes dots and buttons when it has changed.
 */
#include "ui/lobby/social/help/Panel_NewPlay.h"

#include "data/text/DataLang.h"
#include "engine/scene/Prefab.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "ui/lobby/character/CharViews.h"

DEFINE_COMPONENT(NewPlayPage)
DEFINE_COMPONENT(NewPlayDot)
DEFINE_SCREEN(Panel_NewPlay, Btn_Last, Btn_Next, Btn_Close)

std::span<const int> Panel_NewPlay::PagesOf(CharGroupType side) {
    switch (side) {
        case CharGroupType::lm: return np_lm;
        case CharGroupType::ck: return np_ck;
    }
    return {};
}

void Panel_NewPlay::PrepareAhead(const Owner& owner, float canvasScale, const Widgets::ToBeMade& made) {
    const Ref<SceneObject> page = ::Prefab{std::string{Prefab}}.Template()->Find("Show/Back/List/Move/Obj/Image");
    const Ref<Image> image = page ? page->Get<Image>() : nullptr;
    if (!image) return;
    for (const CharGroupType side : {CharGroupType::lm, CharGroupType::ck}) {
        for (const int index : PagesOf(side)) {
            Widgets::PrepareToShow(owner, *image, DataLang::Instance().GetLangImgOne(index), canvasScale, made);
        }
    }
}

void Panel_NewPlay::PanelShow(CharGroupType gType) {
    obj_btnBack->SetActive(false);
    obj_btnLeft->SetActive(true);
    obj_btnRight->SetActive(true);
    const std::span<const int> shown = PagesOf(gType);
    npCount = static_cast<int>(shown.size());
    pages.NameRows("Page");
    dots.NameRows("Dot");
    std::vector<Ref<SceneObject>> pageObjects;
    pages.Fill(obj_page, npCount, [&](NewPlayPage& page, int index) {
        page.image->sprite = DataLang::Instance().GetLangImgOne(shown[index]);
        pageObjects.push_back(page.object);
    });
    dots.Fill(obj_pTint, npCount, [](NewPlayDot&, int) {});
    drag_page->Init(pageObjects, PageSpeed);
    isEnd = false;
    // Both start at the same page, so OnStep sees no change yet; the call below therefore has to
    // set the dots and arrows for the first page.
    npNow = npLast = drag_page->numNow;
    SetPageChance(npNow);
    PanelOpen(true, true);
}

// With three pages, index 0 hides the left arrow, and index 2 hides the right one and brings the
// close button, which paging back does not take away.
void Panel_NewPlay::SetPageChance(int index) {
    if (npCount == 0) return;
    index = std::clamp(index, 0, npCount - 1);
    for (int dot = 0; dot < dots.Count(); ++dot) dots.At(dot)->light->SetActive(dot == index);
    obj_btnLeft->SetActive(index != 0);
    obj_btnRight->SetActive(index + 1 != npCount);
    if (index + 1 == npCount && !std::exchange(isEnd, true)) obj_btnBack->SetActive(true);  // It stays once shown.
}

void Panel_NewPlay::Btn_Last() {
    if (IsOpen()) drag_page->SetToNum(std::max(npNow - 1, 0));
}

void Panel_NewPlay::Btn_Next() {
    if (IsOpen()) drag_page->SetToNum(std::min(npNow + 1, npCount - 1));
}

void Panel_NewPlay::OnStep() {
    if (!IsOpen()) return;
    npNow = drag_page->numNow;
    if (npNow != npLast) SetPageChance(npNow);
    npLast = npNow;
}
