#pragma once

#include <functional>

#include "data/records/BoxClipInfo.h"
#include "data/records/GoldBoxInfo.h"
#include "ui/framework/Screens.h"

class Button;
class Image;
class Text;
namespace PlayerData {
class PD_UserGoldBox;
}

// One chest slot up close: the big chest, the time left, and the ways to open it. The host may change when the unlock
// and speed-up buttons are offered and what they do. It closes itself when its chest is opened.
class PopWindow_GoldBox : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PopWindowGoldBox";

    void Init(Ref<SceneObject> tf_parent) override;
    void Present(int boxIdx);
    void Btn_OnClose() { PanelOpen(false, true); }
    // With 1, an opening asks the chest that waits in the spare slot to move into the opened one.
    void SetIsReplaceOpen(uint8_t value) { openReplace = value; }
    uint8_t IsReplaceOpen() const { return openReplace; }
    uint8_t BoxIdx() const { return static_cast<uint8_t>(boxIdx); }
    int ShownSlot() const { return boxIdx; }
    // The holder's entry of the slot shown, or an empty chest.
    const GoldBoxInfo& Chest() const;

    void Btn_Unlock() { unlockBtnAct(); }
    void Btn_Open() { openBtnAct(); }
    void Btn_Trubo() { truboBtnAct(); }
    void Btn_OpenBoxByToken();

    std::function<bool()> isUnlockBtnEnable, isTokenBtnEnable, isTruboBtnEnable, isOpenBtnEnable;
    std::function<void()> truboBtnAct, openBtnAct, tokenBtnAct, unlockBtnAct;

    Part<Image> boxImage, tokenImage;
    Part<Button> truboBtn, tokenBtn, unlockBtn, openBtn;
    Part<Text> dtText, tokenPrice, tokenCaption;
    COMPONENT(PopWindow_GoldBox, UIPanel, boxImage, tokenImage, truboBtn, tokenBtn, unlockBtn, openBtn, dtText,
              tokenPrice, tokenCaption)

protected:
    void OnClose() override;
    void OnDestroy() override;

private:
    void ResetUI();
    bool WaitsItsTurn() const;
    void OnTick();
    Routine WhileTick();
    void TokenBtnAct();
    void OpenByTime();
    void Btn_OnTrubo();
    void TakeOpened(const std::vector<BoxClipInfo>& incomes, const std::vector<BoxClipInfo>& outlays, int skin,
                    const std::string& result, bool applyOutlays);

    void OnBeginUnlock(int slot);
    void OnSpedUp(int slot);
    void OnReady(int slot);
    void OnOpened(int slot);

    Ref<PlayerData::PD_UserGoldBox> pdGoldBox;
    int boxIdx = -1;
    uint8_t openReplace = 0;
    int confirmedPrice = 0;
};
