#pragma once

#include "engine/core/Describe.h"

// The lobby's feature guides. The number is the guide's bit in the stored mask; the first two are retired.
enum class GuideMode {
    OpenChest,
    CharacterLevelInfo,
    LmMatch,
    OpenBox0,
    PowerClipUp,
    UsePowerClip,
    OpenBox1,
    CharLevelUp,
    PlayerRoad,
    UsePlayerSkill,
    FriendAdd,
    SeasonEntry,
    Undefine,
};
ENUM_NAMES(GuideMode, OpenChest, CharacterLevelInfo, LmMatch, OpenBox0, PowerClipUp, UsePowerClip, OpenBox1,
           CharLevelUp, PlayerRoad, UsePlayerSkill, FriendAdd, SeasonEntry, Undefine)
