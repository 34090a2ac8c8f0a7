#pragma once

#include "match/MatchEvents.h"
#include "ui/rooms/overlays/MatchOverlay.h"

class Text;

// The banner for the turning points of a match. It closes by itself.
class Panel_EscTime : public MatchOverlay {
public:
    using EscType = MatchEscType;
    using MyState = MatchOwnEnd;

    void ShowEsc(EscType type);
    void ShowMyEnd(MyState state);
    // A second announcement takes over the time that the first has left.
    void Announce(std::string text);

    Part<Text> txt_title;

    COMPONENT(Panel_EscTime, MatchOverlay, txt_title)

protected:
    void OpenSound() override {}
};
