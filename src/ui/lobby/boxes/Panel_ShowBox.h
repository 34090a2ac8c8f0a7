#pragma once

#include <string>
#include <vector>

#include "data/records/BoxClipInfo.h"
#include "ui/framework/RowList.h"
#include "ui/framework/Screens.h"

class BoxGoodsCell;
class Text;
class UILayoutDrag;

// A titled list of goods, for those that arrived while the player was away. Its close button comes after 2 s.
class Panel_ShowBox : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelShowBox";

    static Ref<Panel_ShowBox> Instance() { return Screens::Get<Panel_ShowBox>(); }

    void Init(Ref<SceneObject> tf_parent) override;
    // With `nextFace` its closing lets the lobby's entry pop-ups go on; with `addData` the goods are booked in the
    // player's data. An empty list closes it at once.
    void ShowBox(std::vector<BoxClipInfo> goods, const std::string& title, bool nextFace, bool addData);
    void Control_ExitShow() override;

    const RowList<BoxGoodsCell>& Cells() const { return cells; }
    bool CanClose() const { return obj_close->ActiveSelf(); }

    Part<Text> txt_title;
    Part<BoxGoodsCell> obj_clip;
    Part<UILayoutDrag> drag_clip;
    Part<SceneObject> obj_close;
    COMPONENT(Panel_ShowBox, UIPanel, txt_title, obj_clip, drag_clip, obj_close)

protected:
    void OnClose() override;

private:
    Routine ShowBoxDelay(std::vector<BoxClipInfo> goods);

    RowList<BoxGoodsCell> cells;
    bool toNextFace = true;
};
