#pragma once

#include "engine/scene/Component.h"
#include "match/MatchRoster.h"

// The name plate below one stand of the line-up.
class LineUpRow : public Component {
public:
    void ShowPlayer(const MatchRoster::PlayerInfo& player, bool isMe);
    void ShowCharacter(const MatchRoster::PlayerInfo& player);
    void ShowPowerClip(int clipId, int level);
    void ShowReady(bool isReady);

    COMPONENT(LineUpRow, Component)
};
