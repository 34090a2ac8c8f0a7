#pragma once

#include "data/books/login/LoginReward.h"
#include "data/goods/GoodsInfo.h"
#include "ui/framework/RowList.h"

class Button;
class Image;
class Text;

// One day of a dated login event: still ahead, claimed, or reached and waiting to be claimed, which pulses.
class TLRItemUI : public Component {
public:
    enum class State { future, claimed, claimable };
    using Record = UserLoginReward::TimeLoginReward;
    static constexpr float PulseSeconds = 1.2f;

    // A day counts as reached once the player has logged in on as many days.
    static State StateOf(int day, const Record& data);

    void SetContentByTLRData(int day, const Record& data);
    void RefreshUI();
    void Btn_GotReward();

    State Shown() const { return state; }
    int Day() const { return day; }

    Part<Image> itemImg, blockImg, infoBlock, backImg, frameImg;
    Part<Text> itemCntText, dayText, nameText;
    Part<Button> gotBtn;
    Part<SceneObject> gotedGO;
    COMPONENT(TLRItemUI, Component, itemImg, blockImg, infoBlock, backImg, frameImg, itemCntText, dayText, nameText,
              gotBtn, gotedGO)

protected:
    void OnStep() override;

private:
    void OnGotReward(int gotDay, const Record& data, const std::string& error);

    int day = 0;
    Record mData;
    GoodsBook::GoodsPtr goodsInfo;
    State state = State::future;
    float pulse = 0;
    std::optional<Color> frameColor;  // As the prefab gives it.
};

// The days of the event in a row, over the event's picture once the server has served it.
class TLRItemGroup : public Component {
public:
    using Record = UserLoginReward::TimeLoginReward;

    // One cell for each day of the event; refilling reuses them.
    void SetUserData(const Record& data);
    void SetTlrImg(const Sprite& sprite);

    const RowList<TLRItemUI>& Cells() const { return cells; }

    Part<TLRItemUI> itemUIPrefab;
    Part<Image> backImg;
    COMPONENT(TLRItemGroup, Component, itemUIPrefab, backImg)

private:
    RowList<TLRItemUI> cells;
    bool isBound = false;
};
