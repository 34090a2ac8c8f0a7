/*
 * Describes a table of boxes in two lists of the same record type. A BoxInfo combines a flag for
 * each sort of content with a block for it, and the blocks build on TypeBase. The FIELDS lists
 * name the members for the engine's description of records.
 */
#pragma once

#include <vector>

#include "engine/core/Describe.h"

// Box contents as a table. The boxes that the game hands out follow the box configuration instead.
class DataBox {
public:
    struct TypeBase {
        int ratio = 0;
        bool useMin = false;
        int numMin = 0;
        bool useMax = false;
        int numMax = 0;
        FIELDS(TypeBase, ratio, useMin, numMin, useMax, numMax)
    };

    struct CoinInfo {
        TypeBase baseI;
        int min = 0;
        int max = 0;
        FIELDS(CoinInfo, baseI, min, max)
    };

    struct CharInfo {
        TypeBase baseI;
        int lmRatio = 0;
        int ckRatio = 0;
        FIELDS(CharInfo, baseI, lmRatio, ckRatio)
    };
    using SkinInfo = CharInfo;

    struct BoxInfo {
        int id = 0;
        int num = 0;
        // Each flag has its block below: haveChar goes with charI, havePower with power. All start
        // as false.
        bool haveGold = false, haveRudy = false, haveAdCoin = false, haveChar = false;
        bool haveBody = false, havePart = false, havePower = false;
        CoinInfo gold, rudy, adCoin;
        CharInfo charI;
        SkinInfo body, part;
        TypeBase power;
        // Names each flag directly before its block, unlike the declarations above.
        FIELDS(BoxInfo, id, num, haveGold, gold, haveRudy, rudy, haveAdCoin, adCoin, haveChar, charI, haveBody, body,
               havePart, part, havePower, power)
    };

    static const DataBox& Instance();

    std::vector<BoxInfo> list_box, list_box_haiwai;
    FIELDS(DataBox, list_box, list_box_haiwai)
};
