#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/books/season/UserDivisionInfo.h"
#include "engine/scene/Scene.h"

class Image;
class Text;

// The small pieces that show a player's ranked state wherever the lobby needs it.
namespace SeasonUI {

// A division's badge for a side: icon, name, the division's number, games played.
class DivisionUI : public Component {
public:
    // An empty name is the division's own, in the current season.
    void Refresh(int divisionID, int group, std::string name = {});
    void Refresh(const Season::UserDivisionInfo& udi);

    Part<Image> iconImg, numTopImg, numBotImg;
    Ref<Text> nameText, groupText, playCntText;
    Ref<SceneObject> backLights;
    COMPONENT(DivisionUI, Component, iconImg, numTopImg, numBotImg, nameText, groupText, playCntText, backLights)
};

// A row of stars, or with `useNumber` a three-digit counter under `numGO` (its images: hundreds, tens, units). The
// row's stars are the images among its direct children; a division with fewer shows only the first ones.
class DivisionStarUI : public Component {
public:
    void Init();
    // `stars` is the row's length; a counter ignores it.
    void Refresh(bool isShow, int stars, int starNum);
    void ResetAsEmpty();
    void ResetAsFull();
    // With a little pulse on the star that changed.
    void AddOneStar();
    void ReduceOneStar();

    int StarNum() const { return starNum; }
    int Lit() const { return static_cast<int>(solidStars.size()); }  // A counter's number, for a counter.
    int RowLength() const;

    bool useNumber = false;
    Ref<SceneObject> numGO;
    COMPONENT(DivisionStarUI, Component, useNumber, numGO)

protected:
    void OnStep() override;

private:
    void RefreshStarNum();
    void Paint(Ref<Image> star, bool lit);
    void Pulse(Ref<SceneObject> target, bool grows);

    std::vector<Ref<Image>> starImgs;
    std::array<Ref<Image>, 3> numberImg;
    std::vector<Ref<Image>> solidStars;   // Lit, the last lit last.
    std::vector<Ref<Image>> hollowStars;  // Unlit, the next to light first.
    int starNum = 0;
    bool isInit = false;
    Ref<SceneObject> pulsed;
    float pulseTime = -1;
    bool pulseGrows = true;
};

// The honour bar, which counts towards its target one point a frame.
class HornorPtUI : public Component {
public:
    void Refresh(int value, int goal, int group);
    void ResetHornorPt(int target) { cScore = target; }
    int Shown() const { return mScore; }
    int Target() const { return cScore; }

    Part<Image> hlBar;
    Part<Text> ptTxt;
    Ref<Image> groupImage;
    Ref<Text> gradeText;
    COMPONENT(HornorPtUI, Component, hlBar, ptTxt, groupImage, gradeText)

protected:
    void OnStep() override;

private:
    void Paint();

    bool isFirst = true;
    int nScore = 10000, cScore = 0, mScore = 0;
};

// The two sides' season scores: the chicken side's part of the bar, the hunter side's the rest.
class SituationBar : public Component {
public:
    void Refresh(int lmScore, int ckScore);

    Part<Image> ckScoreBar;
    Ref<Text> zarnScoreText, ckScoreText;
    Ref<SceneObject> splitImg;
    COMPONENT(SituationBar, Component, ckScoreBar, zarnScoreText, ckScoreText, splitImg)
};

// The localised text of a key that is made at run time, such as a division's name.
std::string Localised(std::string_view key);

}  // namespace SeasonUI
