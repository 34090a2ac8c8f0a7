#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/books/season/SeasonBook.h"

// The arithmetic of the season screens, apart from their widgets.
namespace SeasonUI {

// What the ranked settlement shows, one step at a time.
enum class AnimEvent {
    firstRefresh,
    starDown,
    starUp,
    divisionUp,
    divisionDown,
    protectDiv,
    showPt,
    honorStar,
    number
};

// The pause after each kind of step, in milliseconds, before the next may run.
inline constexpr std::array<int64_t, static_cast<size_t>(AnimEvent::number)> AnimMS{100,  500,  500, 1500,
                                                                                    1500, 1000, 200, 200};
inline constexpr int64_t FirstStepMS = 100;

struct SettleStep {
    AnimEvent kind = AnimEvent::showPt;
    int star = 0;  // The star total the record has reached after the step.
    friend bool operator==(const SettleStep&, const SettleStep&) = default;
};

// The steps from the record before the match to the record after it, for a record that had played before (star not
// 0). The honour points come first; then each star won or lost, a division crossing in its place; then what honour did.
std::vector<SettleStep> SettleSteps(const Season::SeasonBook& book, const Season::UserDivisionInfo& before,
                                    const Season::UserDivisionInfo& after, bool isWin);

// How far the chicken side's part of the score bar reaches, 0.3 to 0.7; one half while nobody has scored.
float ChickenShare(int lmScore, int ckScore);

// The three digits of a star counter, hundreds first, and which of them show: no leading zero, and a single 0 for none.
struct StarDigits {
    std::array<int, 3> digit{};
    std::array<bool, 3> shown{};
};
StarDigits DigitsOf(int starNum);

// The star row of a division: the row with `StarsIn` stars, and how many of them are lit at a star total.
int StarsIn(const Season::DivisionInfo& division);
int LitStars(const Season::DivisionInfo& division, int star);

}  // namespace SeasonUI
