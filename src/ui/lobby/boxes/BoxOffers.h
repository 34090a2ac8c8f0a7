#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "data/records/BoxClipInfo.h"
#include "engine/render/Texture.h"
#include "services/ZarnADType.h"
#include "services/share/ShareService.h"
#include "ui/framework/Screens.h"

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

    // The platforms of the picker, by the name of their button.
    static constexpr std::array<std::pair<std::string_view, ZarnSocialType>, 3> Platforms{{
        {"WeChat", ZarnSocialType::WeChat},
        {"QQ", ZarnSocialType::QQ},
        {"Facebook", ZarnSocialType::Facebook},
    }};

    // Whether a platform of the picker can take a share here. A build without one does not offer the box.
    static bool CanShare();
    // The game's share picture; empty when it cannot be read.
    static Bitmap SharePicture();

    void Init(Ref<SceneObject> tf_parent) override;
    void Btn_Share();
    // A platform of the picker, or -1 to cancel it.
    void Btn_Platform(int socialType);

    Part<SceneObject> shareList;
    COMPONENT(Panel_ShareBox, BoxOffer, shareList)

protected:
    void OnOpen() override;
    ZarnADType Placement() const override { return ZarnADType::shareBox; }
    void HideEntry() override;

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
