#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "data/records/GoldBoxInfo.h"
#include "data/records/UserGoldBox.h"
#include "engine/scene/Scene.h"
#include "ui/framework/RowList.h"

class Button;
class Image;
class Text;
class PopWindow_GoldBox;
namespace PlayerData {
class PD_UserGoldBox;
}

// One chest slot of the settlement view, with the chest it held when the view was built.
class GoldBoxSettleSlot : public Component {
public:
    GoldBoxInfo boxInfo;
    bool IsEmpty() const { return boxInfo.IsEmpty(); }

    Part<Image> boxImage, fillImage, cellImage;
    Part<SceneObject> btnGrid;
    Part<Button> boxBtn, openBtn, unlockBtn, truboBtn, tokenBtn;
    Part<Text> dtText;
    COMPONENT(GoldBoxSettleSlot, Component, boxImage, fillImage, cellImage, btnGrid, boxBtn, openBtn, unlockBtn,
              truboBtn, tokenBtn, dtText)
};

// The chest slots at the end of a match: the slots pop in one after another, then the chest that the match earned
// flies into its slot. When every slot is full the chest waits, and the "full" controls show until the player opens
// a ready chest through the chest pop-up; the new chest then takes the freed slot. The host calls OnLevelEnd, waits
// for onReadyEvent, calls BeginShow and waits for onCompleteEvent, which comes once.
class UI_GoldBoxSettle : public Component {
public:
    static constexpr std::string_view Prefab = "Prefabs/Boxes/GoldBoxSettle";
    static constexpr Vec2 SizeOldBox{180, 156};
    static constexpr int64_t FirstPopMs = 120, PopEveryMs = 180, PushEndMs = 3000;
    static constexpr float PushSpeed = 0.0015f;  // Of the way, a millisecond.
    static constexpr int SpeedUpMinutes = 121;   // A chest with less unlock time left than this may be sped up.

    Event<> onCompleteEvent, onReadyEvent;

    // Asks for the match's chest; onReadyEvent follows.
    void OnLevelEnd(bool isWin);
    // Shows the view for `seconds` at most, or completes at once when there is nothing to show.
    void BeginShow(int seconds);
    // The host's skip control.
    void Btn_Complete();
    void Btn_TruboBox(uint8_t boxIdx);
    void PopGoldBoxWindow(int boxIdx);

    bool IsComplete() const { return isComplete; }
    bool IsRunning() const { return isRun; }
    bool IsFull() const { return isFull; }
    bool HasContent() const { return !noneContent; }
    int NewBoxIdx() const { return newBoxIdx; }
    int SlotCount() const { return slots.Count(); }
    Ref<GoldBoxSettleSlot> Slot(int index) const { return slots.At(index); }
    Ref<GoldBoxSettleSlot> NewBox() const { return newBoxUI; }
    // The slots in the order they pop in, while they do.
    const std::vector<int>& PopOrder() const { return popOrder; }
    bool IsPoppingIn() const { return phase == Phase::crossIn; }
    bool IsPushing() const { return phase == Phase::push; }

    Part<GoldBoxSettleSlot> boxUIGO;
    Part<SceneObject> boxUIParent, btnFullGO;
    Part<Image> newBoxImage;
    COMPONENT(UI_GoldBoxSettle, Component, boxUIGO, boxUIParent, btnFullGO, newBoxImage)

protected:
    void OnCreate() override;
    void OnStep() override;
    void OnDestroy() override;

private:
    enum class Phase { none, crossIn, push };

    void CreatBoxUIItem(const UserGoldBox& record);
    void ResetBoxUI(const GoldBoxInfo& boxInfo, GoldBoxSettleSlot& slot);
    void UpdateBoxUI();
    Routine TickCor();
    void BeginCrossIn();
    void TickCrossIn();
    void EndCrossIn();
    void PushNewBoxAtBoxIdx(int boxIdx);
    void TickPush();
    void Complete();
    int64_t PhaseMs() const;
    void RestorePopWindow();

    void OnOpened(int slot);
    void OnReady(int slot);

    Ref<PlayerData::PD_UserGoldBox> pdGoldBox;
    Ref<PopWindow_GoldBox> popWindow;
    RowList<GoldBoxSettleSlot> slots;
    Ref<GoldBoxSettleSlot> newBoxUI;
    UserGoldBox userData;
    bool isComplete = false;
    bool noneContent = true;
    bool isFull = false;
    bool isRun = false;
    int nSeconds = 0;
    float mSeconds = 0;
    int newBoxIdx = 0;

    Phase phase = Phase::none;
    int64_t phaseStart = 0;
    // The pop-in: the slots still to come, the ticks passed, and what each shown slot began at.
    std::vector<int> popOrder, popLeft;
    int ticksDone = 0;
    std::deque<int> actList;
    std::vector<bool> isShow;
    std::vector<int64_t> startMS;
    int64_t endMS = 0;
    // The push: where the new chest flies to, and the size of a chest in a slot there.
    Vec2 anchorPt{}, pushSize{};

    // The pop-up's own offers, given back when the view goes.
    bool popWindowTaken = false;
    std::function<bool()> keptTruboEnable;
    std::function<void()> keptTruboAct;
    uint8_t keptReplace = 0;
};
