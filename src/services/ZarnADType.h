#pragma once

#include "engine/core/Describe.h"

// What a rewarded video is watched for. The names are the labels of the ad events.
enum class ZarnADType {
    购买宝箱,  // A supply box.
    GoldBox,
    结算金币翻倍,  // Doubled match coins.
    角色试玩,      // A character trial.
    dailyBox,
    修改名字,  // A change of name.
    gameEndCoin,
    threeBox,
    shareBox,
    placetrubo,
    placebonus,
};
ENUM_NAMES(ZarnADType, 购买宝箱, GoldBox, 结算金币翻倍, 角色试玩, dailyBox, 修改名字, gameEndCoin, threeBox, shareBox,
           placetrubo, placebonus)
