#pragma once

// How a screen behaves on the stack. Each flag has a one-shot copy, which is what the next open or close really uses
// and which is then reset, so that a screen can make one of them behave differently.
struct UIOpenInitInfo {
    UIOpenInitInfo(bool showCoin = true, bool openToCloseLast = true, bool closeToOpenLast = true)
        : showCoin(showCoin), openToCloseLast(openToCloseLast), closeToOpenLast(closeToOpenLast) {}

    bool showCoin;         // The currency bar stays in view while the screen is on top.
    bool openToCloseLast;  // Opening it closes the screens below.
    bool closeToOpenLast;  // Closing it reopens the one below.
    bool showCoinOnce = showCoin;
    bool openToCloseLastOnce = openToCloseLast;
    bool closeToOpenLastOnce = closeToOpenLast;
};
