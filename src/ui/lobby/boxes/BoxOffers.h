#pragma once

#include <vector>

#include "data/records/BoxClipInfo.h"
#include "services/ZarnADType.h"
#include "ui/framework/Screens.h"
#include "ui/lobby/social/share/SharePlatformList.h"

class Button;
class Text;

// A free box for a video or a share. Closing it, however, lets the lobby's entry pop-ups go on.
class BoxOffer : public UIPanel {
public:
    static constexpr int BoxId = 7;     // The lottery of the free box.
    static constexpr int RevealId = 4;  // The look of the box it opens.

    COMPONENT(BoxOffer, UIPanel)

protected:
    // Reveals the box and hides the home screen's entry; an empty box leaves the offer open with a toast.
    void Grant(const std::vector<BoxClipInfo>& goods);
    void OnOpen() override;
    void OnClose() override;
    virtual ZarnADType Placement() const = 0;
    virtual void HideEntry() = 0;
};

// A free box for watching a video.
class Panel_AdThree : public BoxOffer {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelAdThree";
    void Btn_LookAd();

    Part<Button> btn_lookAd;
    COMPONENT(Panel_AdThree, BoxOffer, btn_lookAd)

protected:
    ZarnADType Placement() const override { return ZarnADType::threeBox; }
    void HideEntry() override;
};

// A free box for sharing the game's picture.
class Panel_ShareBox : public BoxOffer {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelShareBox";
    static constexpr float BoxAfter = 1;  // Seconds behind the waiting overlay after a share.

    // Whether any target of the picker can take a share here. A build without one does not offer the box.
    static bool CanShare();

    void Init(Ref<SceneObject> tf_parent) override;
    void Btn_Share();
    // A target of the picker, or Undefine when it was closed.
    void OnPlatform(ZarnSocialType socialType);

    Part<ShareUI::SharePlatformList> shareList;
    Part<SceneObject> btn_share;
    COMPONENT(Panel_ShareBox, BoxOffer, shareList, btn_share)

protected:
    ZarnADType Placement() const override { return ZarnADType::shareBox; }
    void HideEntry() override;
    void OnOpen() override;

private:
    Routine OpenShareBoxDelay(float seconds);
};

// A box for a video, which the lobby truck brings before it is revealed.
class Panel_GetBox : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelGetBox";
    static constexpr float TruckTime = 2.6f;
    static constexpr int adBoxId = 6;

    void Init(Ref<SceneObject> tf_parent) override;
    void Btn_LookAd();
    // "{0}:{1}" in whole minutes and seconds.
    static std::string WaitText(int minutes, int seconds);

    Part<Button> btn_lookAd;
    Part<SceneObject> obj_coinBox, obj_lookAdTxt;
    Part<Text> txt_lookAdTime;
    COMPONENT(Panel_GetBox, UIPanel, btn_lookAd, obj_coinBox, obj_lookAdTxt, txt_lookAdTime)

protected:
    void OnOpen() override;
    void OnStep() override;

private:
    void GetOneBox(int id);
    Routine OpenBoxDelay(std::vector<BoxClipInfo> goods, int id);
};
