/*
 * Fills one random box and returns its rewards. Guaranteed entries come first, then weighted draws
 * pick a category until the box is full. Characters, skins and clips come from a pool that is
 * rebuilt from the configured catalogues for each draw. Given holdings, a draw writes what it
 * gives into the caller's own vectors, so the next pool already reflects it; without them, just
 * the drawn skins are remembered. The counts are not reset and the rewards are moved out, so an
 * object serves a single roll.
 */
#include "playerdata/boxes/LootRoll.h"

#include <numeric>

#include "engine/core/Containers.h"

namespace PlayerData {

namespace {

constexpr int HunterSide = 0, ChickenSide = 1;
constexpr int HunterPieces = 50, ChickenPieces = 20;
constexpr int FavouredCharacterFactor = 5;
// Characters 0 to 3 are entered into the holdings at level 0 if missing, so drawing one gives
// pieces and not an unlock.
constexpr int16_t StartingCharacters = 4;

// What a box falls back on when nothing else can be drawn.
constexpr BoxUse::BoxTypeInfo FallbackCoins{.ratio = 80, .arg1 = 50, .arg2 = 100};
constexpr BoxUse::BoxTypeInfo FallbackRubies{.ratio = 20, .arg1 = 10, .arg2 = 20};

// `from` is clamped to the list, so a level past the last step sums to 0.
int Sum(const auto& numbers, int from = 0) {
    return std::accumulate(numbers.begin() + std::clamp(from, 0, Count(numbers)), numbers.end(), 0);
}

bool Names(const BoxUse::LimitSkinInfo& window, const BoxUse::AllSkinInfo& skin) {
    return window.type == skin.type && window.index == skin.index;
}

template <class Record, class Predicate>
std::vector<int> PositionsWhere(const std::vector<Record>& catalogue, Predicate test) {
    std::vector<int> positions;
    for (int position = 0; position < Count(catalogue); ++position) {
        if (test(catalogue[position])) positions.push_back(position);
    }
    return positions;
}

}  // namespace

// The rules must stand in the order of Category, which indexes them. They are copies, as
// DrawCategory may overwrite a range; `config` is a reference and must outlive the roll.
LootRoll::LootRoll(const BoxUse& config, const BoxUse::AllBoxInfo& box, std::optional<Holdings> holdings)
    : config(config),
      size(box.num),
      rules{box.gold, box.rudy, box.adCoin, box.charI, box.body, box.part, box.power},
      holdings(holdings) {
    for (int16_t charId = 0; holdings && charId < StartingCharacters; ++charId) {
        if (!OwnedCharacter(charId)) holdings->chars.push_back({charId, 0});
    }
}

BoxUse::Rewards LootRoll::Roll() {
    for (int number = 0; number < CategoryCount; ++number) {
        const auto category = static_cast<Category>(number);
        // CanGive is asked anew at each attempt, as the last entry may have emptied the pool.
        // numMax does not limit this pass, but its entries count towards the cap later. With a
        // size of 2 and 3 guaranteed coins, the box ends with 3 entries and no draws follow.
        for (int attempt = 0; attempt < rules[category].numMin; ++attempt) {
            // Guaranteed coins are given even when the box is full.
            if (CanGive(category) && (category == Coin || Count(rewards) < size)) Add(category);
        }
    }
    while (Count(rewards) < size) Add(DrawCategory());
    return std::move(rewards);
}

// A ratio below 1 switches a category off, guaranteed entries included. Currencies need no pool,
// which relies on their coming first in Category.
bool LootRoll::CanGive(Category category) const {
    return rules[category].ratio >= 1 && (category <= AdCoin || !PoolOf(category).empty());
}

LootRoll::Category LootRoll::DrawCategory() {
    std::array<int, CategoryCount> weights{};
    for (int category = 0; category < CategoryCount; ++category) {
        const BoxUse::BoxTypeInfo& rule = rules[category];
        // A numMax below 1 means no cap.
        const bool isCapped = rule.numMax >= 1 && counts[category] >= rule.numMax;
        if (!isCapped && CanGive(static_cast<Category>(category))) weights[category] = rule.ratio;
    }
    // Every category is off, capped or used up, so coins and rubies step in despite their caps.
    // DrawCurrency reads its range from the rules, hence the write there; the ratio stays below 1,
    // so CanGive still refuses the currency.
    if (Sum(weights) == 0) {
        for (const auto& [currency, fallback] : {std::pair{Coin, FallbackCoins}, std::pair{Ruby, FallbackRubies}}) {
            BoxUse::BoxTypeInfo& rule = rules[currency];
            weights[currency] = rule.ratio >= 1 ? rule.ratio : fallback.ratio;
            if (rule.ratio < 1) std::tie(rule.arg1, rule.arg2) = std::pair{fallback.arg1, fallback.arg2};
        }
    }

    // The draw must stay below the sum, or the walk would leave the array. With 80 for coins and
    // 20 for rubies, 85 passes the coins, leaves 5 and stops at the rubies.
    int draw = random.Next(0, Sum(weights));
    int category = 0;
    while (draw >= weights[category]) draw -= weights[category++];
    return static_cast<Category>(category);
}

void LootRoll::Add(Category category) {
    switch (category) {
        case CharPieces: rewards.push_back(DrawCharacter()); break;
        case BodySkin:
        case OtherSkin: rewards.push_back(DrawSkin(category)); break;
        case PowerClip: rewards.push_back(DrawPowerClip()); break;
        default: rewards.push_back(DrawCurrency(category)); break;
    }
    ++counts[category];
}

// The first entry whose running weight is at least the draw, which slightly favours the first of the pool.
int LootRoll::PickAtLeast(const Pool& pool, const std::vector<int>& weights) {
    // With weights 10 and 10 the draw runs from 0 to 19: 0 to 10 take the first entry, 11 to 19
    // the second.
    const int draw = random.Next(0, Sum(weights));
    int running = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        running += weights[i];
        if (running >= draw) return pool[i];
    }
    return pool.back();
}

BoxClipInfo LootRoll::DrawCurrency(Category currency) {
    const BoxUse::BoxTypeInfo& rule = rules[currency];
    if (rule.arg1 > rule.arg2) throw std::out_of_range{"a box's currency range runs backwards"};
    return {BoxClipInfo::Currency, static_cast<int16_t>(currency), random.Next(rule.arg1, rule.arg2)};
}

BoxClipInfo LootRoll::DrawCharacter() {
    const Pool pool = PoolOf(CharPieces);
    std::vector<int> weights;
    for (const int position : pool) {
        const bool isHunter = config.list_charClip[position].group == HunterSide;
        const bool isFavoured = std::ranges::any_of(config.list_charLimitUp, [&](const auto& window) {
            return window.charId == position && window.Holds(now);
        });
        // For characters arg1 and arg2 are the weights of the sides, not amounts: at 60 and 40, a
        // plain hunter weighs 60 and a favoured one 300.
        weights.push_back((isHunter ? rules[CharPieces].arg1 : rules[CharPieces].arg2) *
                          (isFavoured ? FavouredCharacterFactor : 1));
    }
    const BoxUse::AllCharInfo& character = config.list_charClip[PickAtLeast(pool, weights)];

    // The unlock is noted at once, so drawing the same character again in this box gives pieces.
    // Without holdings, ownership is unknown and pieces are given.
    if (holdings && !OwnedCharacter(character.charId)) {
        holdings->chars.push_back({character.charId, 0});
        return {BoxClipInfo::Character, character.charId, 0};
    }
    return GivePieces(BoxClipInfo::CharacterPiece, character.itemId,
                      character.group == HunterSide ? HunterPieces : ChickenPieces);
}

BoxClipInfo LootRoll::DrawSkin(Category category) {
    const BoxUse::BoxTypeInfo& rule = rules[category];
    // At 70 and 30, draws 0 to 69 choose the hunters and 70 to 99 the chickens.
    const int side = random.Next(0, rule.arg1 + rule.arg2) >= rule.arg1 ? ChickenSide : HunterSide;
    Pool pool = PoolOf(category);
    const auto isOfOtherSide = [&](int position) { return config.list_skin[position].group != side; };
    // The side is a preference: if the pool has none of its skins, the pool stays whole, so that
    // PickAtLeast has something to pick.
    if (!std::ranges::all_of(pool, isOfOtherSide)) std::erase_if(pool, isOfOtherSide);

    std::vector<int> weights;
    for (const int position : pool) weights.push_back(SkinWeight(config.list_skin[position]));
    const BoxUse::AllSkinInfo& skin = config.list_skin[PickAtLeast(pool, weights)];
    (holdings ? holdings->skins : rolledSkins).push_back({skin.type, skin.index});
    return {BoxClipInfo::Skin, skin.type, skin.index};
}

// A favoured skin takes the weight of star 0 whatever its own star, but only in rolls with
// holdings.
int LootRoll::SkinWeight(const BoxUse::AllSkinInfo& skin) const {
    const auto favours = [&](const auto& window) { return Names(window, skin) && window.Holds(now); };
    const bool isFavoured = holdings && std::ranges::any_of(config.list_skinLimitUp, favours);
    return config.list_skinStar.at(isFavoured ? 0 : skin.star);
}

BoxClipInfo LootRoll::DrawPowerClip() {
    const Pool pool = PoolOf(PowerClip);
    return GivePieces(BoxClipInfo::PowerClip, config.list_powerClip[pool[random.Next(0, Count(pool))]].itemId, 1);
}

BoxClipInfo LootRoll::GivePieces(BoxClipInfo::Kind kind, int16_t itemId, int count) {
    if (holdings) {
        BoxUse::HaveItemInfo* item = OwnedItem(itemId);
        if (!item) item = &holdings->items.emplace_back(BoxUse::HaveItemInfo{itemId, 0, 0});
        item->num += count;
    }
    return {kind, itemId, count};
}

// Skins are filtered even without holdings, which keeps a box from repeating one. A currency would
// fall through to the skins, so CanGive settles currencies before asking for a pool.
LootRoll::Pool LootRoll::PoolOf(Category category) const {
    const auto isOfUse = [this](const auto& entry) { return !holdings || IsOfUse(entry); };
    if (category == CharPieces) return PositionsWhere(config.list_charClip, isOfUse);
    if (category == PowerClip) return PositionsWhere(config.list_powerClip, isOfUse);
    return PositionsWhere(config.list_skin, [&](const BoxUse::AllSkinInfo& skin) {
        return (skin.type == 0) == (category == BodySkin) && IsOnOffer(skin);
    });
}

// A character's first step is its unlock, so level L has taken the steps 0 to L.
bool LootRoll::IsOfUse(const BoxUse::AllCharInfo& character) const {
    const BoxUse::HaveCharInfo* owned = OwnedCharacter(character.charId);
    const BoxUse::HaveItemInfo* pieces = OwnedItem(character.itemId);
    // With steps of 10, 20, 30 and 40 at level 1, steps 0 and 1 are taken and 70 pieces are still
    // needed: a player holding 69 can use more, one holding 70 cannot.
    return !owned || (pieces ? pieces->num : 0) < Sum(character.upNum, owned->level + 1);
}

// Clips have no unlock step, so level L has taken L steps: with 10, 20 and 30 at level 1, 50
// pieces are enough.
bool LootRoll::IsOfUse(const BoxUse::AllPowerClipInfo& clip) const {
    const BoxUse::HaveItemInfo* owned = OwnedItem(clip.itemId);
    return !owned || owned->num < Sum(clip.upNum, owned->level);
}

// A skin without a window is on offer at any time; one with several needs all of them open.
bool LootRoll::IsOnOffer(const BoxUse::AllSkinInfo& skin) const {
    const auto isClosed = [&](const auto& window) { return Names(window, skin) && !window.Holds(now); };
    return IndexOf(holdings ? holdings->skins : rolledSkins, BoxUse::HaveSkinInfo{skin.type, skin.index}) < 0 &&
           std::ranges::none_of(config.list_skinLimit, isClosed);
}

// Needs holdings, so callers test for them first. The pointer goes stale when the vector grows.
const BoxUse::HaveCharInfo* LootRoll::OwnedCharacter(int16_t charId) const {
    const auto found = std::ranges::find(holdings->chars, charId, &BoxUse::HaveCharInfo::charId);
    return found == holdings->chars.end() ? nullptr : &*found;
}

BoxUse::HaveItemInfo* LootRoll::OwnedItem(int16_t itemId) const {
    const auto found = std::ranges::find(holdings->items, itemId, &BoxUse::HaveItemInfo::itemId);
    return found == holdings->items.end() ? nullptr : &*found;
}

}  // namespace PlayerData
