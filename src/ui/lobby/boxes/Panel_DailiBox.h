#pragma once

#include <string>

#include "data/records/BoxClipInfo.h"
#include "data/records/UserDailyBox.h"
#include "engine/core/Event.h"
#include "ui/framework/RowList.h"
#include "ui/framework/Screens.h"

class Button;
class Image;
class Text;
namespace PlayerData {
class PD_UserDailyBox;
}

// One day box: earned by a match, opened in turn for coins.
class DailiBoxSlot : public Component {
public:
    enum class State { locked, ready, claimed };
    // Box `index` of the day in that record: not earned, earned and still shut, or opened.
    static State StateOf(int index, const UserDailyBox& record);
    // Paints it as the day's box `index` in that state.
    void SetBoxUI(int index, State state);

    Part<SceneObject> isGot, shineFX;
    Part<Text> coinText;
    Part<Image> coinImage, coinBackImage, boxImage, backImage;
    COMPONENT(DailiBoxSlot, Component, isGot, shineFX, coinText, coinImage, coinBackImage, boxImage, backImage)
};

// The day's boxes, shown on entering the lobby while one is waiting to be opened. A claim pays the box's coins; on
// some boxes a page follows that offers a video for a bonus box. Every way it ends raises onCompleteEvent once.
class Panel_DailiBox : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelDailiBox";

    void Init(Ref<SceneObject> tf_parent) override;
    // Loads the day's boxes and shows them when one is waiting, else completes.
    void Begin(std::string forAccount);
    void Btn_Get();
    void Btn_AdOnBonusPanel();
    void Btn_ComfireOnBonusPanel() { OnComplete(); }
    // Leaves the boxes unclaimed for a later visit; on the bonus page it declines the bonus.
    void Btn_Close();
    void Control_ExitShow() override;

    bool IsComplete() const { return isComplete; }
    Ref<DailiBoxSlot> Slot(int index) const { return slots.At(index); }
    bool ShowsBonus() const { return panelGO->ActiveSelf(); }

    Event<Ref<Panel_DailiBox>> onLoadedEvent, onCompleteEvent;

    Part<DailiBoxSlot> boxItemTemplate;
    Part<SceneObject> loadingGO, dailiBoxPanelGO, tip01GO;
    Part<Button> gotBtn;
    Part<Text> panelTitleText;
    // The bonus page.
    Part<SceneObject> panelGO, tipGO;
    Part<Image> dailyBoxImg, adBoxImg, giftImg;
    Part<Text> adText;
    Part<Button> adBtn, comfireBtn;
    COMPONENT(Panel_DailiBox, UIPanel, boxItemTemplate, loadingGO, dailiBoxPanelGO, tip01GO, gotBtn, panelTitleText,
              panelGO, tipGO, dailyBoxImg, adBoxImg, giftImg, adText, adBtn, comfireBtn)

private:
    void LoadedUserData(const std::string& account, const std::optional<UserDailyBox>& record, const std::string& ret);
    void RefeshUI();
    void TakeClaim(const std::optional<UserDailyBox>& record, const std::string& ret, int index);
    void PresentADBonusPanel(int day);
    Routine SwitchADBonusPanel();
    void TakeBonus(const std::vector<BoxClipInfo>& goods, const std::string& ret);
    void OnComplete();

    RowList<DailiBoxSlot> slots;
    Ref<PlayerData::PD_UserDailyBox> pdUserDailyBox;
    UserDailyBox userData;
    std::string account;
    int retryCnt = 0;
    int bonusDay = 0;
    bool isComplete = false;
    bool isLoading = false;
};
