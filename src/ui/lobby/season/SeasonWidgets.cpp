/*
 * Draws the division badge, the stars, the honour counter and the score bar of the two sides, with
 * pictures from DataSeason and arithmetic from SeasonSteps. A Refresh sets the whole picture at
 * once; star pulses and the honour count then move on in OnStep. DivisionStarUI shows either
 * digits or a row of images, as useNumber says, and its resets and single-star changes build on
 * what Refresh has set up. The badge and the score bar hide themselves while seasons are switched
 * off.
 */
#include "ui/lobby/season/SeasonWidgets.h"

#include "data/config/InGameConfig.h"
#include "data/tables/DataSeason.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Text.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "ui/lobby/season/SeasonSteps.h"

namespace SeasonUI {

DEFINE_COMPONENT(DivisionUI)
DEFINE_COMPONENT(DivisionStarUI)
DEFINE_COMPONENT(HornorPtUI)
DEFINE_COMPONENT(SituationBar)

namespace {

// Division ids up to 19 show their number in the top image, 20 to 24 in the bottom one, and higher
// ids show none.
constexpr int LastTopNumber = 19, LastBottomNumber = 24;
constexpr float PulseSeconds = 0.3f;

bool SeasonsOn() {
    return InGameConfig::Config().seasonEnable;
}

}  // namespace

std::string Localised(std::string_view key) {
    return TextLocaliza::GetLocalizaText(key);
}

// ---- The badge. ----

void DivisionUI::Refresh(int divisionID, int group, std::string name) {
    if (!SeasonsOn()) return object->SetActive(false);
    const DataSeason& pictures = DataSeason::Instance();
    const DataSeason::DivisionSpr& sprites = pictures.GetDivisionSpr(divisionID);
    if (groupText) groupText->SetLiteral(Localised(Format("string_season_group{0}", group)));
    // Without a side there is no division to show: the neutral icon stands alone, and whatever an
    // earlier use of the badge left visible is hidden.
    if (group == Season::NoCamp) {
        if (backLights) backLights->SetActive(false);
        numTopImg->object->SetActive(false);
        numBotImg->object->SetActive(false);
        iconImg->sprite = pictures.unselectGroupSpr;
        if (nameText) nameText->SetLiteral("");
        if (nameText) nameText->object->SetActive(false);
        return;
    }
    if (nameText) nameText->object->SetActive(true);
    // Without a name from the caller, the division's own name in the current season is looked up
    // for this side. Either way the name is a text key, translated below.
    if (name.empty()) {
        name = PlayerData::PD_UserSeasonData::seasonBook()
                   .GetDivisionInfoByID(PlayerData::PD_UserSeasonData::CurrentSeasonID(), divisionID)
                   .GetRealDivisionName(group);
    }
    if (nameText) nameText->SetLiteral(Localised(name));
    if (backLights) backLights->SetActive(divisionID != 0);
    iconImg->sprite = group == Season::CampZarn ? sprites.lmSpr : sprites.ckSpr;
    // Division 0, before the first star of a season, carries the number of the lowest division, whose name it bears.
    const bool onTop = divisionID <= LastTopNumber;
    numTopImg->object->SetActive(onTop);
    numBotImg->object->SetActive(!onTop);
    // A badge may be reused for a lower division after the top one, which has no number.
    numBotImg->SetEnabled(divisionID <= LastBottomNumber);
    (onTop ? numTopImg : numBotImg)->sprite = divisionID <= LastBottomNumber ? sprites.numSpr : Sprite{};
}

void DivisionUI::Refresh(const Season::UserDivisionInfo& udi) {
    Refresh(udi.divisionID, udi.group);
    if (playCntText) playCntText->SetLiteral(Format(Localised("string_season_gamecntFM"), udi.gameCnt));
}

// ---- The stars. ----

void DivisionStarUI::Init() {
    // The exchange lets the body run once only. Refresh calls this each time, and a second run
    // would add every star image to starImgs again.
    if (std::exchange(isInit, true)) return;
    if (useNumber) {
        const std::array<const char*, 3> names{"Hundreds", "Tens", "Units"};
        // The order must match DigitsOf, which puts the hundreds first, because RefreshStarNum
        // pairs the two by index.
        for (size_t i = 0; i < names.size(); ++i) numberImg[i] = numGO->Child<Image>(names[i]);
        return;
    }
    for (const Ref<SceneObject>& child : object->Children()) {
        // Child order becomes the order in which the stars light up; children without an image are
        // passed over.
        if (const Ref<Image> image = child->Get<Image>()) starImgs.push_back(image);
    }
}

int DivisionStarUI::RowLength() const {
    // The row's length is not stored but read from the stars left active by the last Refresh,
    // which lets the resets repaint a row without knowing its division.
    return static_cast<int>(
        std::ranges::count_if(starImgs, [](const Ref<Image>& s) { return s->object->ActiveSelf(); }));
}

void DivisionStarUI::Paint(Ref<Image> star, bool lit) {
    star->sprite = lit ? DataSeason::Instance().starSolid : DataSeason::Instance().starHollow;
    // Undoes the scale that a pulse may have left on the star.
    star->object->SetLocalScale(1);
}

void DivisionStarUI::Refresh(bool isShow, int stars, int count) {
    Init();
    solidStars.clear();
    hollowStars.clear();
    starNum = count;
    object->SetActive(isShow);
    if (numGO) numGO->SetActive(useNumber);
    if (useNumber) return RefreshStarNum();
    // For a row of 5 with a count of 3, images 0 to 2 become solid, 3 and 4 hollow, and the rest
    // are hidden. The two lists keep this order, which adding and taking stars relies on.
    for (int i = 0; i < std::ssize(starImgs); ++i) {
        starImgs[i]->object->SetActive(i < stars);
        if (i >= stars) continue;
        Paint(starImgs[i], i < count);
        (i < count ? solidStars : hollowStars).push_back(starImgs[i]);
    }
}

void DivisionStarUI::RefreshStarNum() {
    const StarDigits digits = DigitsOf(starNum);
    for (size_t i = 0; i < numberImg.size(); ++i) {
        numberImg[i]->object->SetActive(digits.shown[i]);
        numberImg[i]->sprite = DataSeason::Instance().numberSpr.at(digits.digit[i]);
    }
}

void DivisionStarUI::ResetAsEmpty() {
    if (useNumber) {
        starNum = 0;
        return RefreshStarNum();
    }
    Refresh(true, RowLength(), 0);
}

void DivisionStarUI::ResetAsFull() {
    // A counter has no full state, so in number mode this does nothing.
    if (!useNumber) Refresh(true, RowLength(), RowLength());
}

void DivisionStarUI::AddOneStar() {
    if (useNumber) {
        ++starNum;
        RefreshStarNum();
        return Pulse(numGO, true);
    }
    // A full row takes no further star and starNum stays as it is.
    if (hollowStars.empty()) return;
    const Ref<Image> star = hollowStars.front();
    // The first hollow star moves to the end of the solid ones, so the row fills in order without
    // gaps.
    hollowStars.erase(hollowStars.begin());
    solidStars.push_back(star);
    Paint(star, true);
    ++starNum;
    Pulse(star->object, true);
}

void DivisionStarUI::ReduceOneStar() {
    if (useNumber) {
        starNum = std::max(0, starNum - 1);
        RefreshStarNum();
        return Pulse(numGO, false);
    }
    if (solidStars.empty()) return;
    const Ref<Image> star = solidStars.back();
    solidStars.pop_back();
    // The last solid star goes to the front of the hollow ones, so the next star won lights this
    // same one.
    hollowStars.insert(hollowStars.begin(), star);
    Paint(star, false);
    --starNum;
    Pulse(star->object, false);
}

void DivisionStarUI::Pulse(Ref<SceneObject> target, bool grows) {
    // Only one object pulses at a time. The one cut short goes back to full size, or it would stay
    // at the scale it had reached.
    if (pulsed) pulsed->SetLocalScale(1);
    pulsed = target;
    pulseTime = 0;
    pulseGrows = grows;
}

void DivisionStarUI::OnStep() {
    if (!pulsed || pulseTime < 0) return;
    pulseTime += Time::DeltaTime;
    const float t = std::min(pulseTime / PulseSeconds, 1.0f);
    // A grown star starts large and settles; a lost one dips and comes back.
    const float scale = pulseGrows ? 1.6f - 0.6f * t : 1.0f - 0.4f * (1 - std::abs(2 * t - 1));
    pulsed->SetLocalScale(scale);
    // A negative time marks the pulse as finished; pulsed itself stays set until the next one
    // begins.
    if (t >= 1) pulseTime = -1;
}

// ---- Honour. ----

void HornorPtUI::Refresh(int value, int goal, int group) {
    // Shown and target value start equal, so a Refresh appears at once. OnStep has work only after
    // cScore has moved away from mScore.
    cScore = mScore = value;
    nScore = goal;
    if (groupImage) {
        const DataSeason& pictures = DataSeason::Instance();
        groupImage->sprite = group == Season::CampZarn ? pictures.lmHornorSpr : pictures.ckHornorSpr;
    }
    if (gradeText) gradeText->SetLiteral(Format(Localised("string_honorpt_bonusFM"), goal));
    isFirst = true;
    Paint();
}

void HornorPtUI::Paint() {
    ptTxt->SetLiteral(Format("{0}/{1}", mScore, nScore));
    // A goal of 0 gives an empty bar instead of a division by zero, and points beyond the goal
    // leave it full.
    hlBar->fillAmount = nScore == 0 ? 0 : std::clamp(static_cast<float>(mScore) / nScore, 0.0f, 1.0f);
}

void HornorPtUI::OnStep() {
    if (!isFirst || mScore == cScore) return;
    // One point per step in either direction: from 10 to 13 takes three steps, each repainting
    // text and bar.
    mScore += mScore < cScore ? 1 : -1;
    Paint();
}

// ---- The sides. ----

void SituationBar::Refresh(int lmScore, int ckScore) {
    if (!SeasonsOn()) return object->SetActive(false);
    const float fill = ChickenShare(lmScore, ckScore);
    ckScoreBar->fillAmount = fill;
    if (zarnScoreText) zarnScoreText->SetLiteral(std::to_string(lmScore));
    if (ckScoreText) ckScoreText->SetLiteral(std::to_string(ckScore));
    // The split follows the edge of the chicken part: with a fill of 0.4 on a width of 500 it
    // stands at 300.
    if (splitImg) splitImg->SetAnchoredPosition({object->Size().x * (1 - fill), 0});
}

}  // namespace SeasonUI
