/*
 * Holds the learned and chosen skills, read either from a save file or from the backend's list.
 * Offline, each operation loads the file first if needed, changes the record and writes it back;
 * online, the backend or the goods helper answers first and the local copy follows. Upgrades wait
 * in a queue whose front is the one being bought, and its answer starts the next. Skills granted
 * as level rewards arrive through an event of PD_UserSumLevel and bypass that queue.
 */
#include "playerdata/progress/PD_UserSumSkill.h"

#include "backend/DBClient.h"
#include "data/goods/GoodsHelper.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "playerdata/progress/PD_UserSumLevel.h"

namespace PlayerData {

DEFINE_COMPONENT(PD_UserSumSkill)

namespace {

using Result::Ok;

constexpr const char* FileName = "UserSumSkill.txt";
constexpr int FirstSkillBudget = 40001;
constexpr int BudgetsPerTree = 100;

}  // namespace

Ref<PD_UserSumSkill> PD_UserSumSkill::Instance() {
    return Scene::FindOrCreate<PD_UserSumSkill>("PD_UserSumSkill");
}

void PD_UserSumSkill::OnCreate() {
    // The base call comes first because it sets `useServerData`, on which the later loads and
    // saves depend.
    ProgressHolder::OnCreate();
    PD_UserSumLevel::OnGotLvUpAwardEvent->Add(
        this, [this](int, const GoodsBook::GoodsList& goods) { LearnLevelRewards(goods); });
    CreateIfMissing(FileName, Record{}.Seriliza());
}

void PD_UserSumSkill::Reset(Ref<DBClient> backend) {
    ProgressHolder::Reset(backend);
    userData = {};
    isLoaded = false;
    // The goods helper drops the answers to what was asked before its own reset, which follows.
    upgrades.clear();
}

void PD_UserSumSkill::LoadFile() {
    const bool wasRead = ReadSaveFile(FileName, [this](std::string_view text) {
        // A text with fewer than two line ends is refused, so that a truncated file does not pass
        // for a record with fewer skills.
        if (std::ranges::count(text, '\n') < 2) throw FormatError{"the skill record is cut short"};
        userData.Deseriliza(text);
    });
    if (!wasRead) {
        // Starts from an empty record, discarding what a failed read may have left in it, and
        // writes that back.
        userData = {};
        SaveIfOffline();
    }
    isLoaded = true;
}

void PD_UserSumSkill::LoadIfOffline() {
    if (!useServerData && !isLoaded) LoadFile();
}

void PD_UserSumSkill::SaveIfOffline() const {
    if (!useServerData) DataFolder::Write(FileName, userData.Seriliza());
}

void PD_UserSumSkill::TakeServerRecord(const std::string& text) {
    Log::Info("Loaded UserData @PD_UserSumSkill\r\n{}", text);
    try {
        // `isLoaded` is set only after parsing succeeds, so a malformed first list leaves the next
        // unforced load asking the backend again.
        userData.Deseriliza(text);
        isLoaded = true;
    } catch (const FormatError& error) {
        Log::Warning("The backend's skill list is malformed: {}", error.what());
    }
}

void PD_UserSumSkill::LoadUserData(Callback<const Record&> done, bool forceLoad) {
    if (isLoaded && !forceLoad) return done(userData);
    if (!useServerData) {
        LoadFile();
        return answers.Answer(done, std::cref(userData));
    }
    Ask<std::optional<std::string>>([](DBClient& db, auto reply) { db.GetMySkillList(reply); },
                                    [this, done](std::optional<std::string> text) {
                                        // Without a text the held record stays as it is. The
                                        // caller is answered all the same and gets that record,
                                        // with no sign of the failure.
                                        if (text && !text->empty()) TakeServerRecord(*text);
                                        answers.Answer(done, std::cref(userData));
                                    });
}

void PD_UserSumSkill::ChangCharEquipSkill(int charID, int treeID, Callback<const Record&, std::string> done) {
    if (!useServerData) {
        LoadIfOffline();
        // The record's rule knows only real trees, but the screens also take a skill off.
        const bool takesOff = treeID == SummonerSkill::NoTree && HasIndex(userData.selectSkillTree, charID);
        if (takesOff) userData.selectSkillTree[charID] = SummonerSkill::NoTree;
        const std::string result = takesOff ? Ok : userData.UpdateSelectSkillTree(charID, treeID);
        SaveIfOffline();
        return answers.Answer(done, std::cref(userData), result);
    }
    const auto onAnswer = [this, charID, treeID, done](std::string result) {
        Log::Info("SelectSkill:{}", result);
        if (result.empty()) result = Ok;
        // The local copy changes only after the backend has agreed. An empty answer counts as
        // agreement, and a charID outside the array is not written.
        if (result == Ok && HasIndex(userData.selectSkillTree, charID)) userData.selectSkillTree[charID] = treeID;
        answers.Answer(done, std::cref(userData), result);
    };
    Ask<std::string>([charID, treeID](DBClient& db, auto reply) { db.SelectSkill(charID, treeID, reply); }, onAnswer);
}

void PD_UserSumSkill::UpgradeSumSkill(int treeID, Callback<const Record&, std::string> done) {
    // Refused before queueing, since the budget id and the next skill are both worked out from the
    // tree.
    if (!Record::skillBook().skillTreeStore.Contains(treeID)) {
        return answers.Answer(done, std::cref(userData), Record::RET_EXCEPID);
    }
    upgrades.push_back({treeID, std::move(done)});
    // A size of 1 means that nothing was being bought. Otherwise the running purchase starts this
    // one when it ends.
    if (upgrades.size() == 1) BuyNextUpgrade();
}

// The level to buy is read only once the upgrade before has been learned.
void PD_UserSumSkill::BuyNextUpgrade() {
    LoadIfOffline();
    const int treeID = upgrades.front().treeID;
    // Budgets are numbered by tree and current level: tree 2 at level 3 gives 40001 + 200 + 3 =
    // 40204.
    const int budgetID = FirstSkillBudget + BudgetsPerTree * treeID + userData.GetSkillTreeLv(treeID);
    const int skillID = userData.GetNextSkillInTree(treeID);
    const auto onAnswer = [this, budgetID, skillID](GoodsBook::BudgetPtr, std::string result) {
        if (result == Ok) {
            // "lernd" when a level reward taught the skill meanwhile; the caller must not pay for it again.
            result = userData.LernSkill(skillID);
            SaveIfOffline();
        }
        Log::Info("UpgradeSumSkill {}:{}", budgetID, result);
        if (upgrades.empty()) return;  // Asked before a reset.
        // The callback is moved out before its entry is popped, and the pop must precede the next
        // purchase, which reads the front of the queue.
        const Callback<const Record&, std::string> done = std::move(upgrades.front().done);
        upgrades.pop_front();
        answers.Answer(done, std::cref(userData), result);
        if (!upgrades.empty()) BuyNextUpgrade();
    };
    GoodsHelper::Instance()->BuyBudget(budgetID, {this, onAnswer});
}

void PD_UserSumSkill::LearnLevelRewards(const GoodsBook::GoodsList& goods) {
    for (const GoodsBook::GoodsPtr& good : goods) {
        if (good->label != GoodsBook::GoodsInfo::Goods_SumSkill) continue;
        // The load must come before the change: otherwise the save would replace the stored skills
        // with a record holding little more than the new one. Online both calls do nothing and
        // only the local copy learns.
        LoadIfOffline();
        userData.LernSkill(good->value);
        SaveIfOffline();
    }
}

}  // namespace PlayerData
