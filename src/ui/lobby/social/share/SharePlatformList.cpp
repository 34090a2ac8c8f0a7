/*
 * Lets the player pick a share target and passes the choice to whoever presented the picker. The
 * items are collected once, on first use, and each shows itself only if the share service supports
 * its target. A tap goes from the item to OnSelectedPlatform and on to OnShared, which the close
 * button reaches as well, so every outcome hides the picker and answers the caller in one place.
 */
#include "ui/lobby/social/share/SharePlatformList.h"

#include "engine/render/Bitmaps.h"
#include "engine/storage/Resources.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"

namespace ShareUI {

DEFINE_COMPONENT(PlatformItemUI)
DEFINE_COMPONENT(SharePlatformList, Btn_OnClose)

namespace {

constexpr std::string_view SharePicturePath = "AssetData/ShareImage/Android";

}  // namespace

void PlatformItemUI::Refresh(Ref<SharePlatformList> picker) {
    father = picker;
    object->SetActive(SharePlatformList::Available(platformType));
    if (const auto button = Get<Button>()) {
        // Removing first keeps a repeated Refresh from making one tap report twice.
        button->onClick.Remove(this);
        button->onClick.Add(this, &PlatformItemUI::OnClick);
    }
}

void PlatformItemUI::OnClick() {
    if (father) father->OnSelectedPlatform(*this);
}

bool SharePlatformList::Available(ZarnSocialType type) {
    if (type == ZarnSocialType::Undefine) return false;
    auto* service = ZarnService::Social::ShareServiceMgr::Instance().Service();
    return service && service->IsSocailTypeAvailable(type);
}

Bitmap SharePlatformList::SharePicture() {
    const auto file = Resources::Locate(SharePicturePath, ".svg");
    if (!file) return {};
    return Bitmaps::DecodeSvg(*file).value_or(Bitmap{});
}

void SharePlatformList::Collect() {
    if (std::exchange(collected, true)) return;
    itemUIs = object->GetAllInChildren<PlatformItemUI>(true);
    for (const Ref<PlatformItemUI>& item : itemUIs) item->Refresh(Ref<SharePlatformList>{this});
}

bool SharePlatformList::AnyAvailable() {
    Collect();
    // This reads each item's own flag as set by Refresh, so the service is not asked again after
    // the first collection.
    return std::ranges::any_of(itemUIs, [](const Ref<PlatformItemUI>& item) { return item->object->ActiveSelf(); });
}

void SharePlatformList::Present(bool isTrue, Callback<ZarnSocialType> cb, Sprite shareTex) {
    Collect();
    if (shareTex) shareImg->sprite = std::move(shareTex);
    object->SetActive(isTrue);
    if (isTrue) callBack = std::move(cb);
}

void SharePlatformList::OnSelectedPlatform(const PlatformItemUI& platform) {
    OnShared(platform.platformType);
}

void SharePlatformList::OnShared(ZarnSocialType response) {
    // Hidden first, so that a caller that presents it again at once keeps it shown.
    const Callback<ZarnSocialType> told = callBack;
    // The callback was copied above because it may present the picker again, which replaces
    // callBack while the old one is still running.
    Present(false);
    if (told) told(response);
}

}  // namespace ShareUI
