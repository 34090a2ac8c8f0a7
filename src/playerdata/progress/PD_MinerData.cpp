/*
 * Runs the lab in which a chosen character produces talent clips over time, kept in a local file
 * or by the backend. OnStep drives it once the record is loaded: it raises events when the turbo
 * starts or ends and when a period yields something. Loading, turbo and change of worker each have
 * two paths. The local one changes the record and saves it; the backend one sends a request and
 * copies the record from an accepted answer.
 */
#include "playerdata/progress/PD_MinerData.h"

#include "backend/DBClient.h"
#include "backend/records/Converters.h"
#include "data/books/BookFormat.h"
#include "data/records/ItemId.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"

namespace PlayerData {

DEFINE_COMPONENT(PD_MinerData)

namespace {

using ServerRecord = std::optional<UserMinerDataInfo>;

constexpr const char* FileName = "UserMinerData.txt";
constexpr const char* LabRules = "100,1,1,1,1,2";
constexpr int32_t Accepted = 1;

// The times keep their default values, and the stock starts at 1.
Miner::UserMinerData NewLab() {
    return {.charType = static_cast<uint8_t>(CharType::person), .mCollectCnt = 1};
}

// One line: the worker, the start of the period, the end of the turbo, the stock.
std::string LabText(const Miner::UserMinerData& lab) {
    return Format("{0},{1},{2},{3}\n", lab.charType, lab.collectDT.ToString(), lab.truboDT.ToString(), lab.mCollectCnt);
}

Miner::UserMinerData ParseLab(std::string_view text) {
    const auto pieces = BookFormat::Pieces(text, ',', 4);
    const Miner::UserMinerData lab{Parse<uint8_t>(pieces[0]), DateTime::Parse(pieces[1]), DateTime::Parse(pieces[2]),
                                   Parse<int32_t>(pieces[3])};
    // The line break is written last, so its absence shows a cut file. Without this test, a stock
    // of 120 cut after two digits would pass as 12.
    if (!text.ends_with('\n') || lab.mCollectCnt < 0) throw FormatError{"not a whole lab record"};
    return lab;
}

void CreditTalentClips(int charType, int count) {
    // Filters out what a settlement may bring without a reward: an index that is no character, or
    // a count of 0.
    if (!HasIndex(AllCharTypes, charType) || count <= 0) return;
    Manager::Instance()->CharLevel()->AddTalentClip(AllCharTypes[charType], count);
}

}  // namespace

Ref<PD_MinerData> PD_MinerData::Instance() {
    return Scene::FindOrCreate<PD_MinerData>("PD_MinerData");
}

void PD_MinerData::Reset(Ref<DBClient> backend) {
    ProgressHolder::Reset(backend);
    Record::Init(LabRules);
    userData = NewLab();
    // Stops OnStep until a load, so the placeholder record above is neither advanced nor saved.
    isLoaded = false;
    OnTruboEvent.Clear();
    OnCharChangeEvent.Clear();
}

void PD_MinerData::OnStep() {
    ProgressHolder::OnStep();
    if (!isLoaded) return;
    const bool isTruboing = MinerDataExterion::IsTruboing(userData);
    // Stores the new state while comparing it with the old, so the event comes once per change and
    // not on each step.
    if (std::exchange(oldTruboState, isTruboing) != isTruboing) OnTruboEvent(userData);
    // Check may change the record, so the time is tested first and it runs only after the period
    // has ended.
    if (DateTime::Now() > userData.nextCollectDT() && userData.Check() > 0) {
        // Kept at once: should the clock be put back before the next start, the period starts again then and the
        // stored times would no longer tell what was produced.
        if (!useServerData) Save();
        OnCollectEvent(userData);
    }
    // A clock put back while the lab was open: the period starts again now, which the stored times do not tell.
    if (userData.charType != Miner::NoWorker && DateTime::Now() < userData.collectDT) {
        // With a start at 14:00 and the clock now at 13:00, the period is started anew. The result
        // does not matter here, as the new start must be saved even if nothing was produced.
        userData.Check();
        if (!useServerData) Save();
    }
}

void PD_MinerData::LoadFile() {
    if (!ReadSaveFile(FileName, [this](std::string_view text) { userData = ParseLab(text); })) {
        userData = NewLab();
        Save();
    }
    // Takes in what was produced while the game was closed, and saves it so that the file agrees
    // with memory.
    if (userData.Check() > 0) Save();
    isLoaded = true;
}

void PD_MinerData::Save() const {
    DataFolder::Write(FileName, LabText(userData));
}

bool PD_MinerData::TakeServerRecord(int32_t status, const ServerRecord& record) {
    // A refusal leaves the record and isLoaded untouched, so after a failed first load the next
    // LoadUserData asks again.
    if (status != Accepted || !record) return false;
    MinerDataExterion::CopyDataFromUDMI(userData, *record);
    isLoaded = true;
    return true;
}

void PD_MinerData::CheckPlacement(bool startTrubo, std::function<void()> completion) {
    Ask<int32_t, ServerRecord>([startTrubo](DBClient& db, auto reply) { db.CheckPlacement(startTrubo, reply); },
                               [this, completion](int32_t status, ServerRecord record) {
                                   // The result is not looked at: the completion runs after a
                                   // refusal too and then shows the record as it was.
                                   TakeServerRecord(status, record);
                                   answers.Push(completion);
                               });
}

void PD_MinerData::LoadUserData(Callback<const Record&> done, bool forceLoad) {
    // A record already in memory is handed over at once, without the two events that follow a real
    // load.
    if (isLoaded && !forceLoad) return done(userData);
    const auto completion = [this, done] {
        done(userData);
        OnTruboEvent(userData);
        OnCharChangeEvent(userData);
    };
    if (useServerData) return CheckPlacement(/*startTrubo=*/false, completion);
    LoadFile();
    answers.Push(completion);
}

void PD_MinerData::ADTrubo(Callback<const Record&> done) {
    const auto completion = [this, done] {
        done(userData);
        OnTruboEvent(userData);
    };
    if (useServerData) return CheckPlacement(/*startTrubo=*/true, completion);
    // Without this, the turbo would be applied to the placeholder record, and Save would overwrite
    // the stored lab.
    if (!isLoaded) LoadFile();
    userData.AdTrubo();
    Save();
    answers.Push(completion);
}

void PD_MinerData::SelectCharType(CharType charType, bool watchAD, Callback<const Record&, BoxClipInfo> done) {
    // Two bytes, the character and the advert flag: character 2 with the advert watched gives {2,
    // 1}.
    const std::array<uint8_t, 2> param{static_cast<uint8_t>(charType), watchAD};
    if (!useServerData) {
        if (!isLoaded) LoadFile();
        Miner::MinerOutput output;
        userData.ChangeTypeChar(param, output);
        Save();
        answers.Answer(done, std::cref(userData), output.ToBCI(/*onServer=*/false));
        // The former worker's output is credited here, since the record itself only reports it
        // through the output argument.
        CreditTalentClips(output.charType, output.num);
        return OnCharChangeEvent(userData);
    }
    const auto onAnswer = [this, done](int32_t status, ServerRecord record, BoxClipInfo reward) {
        answers.Answer(done, std::cref(userData), reward);
        // The caller has its answer already; a refused change brings no clips and no event.
        if (!TakeServerRecord(status, record)) return;
        // Clip ids follow the order of the characters, so FirstTalentClip + 2 credits the
        // character at index 2.
        if (reward.type == BoxClipInfo::LabOutput) CreditTalentClips(reward.id - ItemId::FirstTalentClip, reward.num);
        OnCharChangeEvent(userData);
    };
    Ask<int32_t, ServerRecord, BoxClipInfo>(
        [param](DBClient& db, auto reply) {
            db.PlacementSettlement({param.begin(), param.end()}, reply);
        },
        onAnswer);
}

}  // namespace PlayerData
