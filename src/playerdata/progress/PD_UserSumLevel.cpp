#include "playerdata/progress/PD_UserSumLevel.h"

#include <numeric>

#include "backend/DBClient.h"
#include "data/records/UserLevelExtension.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "services/Analytics_Zarn.h"

namespace PlayerData {

DEFINE_COMPONENT(PD_UserSumLevel)

namespace {

using Result::Ok;

constexpr const char* FileName = "SummonerLevel.txt";

const SummonerLevel& Book() {
    return SummonerLevel::Instance();
}

// Amounts and levels travel in 16 bits.
int16_t ToShort(int value) {
    return static_cast<int16_t>(Clamp(value, INT16_MIN, INT16_MAX));
}

}  // namespace

Ref<PD_UserSumLevel> PD_UserSumLevel::Instance() {
    return Scene::FindOrCreate<PD_UserSumLevel>("PD_UserSumLevel");
}

void PD_UserSumLevel::OnCreate() {
    ProgressHolder::OnCreate();
    CreateIfMissing(FileName, UserLevelExtension::Seriliza({}));
}

void PD_UserSumLevel::Reset(Ref<DBClient> backend) {
    ProgressHolder::Reset(backend);
    userData = {};
    isLoaded = false;
}

void PD_UserSumLevel::LoadFile() {
    const bool wasRead = ReadSaveFile(FileName, [this](std::string_view text) {
        UserLevelExtension::Deseriliza(userData, text);
        if (userData.level < 0 || !Contains(text, "\n")) throw FormatError{"not a whole level record"};
    });
    if (!wasRead) {
        userData = {};
        Save();
    }
    userData.level = std::min(userData.level, SummonerLevel::maxLevel() - 1);
    isLoaded = true;
}

void PD_UserSumLevel::Save() const {
    DataFolder::Write(FileName, UserLevelExtension::Seriliza(userData));
}

void PD_UserSumLevel::LoadUserData(Callback<const Record&, std::string> done, bool forceLoad) {
    if (isLoaded && !forceLoad) return done(userData, Ok);
    if (!useServerData) {
        LoadFile();
        return answers.Answer(done, std::cref(userData), Ok);
    }
    const auto onAnswer = [this, done](std::optional<Record> record) {
        if (record) {
            userData = std::move(*record);
            userData.level = Clamp(userData.level, 0, SummonerLevel::maxLevel() - 1);
            isLoaded = true;
        }
        answers.Answer(done, std::cref(userData), record ? Ok : SummonerLevel::RET_FAILD);
    };
    // A read lost with a link that lay dead goes again once signed in anew: a match's settlement tells its level-up
    // by this read, and the lobby would show the old level until its next load.
    AskAgainAfterRelinks<std::optional<Record>>([](DBClient& db, auto reply) { db.PlayerLV(reply); }, onAnswer);
}

void PD_UserSumLevel::MirrorExp(int16_t amount) {
    const int oldLevel = userData.level;
    GoodsBook::GoodsList goods;
    Book().AddExp(amount, userData, goods);
    std::vector<int32_t> reached(userData.level - oldLevel);
    std::iota(reached.begin(), reached.end(), oldLevel + 1);
    if (reached.empty()) return;
    (*OnLevelUpEvent)(reached);
    Analytics_Zarn::Instance().PD_UserSumLevel_OnLevelUpEvent(reached);
}

void PD_UserSumLevel::AddExp(int addExp, Callback<const Record&, std::string> done) {
    const int16_t amount = ToShort(addExp);
    if (useServerData) {
        return Ask<std::string>([amount](DBClient& db, auto reply) { db.AddPlayerExp({amount}, reply); },
                                [this, amount, done](std::string result) {
                                    if (result == Ok) MirrorExp(amount);
                                    answers.Answer(done, std::cref(userData), result);
                                });
    }
    if (!isLoaded) LoadFile();
    GoodsBook::GoodsList goods;
    const std::string result = Book().AddExp(amount, userData, goods);
    Save();
    answers.Answer(done, std::cref(userData), result);
}

void PD_UserSumLevel::GetReward(int lv, Callback<int, const Record&, std::string> done) {
    const int16_t level = ToShort(lv);
    const auto claim = [this, level] {
        GoodsBook::GoodsList goods;
        std::string result = Book().GotLvReward(level, userData, goods);
        if (result != Ok) return result;
        // The skills are saved first: a stop in between then leaves a reward to claim again, not a lost one.
        (*OnGotLvUpAwardEvent)(level, goods);
        Analytics_Zarn::Instance().PD_UserSumLevel_OnGotLvUpAwardEvent(level);
        return result;
    };
    if (useServerData) {
        const auto onAnswer = [this, lv, claim, done](std::string result) {
            if (result == Ok) claim();
            answers.Answer(done, lv, std::cref(userData), result);
        };
        // A claim lost with a dead link goes again once the player is signed in anew; the server grants a level once.
        // A resend that it finds claimed had its first send granted, the answer lost with the link.
        const auto onResentAnswer = [onAnswer](std::string result) {
            onAnswer(result == SummonerLevel::RET_REWARDED ? std::string{Ok} : result);
        };
        return ClaimAgainAfterRelinks<std::string>(
            [level](DBClient& db, auto reply) { db.GetPlayerLvUpAward({level}, reply); }, onAnswer, onResentAnswer);
    }
    if (!isLoaded) LoadFile();
    const std::string result = claim();
    if (result == Ok) Save();
    answers.Answer(done, lv, std::cref(userData), result);
}

const SummonerLevel::LevelInfo* PD_UserSumLevel::GetLevelInfo(int lv) const {
    if (HasIndex(Book().slInfoList, lv)) return &Book().slInfoList[lv];
    Log::Error("lv is Error");
    return nullptr;
}

}  // namespace PlayerData
