#pragma once

#include <array>
#include <optional>

#include "engine/core/Random.h"
#include "playerdata/boxes/BoxUse.h"

namespace PlayerData {

// One roll of a random box: first each category's guaranteed entries, then weighted draws until the box is full.
class LootRoll {
public:
    // What the player owns. Given these, a roll leaves out what is of no use and adds what it gives.
    struct Holdings {
        std::vector<BoxUse::HaveCharInfo>& chars;
        std::vector<BoxUse::HaveItemInfo>& items;
        std::vector<BoxUse::HaveSkinInfo>& skins;
    };

    LootRoll(const BoxUse& config, const BoxUse::AllBoxInfo& box, std::optional<Holdings> holdings = {});

    // Once. Throws std::out_of_range for a range that runs backwards or a star without a weight.
    BoxUse::Rewards Roll();

private:
    // The currencies come first, under their ids.
    enum Category { Coin, Ruby, AdCoin, CharPieces, BodySkin, OtherSkin, PowerClip, CategoryCount };
    using Pool = std::vector<int>;  // Positions in a catalogue.

    bool CanGive(Category category) const;
    Category DrawCategory();
    void Add(Category category);
    int PickAtLeast(const Pool& pool, const std::vector<int>& weights);

    BoxClipInfo DrawCurrency(Category currency);
    BoxClipInfo DrawCharacter();
    BoxClipInfo DrawSkin(Category category);
    BoxClipInfo DrawPowerClip();
    int SkinWeight(const BoxUse::AllSkinInfo& skin) const;

    Pool PoolOf(Category category) const;
    bool IsOfUse(const BoxUse::AllCharInfo& character) const;
    bool IsOfUse(const BoxUse::AllPowerClipInfo& clip) const;
    bool IsOnOffer(const BoxUse::AllSkinInfo& skin) const;
    const BoxUse::HaveCharInfo* OwnedCharacter(int16_t charId) const;
    BoxUse::HaveItemInfo* OwnedItem(int16_t itemId) const;
    BoxClipInfo GivePieces(BoxClipInfo::Kind kind, int16_t itemId, int count);

    const BoxUse& config;
    const int size;
    std::array<BoxUse::BoxTypeInfo, CategoryCount> rules;
    std::optional<Holdings> holdings;
    const DateTime now = DateTime::Now();
    SeededRandom random{now.Second()};

    std::array<int, CategoryCount> counts{};
    std::vector<BoxUse::HaveSkinInfo> rolledSkins;
    BoxUse::Rewards rewards;
};

}  // namespace PlayerData
