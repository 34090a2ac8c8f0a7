#pragma once

#include "ui/framework/Screens.h"
#include "ui/lobby/FFDLoginReward.h"

// The first-days calendar, offered on entering the lobby while the player has days to claim.
class Panel_FFDLoginReward : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelFFDLoginReward";

    // Every close of the panel runs `onComplete`. Offered on entry, it closes at once when no day can be claimed
    // today; asked for by the player, it shows the calendar all the same, with the days still to come.
    void BeginPresent(Callback<> onComplete, bool asked = false);
    void Btn_RewardAllItem();
    void Control_ExitShow() override;

    Part<FFDRewardItemGroup> rewardItemGroup;
    Part<Button> btn_all;
    Part<SceneObject> obj_later;  // In the claim button's place when no day can be claimed today.
    COMPONENT(Panel_FFDLoginReward, UIPanel, rewardItemGroup, btn_all, obj_later)

protected:
    void OnClose() override;

private:
    void OnLoadedData(const UserLoginReward::FFDLoginReward& record);

    Callback<> onCompleteAct;
    bool isAsked = false;
};
