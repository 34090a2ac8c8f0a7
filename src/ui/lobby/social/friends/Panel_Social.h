#pragma once

#include <array>
#include <string>
#include <vector>

#include "playerdata/social/FriendInfo.h"
#include "ui/framework/UIPanel.h"

class Button;
class InputField;
class Panel_Friend;
class Panel_FrdReq;
class Panel_Stranger;
class Text;
class UIPlayerMain;

// Friends, the requests that wait for the player, and other players to befriend, found by name or recommended.
class Panel_Social : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelSocial";
    enum Tab { frdPanelID, frdReqPanelID, strangerPanelID };
    // Between two searches.
    static constexpr int64_t SearchGuardMs = 2000;

    // Keeps the home screen's friends badge on while requests wait, from the lobby's start on.
    static void KeepRequestBadge(Ref<UIPlayerMain> home);

    void Init(Ref<SceneObject> tf_parent) override;

    void Btn_OnSwitchLabel(int panelID);
    void Btn_SearchFriend();
    void OnInputFieldEndEditor(const std::string& vIn);
    void SerachUserName(const std::string& userName);
    void GetRecommand();

    int Focus() const { return focusPanelID; }

    Part<InputField> inputField;
    Part<Text> searchRsltText;
    std::array<Part<SceneObject>, 3> tabOn;  // The mark of the tab shown.
    Part<SceneObject> frdRetHintGO;
    Part<Panel_Friend> friendPanel;
    Part<Panel_FrdReq> freReqPanel;
    Part<Panel_Stranger> strangerPanel;
    Part<Button> btn_search;
    COMPONENT(Panel_Social, UIPanel, inputField, searchRsltText, tabOn, frdRetHintGO, friendPanel, freReqPanel,
              strangerPanel, btn_search)

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void CountChanged(int count, int modify);
    void ShowFound(const std::vector<PlayerData::FriendInfo>& players, const std::string& status);
    void ShowStatus(const std::string& status);

    std::string lastInput;
    int focusPanelID = -1;
    int64_t lastSearchMs = 0;
    int frdReqCount = 0;
};
