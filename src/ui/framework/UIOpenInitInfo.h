#pragma once

#include <optional>

// The one-shot copies of a screen's stack flags (UIScreen::showCoin and the others). A set copy is what the next open
// or close really uses, after which the flag rules again, so that a screen can make one of them behave differently.
struct UIOpenInitInfo {
    std::optional<bool> showCoinOnce, openToCloseLastOnce, closeToOpenLastOnce;
};
