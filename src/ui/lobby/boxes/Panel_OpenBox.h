#pragma once

#include <vector>

#include "data/records/BoxClipInfo.h"
#include "engine/render/Sprite.h"
#include "ui/framework/RowList.h"
#include "ui/framework/Screens.h"

class Animation;
class GridLayout;
class Image;
class BoxGoodsCell;

// The box reveal: a box opens and the goods fly out of it, one after another, into a grid. It books the goods in the
// player's data, so no caller books them again. The first second the box plays; a tap during the fly-out finishes
// it, and after it the reveal closes only 1.5 s later.
class Panel_OpenBox : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelOpenBox";
    enum class OpenStep { no, ready, wait, open, end };

    // The grid cell, the scale of an item in it and the height of the box picture, by the number of goods.
    struct Arrangement {
        Vec2 cell;
        float scale = 1;
        float boxY = 0;
        int columns = 4;
    };
    static Arrangement ArrangementFor(int count);

    static Ref<Panel_OpenBox> Instance() { return Screens::Get<Panel_OpenBox>(); }

    void Init(Ref<SceneObject> tf_parent) override;
    // Blocks the screen, unseen, while something leads up to the reveal.
    void OpenReady();
    // Without an icon the box is the open chest of look `id` (0 to 7). `onClose` runs once when the reveal closes,
    // also at once for an empty list.
    void OpenBox(int id, std::vector<BoxClipInfo> goods, Sprite icon = {});
    void OpenBox(int id, std::vector<BoxClipInfo> goods, Callback<> onClose, Sprite icon = {});
    void Btn_Close();
    void Control_ExitShow() override { Btn_Close(); }

    OpenStep Step() const { return step; }
    const RowList<BoxGoodsCell>& Cells() const { return cells; }

    Part<SceneObject> obj_boxShow;
    Part<Animation> ani_boxShow;
    Part<Image> img_boxShow;
    Part<GridLayout> layout_boxPoint;
    Part<BoxGoodsCell> obj_clip;
    Part<SceneObject> obj_clipPoint;
    COMPONENT(Panel_OpenBox, UIPanel, obj_boxShow, ani_boxShow, img_boxShow, layout_boxPoint, obj_clip, obj_clipPoint)

protected:
    void OnOpen() override;
    void OnClose() override;
    void OnStep() override;

private:
    Routine BoxShowDelay(std::vector<BoxClipInfo> goods);
    void SetBackClickable(bool clickable);
    void FinishFlyOut();
    void RunOnClose();

    RowList<BoxGoodsCell> cells;
    std::vector<Ref<SceneObject>> points;
    OpenStep step = OpenStep::no;
    float showTime = 0;
    float endTime = 0;
    Callback<> onPanelClose;
};
