/*
 * Gathers what the screens show of one skill tree: looks come from DataSumSkill, levels and the
 * next skill from the player's record and its book, and texts from TextLocaliza. The next level's
 * change and price are filled in last, if there is one.
 */
#include "data/records/UserSkillExtension.h"

#include "data/tables/DataSumSkill.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"

namespace {

struct Price {
    int coin, ruby;
};
constexpr Price SecondLevelPrice{4000, 300};
constexpr Price OtherLevelPrice{9000, 800};

}  // namespace

SkillTreeDetailInfo UserSkillExtension::GetSkillTreeDetailInfo(const SummonerSkill::UserSumSkill& user, int treeID) {
    const auto* look = DataSumSkill::Instance().GetSkillTreeInfoByID(treeID);
    if (!look) throw std::out_of_range{Format("there is no skill tree {0}", treeID)};
    const auto text = TextLocaliza::GetLocalizaText;

    SkillTreeDetailInfo info;
    info.icon = look->icon;
    info.name = text(look->skillName());
    info.enableCondition = text(look->skillCondition());
    info.currentLv = user.GetSkillTreeLv(treeID);
    info.maxLv = user.skillBook().GetSkillTreeMaxLv(treeID);
    info.nextSkillID = user.GetNextSkillInTree(treeID);
    info.charType = user.skillBook().skillTreeStore.At(treeID).charType;
    info.isLernd = user.IsLerndSkillTree(treeID);
    // An unlearned tree shows the table's description, a learned one that of its current skill:
    // skill 7 gives "string_skill_des_07".
    info.des = text(info.currentLv == 0 ? look->skillDes()
                                        : Format("string_skill_des_{0:00}", user.GetCurrentSkillInTree(treeID)));
    // At the top level the change text stays empty and both prices stay 0.
    if (info.nextSkillID == SummonerSkill::NoSkill) return info;

    info.modify = text(Format("string_skill_modify_{0:00}", info.nextSkillID));
    // From level 1 the next level costs 4000 coins or 300 rubies, from level 2 9000 or 800.
    const Price price = info.currentLv == 1 ? SecondLevelPrice : OtherLevelPrice;
    info.castCoin = price.coin;
    info.castRuby = price.ruby;
    return info;
}
