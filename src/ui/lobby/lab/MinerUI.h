#pragma once

#include <array>
#include <vector>

#include "data/GameEnums.h"
#include "data/books/UserMinerData.h"
#include "engine/core/Callback.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Pointer.h"
#include "ui/framework/RowList.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIModule.h"

class Button;
class Image;
class Text;

// What shows the lab: the screen and the 3-D factory both follow the lab's record through these.
class IMinerView {
public:
    virtual ~IMinerView() = default;
    virtual void OnInit(const Miner::UserMinerData& lab) = 0;
    virtual void OnADTrubo(const Miner::UserMinerData& lab) = 0;
    virtual void OnCharChanged(const Miner::UserMinerData& lab) = 0;
    virtual void OnTick(const Miner::UserMinerData& lab, float seconds) = 0;
};

// The lab's button in the lobby: a mark when the stock is full or nobody works, and a tap opens the lab.
class MinerEntry : public Component {
public:
    void Btn_Lab();

    Ref<SceneObject> hint;
    COMPONENT(MinerEntry, Component, hint)

protected:
    void OnCreate() override;
};

// One character to put to work, with the talent clips it holds.
class CharItemUI : public Component {
public:
    void SetCharType(CharType type);
    void SetAsFocus(bool on);
    void SetAsWorking(bool on);
    bool IsOwned() const { return isOwned; }

    CharType mCharType = CharType::person;
    Part<Image> charImg, frameImg, favorImg, frameHLImg;
    Part<Text> workingText, favorCnt;
    COMPONENT(CharItemUI, Component, charImg, frameImg, favorImg, frameHLImg, workingText, favorCnt)

private:
    bool isOwned = false;
};

// The choice of the working character, over the lab. Every character but the engineer may work here.
class CharPanel : public UIPanel {
public:
    static constexpr std::array charTypeArray{
        CharType::person, CharType::hunter, CharType::shooter, CharType::repairman, CharType::hen,
        CharType::scout,  CharType::cure,   CharType::copy,    CharType::time,      CharType::muscle};

    void FillFromLab(const Miner::UserMinerData& lab);
    void ResetCharType(CharType focus, CharType worker);
    void OnSelectChar(int index);
    void Btn_Clone() { PanelOpen(false, true); }

    CharType peekingChar = CharType::person;
    CharType workingChar = CharType::no;
    Part<CharItemUI> charItemPrefabs;
    Part<Button> sumbitBtn;
    COMPONENT(CharPanel, UIPanel, charItemPrefabs, sumbitBtn)

protected:
    void OpenSound() override {}

private:
    RowList<CharItemUI> items;
    bool isInit = false;
};

// Asks what to do with the stock: close (0), double it with an advert (1), or collect it (2). Answers once; the back
// key closes.
class CollectPanel : public UIPanel {
public:
    void SetContent(const Sprite& icon, int number, Callback<int> callback);
    void Btn_Close() { Answer(0); }
    void Btn_WatchAD() { Answer(1); }
    void Btn_Collet() { Answer(2); }
    void Control_ExitShow() override { Btn_Close(); }

    Part<Image> favorIcon;
    Part<Text> favorNumText;
    Part<Button> adBtn;
    COMPONENT(CollectPanel, UIPanel, favorIcon, favorNumText, adBtn)

protected:
    void OpenSound() override {}

private:
    void Answer(int choice);
    Callback<int> cb;
};

// The lab's screen: the worker, its output, the timer and progress of the period, the stock and the turbo. It is the
// lab scene's page, open from the scene's start; its back key leaves for the lobby.
class MinerPanel : public UIModule, public IMinerView {
public:
    // The period's progress, 0 to 1, as the screen shows it: to the nearest whole percent, two digits at least.
    static std::string ProgressText(float process);

    void OnInit(const Miner::UserMinerData& lab) override;
    void OnADTrubo(const Miner::UserMinerData& lab) override;
    void OnCharChanged(const Miner::UserMinerData& lab) override;
    void OnTick(const Miner::UserMinerData& lab, float seconds) override;

    void Btn_ShowSelectPanel();
    void Btn_SumbitNewChar();
    void Btn_OpenCollectPanel();
    void Btn_WatchTruboAD();
    void Btn_BackToSelection();
    void Control_ExitShow() override { Btn_BackToSelection(); }

    Part<Image> charIconImg, outputIconImg, grownBarImg, truboADImg;
    Part<Text> charNameText, grownDTText, grownProcessText, truboBtnText, favorCntText;
    Part<CharPanel> charPanel;
    Part<CollectPanel> collectPanel;
    Part<Button> truboBtn, collectBtn;
    COMPONENT(MinerPanel, UIModule, charIconImg, outputIconImg, grownBarImg, truboADImg, charNameText, grownDTText,
              grownProcessText, truboBtnText, favorCntText, charPanel, collectPanel, truboBtn, collectBtn)

    const Miner::UserMinerData& Record() const { return umd; }

protected:
    void OnFirstFrame() override;
    void OpenSound() override {}

private:
    void RefreshCharIcon(CharType type);
    void RefreshTime(const Miner::UserMinerData& lab);
    void RefreshCollectCnt(const Miner::UserMinerData& lab);
    void RefreshTruboState(bool running);
    void OpenCollect(CharType worker);
    void Settle(CharType worker, bool withAd);

    Miner::UserMinerData umd;
    bool chooseFirst = false;  // Nobody works yet: the choice comes up with the page.
};
