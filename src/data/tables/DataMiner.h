#pragma once

#include <vector>

#include "data/GameEnums.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"

// How each character looks at work in the lab.
class DataMiner {
public:
    struct MinerSprRes {
        CharType charType = CharType::person;
        Sprite charIcon, outputIcon;
        Prefab outputPrefabs, charPrefabs;
        AnimationClip defClip, truboClip;  // Normal and turbo work.
        FIELDS(MinerSprRes, charType, charIcon, outputIcon, outputPrefabs, charPrefabs, defClip, truboClip)
    };

    static const DataMiner& Instance();

    // A type without an entry gets the first.
    const MinerSprRes& GetMinerSprites(CharType ct) const;

    std::vector<MinerSprRes> minerSprArray;
    FIELDS(DataMiner, minerSprArray)
};
