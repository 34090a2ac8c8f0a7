#pragma once

#include <string>
#include <vector>

#include "data/records/BoxClipInfo.h"
#include "data/records/GoldBoxInfo.h"
#include "data/records/UserGoldBox.h"
#include "engine/scene/Scene.h"
#include "ui/framework/RowList.h"

class Button;
class Image;
class Text;
class PopWindow_GoldBox;
class GuideItem;
enum class GuideMode;
namespace PlayerData {
class PD_UserGoldBox;
}

// One chest slot of the home screen's row.
class GoldBoxSlot : public Component {
public:
    void ResetImage(int boxType);
    void SetAsEmpty();
    void SetAsUnlockTip();
    void SetAsUnlocking();
    void SetAsReady();
    void SetAsTokenOpen(const GoldBoxInfo& chest);

    int boxIdx = 0;
    float shakeDT = 0;  // Seconds of wobble so far.

    Part<Image> boxImage, frameImage, btnImage, tokenIcon;
    Part<Button> boxBtn, openBtn, tokenBtn, unlockBtn;
    Part<Text> dtText, tokenText;
    Part<SceneObject> emptyMark;  // The faint outline of a chest that an empty slot shows.
    COMPONENT(GoldBoxSlot, Component, boxImage, frameImage, btnImage, tokenIcon, boxBtn, openBtn, tokenBtn, unlockBtn,
              dtText, tokenText, emptyMark)

private:
    void ShowButtons(bool open, bool unlock, bool token, bool countdown);
};

// The home screen's row of chest slots. A chest won in a match waits in a slot; it unlocks over a time that depends on
// its kind, one at a time, and then opens for free with one tap. The rest (unlocking, a speed-up for a video, opening
// early for cash) goes through the chest pop-up. After a match it presents the new chest, which flies into its slot.
// A chest won while every slot is full waits in the holder's spare slot, where the backend may put it: each opening
// from the row asks it to move into the slot that the opening frees.
class Panel_GoldBox : public Component {
public:
    static constexpr float SettleHoldMs = 500, SettleEndMs = 1600;
    static constexpr float SpareEndMs = 2500;  // A chest that waits for a free slot is shown this long, not flown.

    // Empty outside the lobby.
    static Ref<Panel_GoldBox> Instance() { return Scene::FindCached<Panel_GoldBox>(); }

    // Answers whether the chests could be loaded.
    void Init(Callback<bool> doneAct);
    // With `needSettle`, the chest of the last match is put into a free slot and presented first. Answers its kind
    // (-1 without one) and whether the chests loaded ("ok" or "faild").
    void StartPresent(Callback<int, std::string> doneAct, bool needSettle, bool isWinner);
    // Answers the chest's kind and slot (the spare one when the row is full), or (-1, -1).
    void GoldBoxSettle(bool isWinner, Callback<int, int> doneAct);
    void PresentNewBox(const GoldBoxInfo& boxInfo, int boxIdx, Callback<> doneAct);

    void PopGoldBoxWindow(int boxIdx);
    void OnClickOpenBtn(int boxIdx);
    // Shows a chest's contents in the box reveal; `callBack` runs once when it closes.
    void OnOpenBox(const std::vector<BoxClipInfo>& income, int boxSkin, Callback<> callBack);

    // The guides through the first and the second guide chest. `guideEndAct` runs once, when the guide has ended or
    // is not needed.
    void CheckGuide(Callback<> guideEndAct);
    void CheckGuide02(Callback<> guideEndAct);
    Ref<GuideItem> RunningGuide() const { return guideItem; }

    bool IsSettling() const { return isSettlling; }
    bool IsInited() const { return isInited; }
    Ref<GoldBoxSlot> Slot(int index) const { return slots.At(index); }
    // The slots that wobble now.
    std::vector<int> FocusedSlots() const;

    Part<SceneObject> boxUIParent, settleGO;
    Part<GoldBoxSlot> slotTemplate;
    Part<Image> settleBoxImg;
    Part<SceneObject> settleWaits;  // Says that the new chest waits for a free slot.
    COMPONENT(Panel_GoldBox, Component, boxUIParent, settleGO, slotTemplate, settleBoxImg, settleWaits)

protected:
    void OnCreate() override;
    void OnStep() override;
    void OnDestroy() override;

private:
    void ResetBoxUI(const GoldBoxInfo& boxInfo, GoldBoxSlot& slot);
    void ResetAll();
    void UpdateBoxUI();
    void FocusBoxTip();
    void SetUserData(const UserGoldBox& record);
    Routine UpdateBoxSettle(int boxIdx, Callback<> doneAct);
    const UserGoldBox& Record() const;
    // A slot named from outside, kept to the slots there are.
    int ClampedSlot(int boxIdx) const;

    // The guide chest's slot, or -1 when the chests are not loaded yet or hold none of that kind.
    int FindGuideSlot(int boxType) const;
    void RunGuide(GuideMode mode, int boxType, Callback<> guideEndAct);
    void TakeGuideOpening(GuideMode mode, const std::vector<BoxClipInfo>& incomes,
                          const std::vector<BoxClipInfo>& outlays, int skin, const std::string& result);
    Routine DelayAct(std::function<void()> act, float delay);

    void OnSlotEvent(int slot);
    void OnOpened(int slot);
    void OnReady(int slot);

    RowList<GoldBoxSlot> slots;
    Ref<PlayerData::PD_UserGoldBox> pdGoldBox;
    Ref<PopWindow_GoldBox> popWindow;
    Ref<GuideItem> guideItem;  // Empty once the guide is over.
    bool isSettlling = false;
    bool isInited = false;
    bool needRefreshUI = false;
    int64_t lastTickMs = 0;  // When the countdowns were last drawn.
    bool isDisabled = false;
};
