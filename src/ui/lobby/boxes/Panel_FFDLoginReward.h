#pragma once

#include "ui/framework/Screens.h"
#include "ui/lobby/FFDLoginReward.h"

// The first-days calendar, offered on entering the lobby while the player has days to claim.
class Panel_FFDLoginReward : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelFFDLoginReward";

    // Every close of the panel runs `onComplete`; with no day to show it closes at once.
    void BeginPresent(Callback<> onComplete);
    void Btn_RewardAllItem();
    void Control_ExitShow() override;

    Part<FFDRewardItemGroup> rewardItemGroup;
    Part<Button> btn_all;
    COMPONENT(Panel_FFDLoginReward, UIPanel, rewardItemGroup, btn_all)

protected:
    void OnClose() override;

private:
    void OnLoadedData(const UserLoginReward::FFDLoginReward& record);

    Callback<> onCompleteAct;
};
