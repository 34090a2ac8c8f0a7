#pragma once

#include "match/MatchEvents.h"
#include "ui/rooms/overlays/MatchOverlay.h"

class Button;
class Text;

// Offers a chicken that is dead or has escaped to watch the rest. One that escaped must wait before it may leave.
class Panel_ToWatch : public MatchOverlay {
public:
    Ref<Text> txt_inputInfo;  // The spectator's bar repeats the countdown.

    void PanelShow(LevelEventType type);
    void Btn_ToWatch();
    void Btn_Back();

    Part<Text> txt_title, txt_info;
    Part<Button> btn_back;

    COMPONENT(Panel_ToWatch, MatchOverlay, txt_inputInfo, txt_title, txt_info, btn_back)

protected:
    void OnStep() override;

private:
    void ShowInfo(const std::string& text);

    LevelEventType endType = LevelEventType::dead;
    float timeOut = 0;
    int shownSeconds = -1;
};
