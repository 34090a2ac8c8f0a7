#pragma once

#include <deque>

#include "data/books/UserSumSkill.h"
#include "data/goods/GoodsInfo.h"
#include "playerdata/progress/ProgressHolder.h"

namespace PlayerData {

// The summoner skills that the player has learned and chosen. It also learns those among claimed level rewards.
// The record in an answer is always the holder's own, and changes only on "ok".
class PD_UserSumSkill : public ProgressHolder {
public:
    using Record = SummonerSkill::UserSumSkill;

    static Ref<PD_UserSumSkill> Instance();
    void Reset(Ref<DBClient> backend) override;

    // Answers at once when loaded and not forced.
    void LoadUserData(Callback<const Record&> done, bool forceLoad);
    void ChangCharEquipSkill(int charID, int treeID, Callback<const Record&, std::string> done);
    // Buys the tree's next level through the goods helper. The caller takes the price. Upgrades go one at a time, so
    // that each buys the level after the one before it.
    void UpgradeSumSkill(int treeID, Callback<const Record&, std::string> done);

    const Record& UserData() const { return userData; }

    COMPONENT(PD_UserSumSkill, ProgressHolder)

protected:
    void OnCreate() override;

private:
    void LoadFile();
    void LoadIfOffline();
    void SaveIfOffline() const;
    void TakeServerRecord(const std::string& text);
    void LearnLevelRewards(const GoodsBook::GoodsList& goods);
    void BuyNextUpgrade();

    struct Upgrade {
        int treeID;
        Callback<const Record&, std::string> done;
    };

    Record userData;
    bool isLoaded = false;
    std::deque<Upgrade> upgrades;  // The first is being bought.
};

}  // namespace PlayerData
