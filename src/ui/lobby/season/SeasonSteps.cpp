/*
 * Works out what the season widgets show, without touching a widget or keeping state. SettleSteps
 * walks from the old star total to the new one star at a time and names each step; the other
 * functions turn scores and totals into bar lengths, digits and star rows.
 */
#include "ui/lobby/season/SeasonSteps.h"

#include <algorithm>

namespace SeasonUI {

std::vector<SettleStep> SettleSteps(const Season::SeasonBook& book, const Season::UserDivisionInfo& before,
                                    const Season::UserDivisionInfo& after, bool isWin) {
    std::vector<SettleStep> steps{{AnimEvent::showPt, before.star}};
    bool boughtStar = false, savedDivision = false;
    if (after.honourPt < before.honourPt) {  // Honour was spent.
        boughtStar = isWin;
        savedDivision = !isWin;
    }
    int division = before.divisionID;
    const int way = after.star > before.star ? 1 : -1;
    for (int star = before.star; star != after.star;) {
        star += way;
        const Season::DivisionInfo& reached = book.GetDivisionInfoByStar(before.season, star);
        AnimEvent kind = way > 0 ? AnimEvent::starUp : AnimEvent::starDown;
        // Divisions are compared by id, so a higher id must mean a higher division. From 4 to 6
        // stars with a border at 6, the steps are showPt 4, starUp 5, divisionUp 6.
        if (reached.id > division) kind = AnimEvent::divisionUp;
        if (reached.id < division) kind = AnimEvent::divisionDown;
        steps.push_back({kind, star});
        division = reached.id;
    }
    if (savedDivision) steps.push_back({AnimEvent::protectDiv, after.star});
    if (boughtStar) {
        const auto lastUp = std::ranges::find(steps.rbegin(), steps.rend(), AnimEvent::starUp, &SettleStep::kind);
        if (lastUp != steps.rend()) {
            const int star = (lastUp + 1 != steps.rend()) ? (lastUp + 1)->star : before.star;
            // The step goes in just before the last starUp and carries the total from before that
            // star: showPt 4, starUp 5, starUp 6 becomes showPt 4, starUp 5, honorStar 5, starUp
            // 6. Without a starUp nothing is added.
            steps.insert(lastUp.base() - 1, {AnimEvent::honorStar, star});
        }
    }
    return steps;
}

float ChickenShare(int lmScore, int ckScore) {
    // Summed in 64 bits, as two large int scores could overflow. Scores of 300 and 100 give a
    // share of 0.25 and a result of 0.4.
    const int64_t total = int64_t{lmScore} + ckScore;
    const float share = total == 0 ? 0.5f : static_cast<float>(ckScore) / static_cast<float>(total);
    return 0.3f + 0.4f * std::clamp(share, 0.0f, 1.0f);
}

StarDigits DigitsOf(int starNum) {
    StarDigits digits;
    const int value = std::clamp(starNum, 0, 999);
    digits.digit = {value / 100, value / 10 % 10, value % 10};
    digits.shown = {value >= 100, value >= 10, true};
    return digits;
}

int StarsIn(const Season::DivisionInfo& division) {
    // The last division has no next one and so no row to fill.
    return division.nextDivision ? division.plat - division.floor : 0;
}

int LitStars(const Season::DivisionInfo& division, int star) {
    return std::max(0, star - division.floor);
}

}  // namespace SeasonUI
