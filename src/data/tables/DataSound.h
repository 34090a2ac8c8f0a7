#pragma once

#include <vector>

#include "data/GameEnums.h"
#include "engine/audio/Sound.h"

// The music and the sounds that the sound manager plays.
class DataSound {
public:
    enum class BGM { selection, level, Count };
    NESTED_ENUM_NAMES(BGM, selection, level, Count)

    enum class Ui {
        button,
        panelOpen,
        startGame,
        winCk,
        winLm,
        lose,
        toLm,
        toCk,
        escWarning,
        rankStarGrow,
        rankStarReduce,
        rankDivGrow,
        rankDivReduce,
        Count
    };
    NESTED_ENUM_NAMES(Ui, button, panelOpen, startGame, winCk, winLm, lose, toLm, toCk, escWarning, rankStarGrow,
                      rankStarReduce, rankDivGrow, rankDivReduce, Count)

    enum class Level { ckCheak, ckCure, ckEgg, ckHook, hitCk, hitObs, openGear, shoot, Count };
    NESTED_ENUM_NAMES(Level, ckCheak, ckCure, ckEgg, ckHook, hitCk, hitObs, openGear, shoot, Count)

    struct SeasonClips {
        Sound starGrow, starReduce, divisonGrow, divisonReduce;
    };

    static DataSound& Instance();

    // A missing entry is logged and gives an empty sound.
    Sound GetBgmClip(BGM type) const;
    Sound GetUiClip(Ui type) const;
    Sound GetLevelClip(Level type) const;
    // The same for both sides.
    SeasonClips GetSeasonClip(CharGroupType group) const;

    std::vector<Sound> soundBgm, soundUi, soundLevel;
};
