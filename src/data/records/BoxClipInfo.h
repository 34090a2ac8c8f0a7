#pragma once

#include <cstdint>

#include "engine/core/Bytes.h"
#include "engine/core/Describe.h"

// One reward, price or goods entry. Lists of them keep their order, and equal entries are never merged.
struct BoxClipInfo {
    // The values of `type`. They stay plain numbers because a peer may send kinds that we do not know.
    enum Kind : int16_t {
        Currency = 0,        // id: a CurrencyId.
        Character = 1,       // id: the CharType.
        Skin = 2,            // id: the SkinType; num: the skin's index, not a count.
        PowerClip = 3,       // id: the clip's item id.
        CharacterPiece = 4,  // id: the CharType + 100.
        SummonerSkill = 5,   // id: the skill tree.
        SkinPiece = 6,       // id: the skin's item id.
        LabOutput = 7,       // id: the CharType; + 200 in the backend's replies.
        Cost = 10001,        // Only in the result of a chest opening. id: a CurrencyId.
    };
    enum CurrencyId : int16_t { Coin = 0, Ruby = 1, AdCoin = 2, Cash = 3 };

    static constexpr size_t ByteSize = 8;
    static const BoxClipInfo coin_1000;

    static BoxClipInfo Read(ByteReader& reader);
    void Write(ByteWriter& writer) const;

    friend bool operator==(const BoxClipInfo&, const BoxClipInfo&) = default;

    int16_t type = 0;
    int16_t id = 0;
    int32_t num = 0;
    FIELDS(BoxClipInfo, type, id, num)
};

inline constexpr BoxClipInfo BoxClipInfo::coin_1000{Currency, Coin, 1000};
