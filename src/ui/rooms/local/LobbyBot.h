#pragma once

#include "ui/rooms/match/UIMatch.h"

// A bot that behaves like a player in the lobby: it confirms, tries characters and power clips, and gets ready.
class LobbyBot {
public:
    // The seconds to its next change of mind. They run on from one match to the next.
    struct Timers {
        float character = 0;
        float powerClip = 0;
    };

    // The level that a draw from 0 up to ClipDrawRange stands for; high levels are rare.
    static constexpr int ClipDrawRange = 218;
    static int ClipLevelOf(int draw);

    LobbyBot(int netId, CharGroupType side, std::string name, bool confirmsAtOnce);

    const UIMatch::PlayerInfo& Info() const { return info; }
    bool HasConfirmed() const { return matchOk; }

    // Once a frame, with the seconds that the phase has lasted.
    void StepConfirm(UIMatch& screen, float phaseTime);
    void StepSelect(UIMatch& screen, float phaseTime, Timers& timers);
    // Ready at once with what it has chosen so far.
    void GetReady(UIMatch& screen);

private:
    void SetPowerClipUse();
    const UIMatch::Skins& GetRandomSkin(CharType type);
    UIMatch::PowerClipInfo GetRandomPowerClip() const;
    int DrawCharacter() const;

    UIMatch::PlayerInfo info;
    float matchTime = 0;  // When it confirms.
    float theTime = 0;    // When it is ready.
    bool matchOk = false;
    bool isOk = false;
    OrderedMap<CharType, UIMatch::Skins> skinUse;  // A character keeps the skins first drawn for it.
    std::vector<UIMatch::PowerClipInfo> powerClipUse;
};
