#pragma once

// The ids under which the player's pieces are counted.
namespace ItemId {

inline constexpr int FirstCharPiece = 100;
inline constexpr int FirstTalentClip = 200;
inline constexpr int FirstSkinPiece = 1000;
inline constexpr int SkinsPerType = 5000;

constexpr int OfCharPiece(int charType) {
    return FirstCharPiece + charType;
}

constexpr int OfSkinPiece(int skinType, int skinIndex) {
    return FirstSkinPiece + SkinsPerType * skinType + skinIndex;
}

}  // namespace ItemId
