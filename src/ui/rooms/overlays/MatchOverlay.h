#pragma once

#include "data/text/TextKey.h"
#include "ui/framework/Screens.h"

// A panel over a running match. It leaves the other screens and the currency bar alone, and ignores the back key.
class MatchOverlay : public UIPanel {
public:
    void Control_ExitShow() override {}

    COMPONENT(MatchOverlay, UIPanel)

protected:
    // The whole seconds left, and the numbered text that follows them.
    static std::string Countdown(float secondsLeft, NumberedText after);
};
