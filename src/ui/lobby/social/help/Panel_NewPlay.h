#pragma once

#include <array>
#include <span>

#include "data/GameEnums.h"
#include "ui/framework/RowList.h"
#include "ui/framework/Screens.h"

class Image;
class UIDragSkinBody;

// A page of the new-play guide.
class NewPlayPage : public Component {
public:
    Part<Image> image;
    COMPONENT(NewPlayPage, Component, image)
};

// A page's dot below the pages, lit for the page in view.
class NewPlayDot : public Component {
public:
    Part<SceneObject> light;
    COMPONENT(NewPlayDot, Component, light)
};

// A picture guide for a player new to one side: a few pictures that a finger or the arrows page through, with a dot
// for each. The close button comes once the last page has been seen.
class Panel_NewPlay : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelNewPlay";
    // The guide's pictures of each side, by their number among the localised pictures.
    static constexpr std::array np_lm{26, 29};
    static constexpr std::array np_ck{26, 27, 28};
    static constexpr float PageSpeed = 4;

    static std::span<const int> PagesOf(CharGroupType side);
    // The pages of both sides in the player's language, which the prefab cannot tell.
    static void PrepareAhead(const Owner& owner, float canvasScale, const Widgets::ToBeMade& made);

    void PanelShow(CharGroupType gType);
    void SetPageChance(int index);
    void Btn_Last();
    void Btn_Next();
    void Btn_Close() { Btn_PanelClose(); }

    int PageCount() const { return npCount; }
    int Page() const { return npNow; }
    bool IsEnd() const { return isEnd; }

    Part<UIDragSkinBody> drag_page;
    Part<NewPlayPage> obj_page;
    Part<NewPlayDot> obj_pTint;
    Part<SceneObject> obj_btnBack, obj_btnLeft, obj_btnRight;
    COMPONENT(Panel_NewPlay, UIPanel, drag_page, obj_page, obj_pTint, obj_btnBack, obj_btnLeft, obj_btnRight)

protected:
    void OnStep() override;

private:
    RowList<NewPlayPage> pages;
    RowList<NewPlayDot> dots;
    int npNow = 0;
    int npLast = 0;
    int npCount = 0;
    bool isEnd = false;
};
