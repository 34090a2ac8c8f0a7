/*
 * Looks up a player's character type by side and index.
 */
#include "match/MatchRoster.h"

#include "data/tables/DataChar.h"

CharType MatchRoster::PlayerInfo::Character() const {
    return DataChar::Instance().GetCharType(Side(), cType);
}
