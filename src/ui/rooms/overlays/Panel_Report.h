#pragma once

#include "ui/framework/Screens.h"

class Text;
class Toggle;

// Reports a player from the result screen.
class Panel_Report : public UIPanel {
public:
    // The index is the player's row on the result screen.
    void PanelShow(int index, std::string_view pName, int pid);
    void Btn_SetReport();

    Part<Text> txt_title;
    Part<SceneObject> reasons;  // Holds the toggles.

    COMPONENT(Panel_Report, UIPanel, txt_title, reasons)

private:
    std::vector<Ref<Toggle>> Reasons();

    int playerIndex = 0, playerId = 0;
};
