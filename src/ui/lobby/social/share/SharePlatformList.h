#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "services/share/ShareService.h"

class Image;

namespace ShareUI {

class SharePlatformList;

// A share target's button. It is shown only when the share service can share there.
class PlatformItemUI : public Component {
public:
    ZarnSocialType platformType = ZarnSocialType::Undefine;

    void Refresh(Ref<SharePlatformList> father);
    void OnClick();

    COMPONENT(PlatformItemUI, Component, platformType)

private:
    Ref<SharePlatformList> father;
};

// The share-target picker: the targets that work here, a preview of the picture and a close button. It hands the
// choice, or Undefine when closed, to its caller and hides; the caller does the sharing.
class SharePlatformList : public Component {
public:
    // The game's share picture, at its own size; empty when it cannot be read.
    static Bitmap SharePicture();
    // Whether the share service can post to a target here.
    static bool Available(ZarnSocialType type);
    // Whether any target is available; asks the service when the picker has not been presented yet.
    bool AnyAvailable();

    // Shows or hides the picker. Hiding keeps the callback it had; no sprite keeps the preview it had.
    void Present(bool isTrue, Callback<ZarnSocialType> cb = {}, Sprite shareTex = {});
    void OnSelectedPlatform(const PlatformItemUI& platform);
    void OnShared(ZarnSocialType response);
    void Btn_OnClose() { OnShared(ZarnSocialType::Undefine); }

    const std::vector<Ref<PlatformItemUI>>& Items() const { return itemUIs; }

    Part<Image> shareImg;
    COMPONENT(SharePlatformList, Component, shareImg)

private:
    void Collect();

    Callback<ZarnSocialType> callBack;
    std::vector<Ref<PlatformItemUI>> itemUIs;
    bool collected = false;
};

}  // namespace ShareUI
