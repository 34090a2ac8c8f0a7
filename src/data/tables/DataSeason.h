/*
 * Describes the season pictures as one record: single sprites that belong to no particular season,
 * and two lists whose entries are found by id.
 */
#pragma once

#include <vector>

#include "engine/core/Describe.h"
#include "engine/render/Sprite.h"

// The pictures of the season screens; lm and ck mark the two sides' variants.
class DataSeason {
public:
    struct DivisionSpr {
        int id = 0;
        Sprite lmSpr, ckSpr, numSpr;
        FIELDS(DivisionSpr, id, lmSpr, ckSpr, numSpr)
    };

    struct SeasonSpr {
        int seasonID = 0;
        // Belongs to this season alone; the table has an entrySpr of its own that is tied to no
        // season.
        Sprite entrySpr;
        std::vector<Sprite> selectSprs, titleSpr, groupSprs;
        FIELDS(SeasonSpr, seasonID, entrySpr, selectSprs, titleSpr, groupSprs)
    };

    static const DataSeason& Instance();

    // An unknown id gives the first entry.
    const DivisionSpr& GetDivisionSpr(int divisionID) const;
    const SeasonSpr& GetSeasonSpr(int seasonID) const;

    Sprite starHollow, starSolid;
    Sprite lmBackGroundSpr, ckBackGroundSpr;
    std::vector<Sprite> tallyUpBGSprs;
    Sprite lmDivisionBackSpr, ckDivisionBackSpr;
    Sprite lmModelSprInSelect, ckModelSprInSelect;
    Sprite entrySpr, noneDivisionSpr;
    Sprite lmModelSpr, ckModelSpr;
    Sprite lmHornorSpr, ckHornorSpr, lmHonorSprRed, ckHonorSprRed;
    Sprite unselectGroupSpr;
    std::vector<Sprite> numberSpr;
    // The first entry also answers for ids without a record, so putting another one in front
    // changes what those ids show. The same goes for seasonSprs.
    std::vector<DivisionSpr> divisionInfos;
    std::vector<SeasonSpr> seasonSprs;
    // Repeats the data members above by name; a new member has to be added here too to be part of
    // the described record.
    FIELDS(DataSeason, starHollow, starSolid, lmBackGroundSpr, ckBackGroundSpr, tallyUpBGSprs, lmDivisionBackSpr,
           ckDivisionBackSpr, lmModelSprInSelect, ckModelSprInSelect, entrySpr, noneDivisionSpr, lmModelSpr, ckModelSpr,
           lmHornorSpr, ckHornorSpr, lmHonorSprRed, ckHonorSprRed, unselectGroupSpr, numberSpr, divisionInfos,
           seasonSprs)
};
