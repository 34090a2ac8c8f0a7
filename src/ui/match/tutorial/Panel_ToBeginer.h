#pragma once

#include "ui/framework/Screens.h"

// The lobby's offer of the tutorial level. It must be answered: the back key does nothing.
class Panel_ToBeginer : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelToBeginer";
    Event<> OnClosed;  // The lobby may show its next pop-up.

    void Init(Ref<SceneObject> tf_parent) override;
    void Control_ExitShow() override {}

    void Btn_EnterBeginer();
    void Btn_NotEnter();

    COMPONENT(Panel_ToBeginer, UIPanel)

protected:
    void OnClose() override { OnClosed(); }
};
