#pragma once

#include "ui/rooms/overlays/MatchOverlay.h"

class Text;

// Tells the player that they are out of the match, for idling or because the link is lost for good.
class Panel_ToLate : public MatchOverlay {
public:
    static constexpr int IdleKick = 0, LinkLost = 1;

    void PanelShow(int type);
    void Btn_Back();

    Part<Text> txt_title, txt_info;

    COMPONENT(Panel_ToLate, MatchOverlay, txt_title, txt_info)

protected:
    void OnStep() override;

private:
    enum class Stage { neverShown, counting, done };

    Stage stage = Stage::neverShown;
    int unLinkType = IdleKick;
    float showTime = 8;
};
