#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "data/books/login/LoginReward.h"
#include "data/goods/GoodsInfo.h"
#include "ui/framework/RowList.h"

class Button;
class Image;
class Text;

// The picture, count and name of a login reward.
struct LoginRewardLook {
    static LoginRewardLook Of(const GoodsBook::GoodsInfo& goods);
    Sprite sprite;
    int number = 0;
    std::string name;
};

// One day of the first-days calendar: claimed, claimable today, or still ahead.
class FFDRewardItemUI : public Component {
public:
    enum class State { goted, today, def };
    using Record = UserLoginReward::FFDLoginReward;

    void SetContentByFFDData(int day, const Record& data);
    State Shown() const { return state; }
    const GoodsBook::GoodsPtr& Goods() const { return goodsInfo; }

    Part<Image> itemImg, highLightImg, itemBackImg;
    Part<Text> itemCntText, dayText, nameText;
    Part<SceneObject> isGotGO, isSkinGO, botBlackGO;
    COMPONENT(FFDRewardItemUI, Component, itemImg, highLightImg, itemBackImg, itemCntText, dayText, nameText, isGotGO,
              isSkinGO, botBlackGO)

private:
    void SetState(State value);

    int day = 0;
    GoodsBook::GoodsPtr goodsInfo;
    State state = State::def;
    std::optional<std::pair<Color, Color>> labelColors;  // The day's and the name's, as the prefab gives them.
};

// The seven days of the first-days calendar, and the claims.
class FFDRewardItemGroup : public Component {
public:
    using Record = UserLoginReward::FFDLoginReward;

    // Refilling reuses the same cells.
    void SetUserData(const Record& data, Callback<> closeAct);
    void OnGotButton(int day);
    // Claims every claimable day in turn and reveals what they gave; `act` runs when the reveal closes.
    void OnGotAllReward(Callback<> act);

    const RowList<FFDRewardItemUI>& Cells() const { return cells; }

    Part<FFDRewardItemUI> cellTemplate;
    COMPONENT(FFDRewardItemGroup, Component, cellTemplate)

private:
    void OnGotLoginReward(int gotDay, const Record& data, const std::string& error);
    // `claimed` ends the wait once every day has its answer.
    void ClaimNext(std::vector<int> days, std::vector<BoxClipInfo> won, Callback<> act, Callback<> claimed);

    RowList<FFDRewardItemUI> cells;
    Callback<> closeAct;
    Record mData;
};

// The home screen's button to the first-days calendar, shown while days remain.
class FFDFloatView : public Component {
public:
    static bool NeedShowFloat(const UserLoginReward::FFDLoginReward& data);
    void Btn_OpenFFDPanel();

    Part<SceneObject> contentGO;
    COMPONENT(FFDFloatView, Component, contentGO)

protected:
    void OnEnable() override;

private:
    Routine Watch();
};
