#pragma once

#include <array>
#include <vector>

#include "data/records/BoxClipInfo.h"
#include "engine/core/DateTime.h"

class XmlNode;

namespace PlayerData {

// The rules of the boxes that the client rolls itself, and the rolls.
class BoxUse {
public:
    using BoxClipInfo = ::BoxClipInfo;
    using Rewards = std::vector<BoxClipInfo>;

    // One category of a random box's content.
    struct BoxTypeInfo {
        int16_t ratio = 0;    // Its weight in the draws; below 1 it is off.
        int16_t numMin = -1;  // Entries given before any draw.
        int16_t numMax = -1;  // Draws stop at this many; below 1 they do not.
        // A currency's range, without its upper end, or else the weights of the hunter's side and the chickens'.
        int16_t arg1 = 0;
        int16_t arg2 = 0;
    };

    struct AllBoxInfo {
        int16_t id = 0;
        int16_t num = 1;  // How many entries it gives.
        BoxTypeInfo gold, rudy, adCoin, charI, body, part, power;
    };

    struct AllBoxStableInfo {
        int16_t id = 0;
        int16_t num = 0;
        Rewards list_clip;
    };

    struct AllSkinInfo {
        int16_t group = 0, type = 0, index = 0, star = 0;
    };

    // In ticks of the local clock, with both ends.
    struct TimeWindow {
        bool Holds(DateTime moment) const { return frist <= moment.Ticks() && moment.Ticks() <= last; }
        int64_t frist = 0, last = 0;
    };

    struct LimitSkinInfo : TimeWindow {
        int16_t type = 0, index = 0;
    };

    struct LimitUpCharInfo : TimeWindow {
        int16_t charId = 0;
    };

    // The lists have one entry for each level step.
    struct AllPowerClipInfo {
        int16_t itemId = 0, group = 0;
        std::vector<int16_t> upNum, power;
        std::vector<int32_t> price;
    };

    struct AllCharInfo {
        int16_t itemId = 0, charId = 0, group = 0;
        std::vector<int16_t> upNum;
        std::vector<int32_t> price;
        std::vector<uint8_t> talent;  // Positions in list_skillTalent.
    };

    struct SkillTalentInfo {
        uint8_t talentId = 0;
        bool per = true;  // The powers are percentages.
        std::vector<float> power;
    };

    struct GoldInfo {
        int16_t min = 0, max = 0;
    };

    // The level, pieces and coins after an attempt to level up.
    struct PowerClipUpInfo {
        bool canUp = false;
        int16_t levelUp = 0, clipUp = 0;
        int32_t coinUp = 0;
    };

    struct HaveCharInfo {
        int16_t charId = 0, level = 0;
    };

    struct HaveItemInfo {
        int16_t itemId = 0, level = 0;
        int32_t num = 0;
    };

    struct HaveSkinInfo {
        friend bool operator==(const HaveSkinInfo&, const HaveSkinInfo&) = default;
        int16_t type = 0, id = 0;
    };

    // Each section replaces its list. Throws ContentError.
    void ReadBoxXml(const XmlNode& root);

    // A random box, else a fixed one, else nothing. The seconds of the clock seed the roll.
    Rewards Box_All_Haiwai(int id) const;
    // A random box without what the player has no use for. What it gives is added to the three lists.
    Rewards Box_All(int id, std::vector<HaveCharInfo>& chars, std::vector<HaveItemInfo>& items,
                    std::vector<HaveSkinInfo>& skins) const;
    // Id 0 rolls only the currencies of the first random box; any other is a fixed box.
    Rewards Box_Id0(int id) const;
    int Box_Gold(int index) const;
    // The coins of the day's first, second, ... daily box.
    int Box_TaskDay(int index) const;
    // Turns a skin into its piece; any other entry stays.
    static BoxClipInfo ClipToItem(const BoxClipInfo& entry);

    // The CharType of a side's nth character.
    static int16_t GetCharIndex(int16_t group, int16_t index);
    // Its default body and foot skin.
    static std::array<int16_t, 2> GetSkinByChar(int16_t group, int16_t charId);
    // Levels count from 1. A level or a talent outside its list throws std::out_of_range.
    int16_t GetPoweClipPowerByItem(int16_t itemId, int16_t level) const;
    PowerClipUpInfo GetPowerClipLevelUpByItem(int16_t itemId, int16_t levelNow, int16_t clipNum, int32_t coin) const;
    float GetTalentPower(uint8_t group, uint8_t cType, uint8_t talentId, uint8_t talentLevel) const;

    std::vector<AllBoxInfo> list_box;
    std::vector<AllBoxStableInfo> list_boxStable;
    std::vector<AllSkinInfo> list_skin;
    std::vector<int32_t> list_skinStar{100, 50, 20, 10, 1};  // The weight of a skin, by its star.
    std::vector<LimitSkinInfo> list_skinLimit;               // Given only inside their window.
    std::vector<LimitSkinInfo> list_skinLimitUp;             // Favoured inside their window.
    std::vector<AllPowerClipInfo> list_powerClip;
    std::vector<AllCharInfo> list_charClip;  // By CharType.
    std::vector<LimitUpCharInfo> list_charLimitUp;
    std::vector<SkillTalentInfo> list_skillTalent;
    std::vector<GoldInfo> list_gold{{10, 10}, {60, 60}, {200, 200}};
    std::vector<int16_t> list_day{50, 80, 150, 300, 500};

private:
    void ReadSkinSection(const XmlNode& section);
    Rewards FixedBox(int id) const;
};

}  // namespace PlayerData
