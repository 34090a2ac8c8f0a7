#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "backend/DBClient.h"
#include "backend/DBMsgType.h"
#include "e2e/reliability/JourneyTest.h"
#include "e2e/reliability/SavedProgress.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/render/Bitmaps.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "peers/BackendPeer.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/Manager.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_Item.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "playerdata/progress/PD_MinerData.h"
#include "playerdata/progress/PD_UserDailiQuest.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/progress/PD_UserSumSkill.h"
#include "playerdata/system/PD_FaceImage.h"
#include "sdk/engage/AnalyticsTestSettings.h"
#include "services/ZarnZuvManager.h"
#include "services/share/ShareService.h"
#include "support/HttpPeer.h"
#include "support/ScriptedPeer.h"

using namespace PlayerData;
namespace Social = ZarnService::Social;

namespace {

struct Damage {
    const char* name;
    std::string (*inflict)(std::string content);
};

constexpr std::array Damages{
    Damage{"Emptied", [](std::string) { return std::string{}; }},
    Damage{"CutShort", [](std::string content) { return content.erase(content.size() / 2); }},
    Damage{"RandomBytes",
           [](std::string content) {
               SeededRandom random{Count(content)};
               for (char& byte : content) byte = static_cast<char>(random.Next(256));
               return content;
           }},
};

// Logs, whose readers skip a damaged line and keep the rest.
const std::set<std::string> Logs{"outLog.txt", "LrLogin.cfg.txt", "ChestsLog.txt", "ShareLog.txt"};
// The records of watched videos and of shares, which are read the same way: damaged like the other files, but not set
// aside.
const std::set<std::string> Records{std::string{ZarnZuvManager::RecordFile}, Social::ShareService::RecordFile};

// The files of the folder and of its folders, logs aside.
std::vector<std::string> SaveFiles() {
    std::vector<std::string> files;
    for (const std::string& file : DataFolder::List(".")) {
        if (!Logs.contains(file)) files.push_back(file);
    }
    for (const auto& entry : std::filesystem::directory_iterator{DataFolder::Path()}) {
        if (!entry.is_directory()) continue;
        const std::string folder = entry.path().filename();
        for (const std::string& file : DataFolder::List(folder)) files.push_back(Format("{0}/{1}", folder, file));
    }
    return files;
}

// The desktop game shows no video and has no share target, so it books neither itself.
void BookVideosAndShares() {
    for (const ZarnADType type : {ZarnADType::GoldBox, ZarnADType::结算金币翻倍}) {
        ASSERT_TRUE(DataFolder::Append(ZarnZuvManager::RecordFile, ADLogInfo{0, type}.Serializa() + "\n"));
    }
    for (const int event : {0, 1}) {
        const Social::ShareLogInfo booking{event, Social::ShareLocaltion::ShareBox};
        ASSERT_TRUE(DataFolder::Append(Social::ShareService::RecordFile, booking.Serializa() + "\n"));
    }
}

class DamagedSaveTest : public JourneyTest, public testing::WithParamInterface<Damage> {
protected:
    // So that a record which starts afresh shows.
    void MakeProgressEverywhere() {
        LoadAllProgress();
        // A player who has come this far has been through the lobby's guides.
        for (int mode = 0; mode < static_cast<int>(GuideMode::Undefine); ++mode) {
            GuideHelper::Instance()->SetGuideState(static_cast<GuideMode>(mode));
        }
        PD_UserSumLevel::Instance()->AddExp(500, {});
        // Two short entries, so that the level's file cut in half ends within its first line and reads as damaged.
        for (const int level : {0, 1}) PD_UserSumLevel::Instance()->GetReward(level, {});
        // The hen wears the skill that the level road taught, so that no guide would lead there again.
        PD_UserSumSkill::Instance()->ChangCharEquipSkill(static_cast<int>(CharType::hen), 2, {});
        Manager::Instance()->CharLevel()->SetPlayerSkillByCharType(CharType::hen, 2);
        PD_UserDailiQuest::Instance()->EnqueueProcessInfo(DailiQuest::QuestEnum::添加一名好友, 1);
        PD_MinerData::Instance()->SelectCharType(CharType::scout, false, {});
        PD_LoginReward::Instance()->GotFFDLoginReward(0, {});
        PD_UserGoldBox::Instance()->CreatGoldBox({}, true);
        KeepABulletinPicture();
        BookVideosAndShares();
        Wait(1);
    }

    // As the lobby does with the picture that the backend sends with its bulletins. Noise, so that half of it
    // cannot still be a whole picture.
    void KeepABulletinPicture() {
        Bitmap picture = Bitmaps::Blank({64, 64});
        SeededRandom random{7};
        for (uint8_t& byte : picture.pixels) byte = static_cast<uint8_t>(random.Next(256));
        const std::filesystem::path file = profileDir.parent_path() / "picture.png";
        ASSERT_TRUE(Bitmaps::SavePng(picture, file));
        const std::string bytes = Files::Read(file).value();
        ASSERT_TRUE(PD_FaceImage::SaveImageToLocal(0, AsBytes(bytes), PD_FaceImage::FileType::face));
        LoadAllProgress();
    }
};
INSTANTIATE_TEST_SUITE_P(, DamagedSaveTest, testing::ValuesIn(Damages),
                         [](const auto& test) { return test.param.name; });

TEST_P(DamagedSaveTest, EachFileIsSetAsideAndNothingElseIsLost) {
    ASSERT_TRUE(StartOn(profileDir));
    ASSERT_TRUE(GoHome());
    LoadAllProgress();
    const SavedProgress fresh = CurrentProgress();
    ASSERT_TRUE(PlayShortMatch());
    MakeProgressEverywhere();
    const SavedProgress earned = CurrentProgress();
    const std::vector<std::string> files = SaveFiles();
    ASSERT_THAT(files, testing::IsSupersetOf(Records));
    for (const auto& [file, progress] : earned) {
        ASSERT_THAT(files, testing::Contains(file));
        EXPECT_TRUE(file.starts_with("device-id") || progress != fresh.at(file)) << file << " holds nothing to lose";
    }

    options.seed = 1;  // A lost device id must not come back by chance.
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::filesystem::path folder = CopyOf(profileDir);
        const std::string damaged = GetParam().inflict(Files::Read(folder / file).value());
        ASSERT_FALSE(Files::Write(folder / file, damaged));

        ASSERT_TRUE(StartOn(folder));
        ASSERT_TRUE(GoHome());
        LoadAllProgress();
        if (Records.contains(file)) {
            EXPECT_FALSE(DataFolder::Exists(file + ".damaged")) << "a record is read as far as it can be";
        } else {
            EXPECT_EQ(DataFolder::Read(file + ".damaged"), damaged);
        }
        SavedProgress left = CurrentProgress();
        if (earned.contains(file)) left[file] = earned.at(file);
        EXPECT_EQ(left, earned);
    }
}

// A guest signed in to the backend, who had the store recycle its spare clips there and has come back once since,
// so that the folder holds what a returning guest's does. Each file in turn is damaged: the next start must sign in
// again as that guest, with its secret, and find what the backend holds as it was, neither lost nor booked twice.
class DamagedOnlineSaveTest : public JourneyTest, public testing::WithParamInterface<Damage> {
protected:
    DamagedOnlineSaveTest() {
        peer.KeepPaceWith([] {
            const Ref<DBClient> client = Scene::Find<DBClient>();
            return client ? client->GetClient() : nullptr;
        });
        backend.HoldItems(Files::Read(Profiles() / "spare-clips.txt").value());
    }

    static std::filesystem::path Profiles() {
        return std::filesystem::path{HENHOUSE_E2E_SCRIPTS} / "../../tools/peers/profiles";
    }
    std::string Server() const { return fmt::format("{}:{}", ScriptedPeer::Address, peer.Port()); }

    testing::AssertionResult RecycleSpareClips() {
        TapFirstOf({"Btn_Shop"});
        Idle(30);
        TapFirstOf({"Tab2"});
        Idle(30);
        TapFirstOf({"Btn_Recycle"});
        if (!WaitUntil([] { return Manager::Instance()->Item()->GetAllItemOverage().empty(); })) {
            return testing::AssertionFailure() << "the clips were not recycled " << Whereabouts();
        }
        return GoHome();
    }

    ScriptedPeer peer;
    BackendPeer backend{peer, PeerProfile::Parse(Files::Read(Profiles() / "hen.txt").value()).record};
};
INSTANTIATE_TEST_SUITE_P(, DamagedOnlineSaveTest, testing::ValuesIn(Damages),
                         [](const auto& test) { return test.param.name; });

TEST_P(DamagedOnlineSaveTest, EachFileIsSetAsideAndTheSameGuestSignsInAgain) {
    // A new guest is sent no items: the clips are the returning guest's.
    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(StartOn(profileDir, Server()));
        ASSERT_TRUE(GoHome());
    }
    const int freshRubies = backend.Record().Ruby;
    ASSERT_THAT(Manager::Instance()->Item()->GetAllItemOverage(), testing::Not(testing::IsEmpty()));
    ASSERT_TRUE(RecycleSpareClips());
    ASSERT_GT(backend.Record().Ruby, freshRubies);
    ASSERT_TRUE(StartOn(profileDir, Server()));
    ASSERT_TRUE(GoHome());
    const std::string account = Manager::Instance()->GetDeviceId(false);
    const Net_PlayerData held = backend.Record();
    ASSERT_EQ(held.Account, account);
    BookVideosAndShares();
    const std::vector<std::string> files = SaveFiles();
    ASSERT_THAT(files, testing::IsSupersetOf({"device-id.txt", "device-id-copy.txt", "prefs.txt"}));
    ASSERT_THAT(files, testing::IsSupersetOf(Records));

    options.seed = 1;  // A lost device id must not come back by chance.
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::filesystem::path folder = CopyOf(profileDir);
        const std::string damaged = GetParam().inflict(Files::Read(folder / file).value());
        ASSERT_FALSE(Files::Write(folder / file, damaged));
        peer.ForgetReceived();

        ASSERT_TRUE(StartOn(folder, Server()));
        ASSERT_TRUE(GoHome());
        EXPECT_TRUE(Manager::Instance()->GetDBClient()) << "online";
        // Online the backend holds the progress, and the files that hold it offline are left unread till then.
        const std::optional<std::string> setAside = DataFolder::Read(file + ".damaged");
        EXPECT_TRUE(setAside == damaged || (!setAside && DataFolder::Read(file) == damaged))
            << "set aside: " << setAside.has_value();
        for (const Bytes& payload : peer.Payloads(DBMsgType::SignUpReq)) {
            const UserInfo signUp = UserInfo::Deserialize(payload);
            EXPECT_EQ(signUp.Account, account) << "signed up as a new guest";
            EXPECT_FALSE(signUp.Password.empty()) << "signed in without the guest's secret";
            EXPECT_FALSE(signUp.IsRe) << "the guest's road, not a relink";
        }
        EXPECT_EQ(Manager::Instance()->GetDeviceId(false), account);
        EXPECT_EQ(AsText(backend.Record().Serialize()), AsText(held.Serialize()));
        EXPECT_EQ(Manager::Instance()->GetGold(), held.Ruby);
        EXPECT_EQ(Manager::Instance()->GetCoin(), held.Coin);
        EXPECT_THAT(Manager::Instance()->Item()->GetAllItemOverage(), testing::IsEmpty());
    }
}

// The analytics queue, which the game keeps once its settings name a report address. Events that the service has taken
// leave the queue's files when the game closes, so only undelivered ones are at rest there; each file in turn is
// damaged, and the next start must come home and deliver what it can still read, none of it twice.
class DamagedAnalyticsQueueTest : public JourneyTest, public testing::WithParamInterface<Damage> {
protected:
    DamagedAnalyticsQueueTest() {
        WriteAsset("Zuv/AnalyticsManagerConfig.txt",
                   ManagerSettings(R"({"$type": "Zuv.TembrelGASDKInfo", "IsActive": true, "reportURL": ")" +
                                   peer.Url("/report") + R"("})"));
        peer.When("GET", "/report").AnswerWith([this](const HttpPeer::Request& request) {
            const std::lock_guard lock{mutex};
            if (delivered.size() >= accepting) return HttpPeer::Reply{503, {}, {}};
            const size_t at = request.target.find("guid=");
            delivered.push_back(at == std::string::npos
                                    ? std::string{}
                                    : request.target.substr(at + 5, request.target.find('&', at) - at - 5));
            return HttpPeer::Reply{200, "ok", {}};
        });
    }

    std::vector<std::string> Delivered() {
        const std::lock_guard lock{mutex};
        return delivered;
    }

    void Accept(size_t count) {
        const std::lock_guard lock{mutex};
        accepting = count;
    }

    // The queue sends from a thread of its own in real time: steps until nothing more has come for half a second.
    void SettleDeliveries() {
        size_t seen = Delivered().size();
        for (int quiet = 0, tries = 0; quiet < 50 && tries < 3000; ++tries) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
            const size_t now = Delivered().size();
            quiet = now == seen ? quiet + 1 : 0;
            seen = now;
        }
    }

    HttpPeer peer;
    std::mutex mutex;
    std::vector<std::string> delivered;
    size_t accepting = 3;
};
INSTANTIATE_TEST_SUITE_P(, DamagedAnalyticsQueueTest, testing::ValuesIn(Damages),
                         [](const auto& test) { return test.param.name; });

TEST_P(DamagedAnalyticsQueueTest, TheNextStartComesHomeAndSendsNothingTwice) {
    // The service takes the first few events and then turns the rest away, so that some wait at the close.
    ASSERT_TRUE(StartOn(profileDir));
    ASSERT_TRUE(GoHome());
    SettleDeliveries();
    ASSERT_EQ(Delivered().size(), 3u);
    Restart();  // Closes the queue.
    const std::vector<std::string> earlier = Delivered();
    ASSERT_THAT(Files::Read(profileDir / "TembrelEvents.log").value_or(""), testing::Not(testing::IsEmpty()));
    EXPECT_EQ(Files::Read(profileDir / "TembrelEvents.commitlog"), "") << "delivered events are not kept";

    Accept(SIZE_MAX);
    for (const std::string file : {"TembrelEvents.log", "TembrelEvents.commitlog"}) {
        SCOPED_TRACE(file);
        const std::filesystem::path folder = CopyOf(profileDir);
        const std::string before = Files::Read(folder / file).value();
        ASSERT_FALSE(Files::Write(folder / file, GetParam().inflict(before)));
        {
            const std::lock_guard lock{mutex};
            delivered = earlier;
        }
        ASSERT_TRUE(StartOn(folder));
        ASSERT_TRUE(GoHome());
        SettleDeliveries();
        const std::vector<std::string> all = Delivered();
        const std::set<std::string> once{all.begin(), all.end()};
        EXPECT_EQ(once.size(), all.size()) << "an event went to the service twice";
        EXPECT_GT(all.size(), earlier.size()) << "the events of this start were not delivered";
    }
}

}  // namespace
