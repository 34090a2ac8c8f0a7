#include "data/GManager.h"
#include "data/text/DataLang.h"
#include "engine/render/Bitmaps.h"
#include "engine/storage/DataFolder.h"
#include "playerdata/LastData.h"
#include "playerdata/system/PD_FaceImage.h"
#include "playerdata/system/PD_Net.h"
#include "playerdata/system/PD_Option.h"
#include "playerdata/system/PD_System.h"
#include "services/SystemDialogs.h"
#include "support/PeerWire.h"
#include "support/PlayerDataTest.h"

using namespace PlayerData;
using testing::ElementsAre, testing::FieldsAre;

namespace {

// Not at global scope, where names that begin with an underscore are reserved.
using testing::_;

using SystemTest = PlayerDataTest;

struct Dialogs : SystemDialogs {
    Dialogs() { Install(this); }
    void ShowNetRelink(bool isDamaged) override {
        ++lostConnections;
        damaged = isDamaged;
    }
    bool damaged = false;
    int lostConnections = 0;
};

TEST_F(SystemTest, TheConfigurationTakesOnlyWholeReadableLines) {
    GoOnline();
    Serve(ReadSysConfigReq, "gameendad=9.5\ntolocal=soon\nserverstate2=0\nmatchai\nserverstate=0");
    const Ref<PD_System> system = Player()->System();
    system->Net_GetSystemInfo({});
    Settle();
    EXPECT_EQ(system->GetGameEndAd(), 9.5f);
    EXPECT_EQ(system->GetLocalMatchDelay(), 5);
    EXPECT_EQ(system->GetServerState(2), 0);
    EXPECT_EQ(system->GetServerState(1), 1);

    // The game-end advert's chance is a percent: what is not one keeps the last.
    for (const char* bad : {"nan", "inf", "-inf", "1e38", "-1", "100.5", "9.5x"}) {
        Serve(ReadSysConfigReq, Format("gameendad={0}\n", bad));
        system->Net_GetSystemInfo({});
        Settle();
        EXPECT_EQ(system->GetGameEndAd(), 9.5f) << bad;
    }
}

TEST_F(SystemTest, OptionsFillTheGapsWithDefaultsAndAreWrittenOnlyWhenTheyChange) {
    using enum PD_Option::TypeBool;
    Prefs::SetString("OPTIONBOOL", "3:1|1:2|9:0|x:1");
    Prefs::SetString("OPTIONINT", "0:2|0:1");
    Restart();
    const Ref<PD_Option> options = Player()->Option();
    EXPECT_THAT((std::array{options->GetBoolOne(MUSIC), options->GetBoolOne(SOUND), options->GetBoolOne(MIKE),
                            options->GetBoolOne(LEFTDIR), options->GetBoolOne(MATCH)}),
                ElementsAre(true, false, true, true, true));
    EXPECT_EQ(options->GetIntOne(PD_Option::TypeInt::LANG), 2);

    Answers<PD_Option::TypeBool, bool> changes;
    options->OnBoolChance.Add(changes);
    options->ChanceBoolOne(LEFTDIR, true);
    EXPECT_TRUE(changes.all.empty());
    EXPECT_EQ(Prefs::GetString("OPTIONBOOL"), "3:1|1:2|9:0|x:1");
    options->ChanceBoolOne(SOUND, true);
    EXPECT_THAT(changes.all, ElementsAre(FieldsAre(SOUND, true)));
    EXPECT_EQ(Prefs::GetString("OPTIONBOOL"), "3:1|1:1|0:1|2:1|4:1");
}

TEST_F(SystemTest, TheLockGrowsOutlastsARestartAndLapsesAfterADay) {
    for (const float seconds : {30, 60, 300, 3600, 3600}) {
        Player()->System()->RoomLockUpdate();
        EXPECT_EQ(Player()->System()->GetRoomTime(), seconds);
    }
    const DateTime locked = DateTime::Now();
    Restart();
    Clock::SetDate(locked.AddSeconds(600));
    EXPECT_EQ(Player()->System()->GetRoomTime(), 3000);
    Restart();
    Clock::SetDate(locked.AddDays(1));
    EXPECT_TRUE(Player()->System()->CheakCanRoom());
    Player()->System()->SetInRoom(true);
    Restart();
    Clock::SetDate(locked.AddDays(1));
    EXPECT_EQ(Player()->System()->GetRoomTime(), 30);
}

TEST_F(SystemTest, BulletinsComeInThreesAndAnswerOfflineToo) {
    Answers<> done;
    Player()->System()->Net_GetGameBulletin(done);
    EXPECT_EQ(done.all.size(), 1);

    Restart();
    GoOnline();
    Bytes list = Hex("05000000");
    for (const char* content : {"一", "One\nmore", "壹", "二", ""})
        list = list + Announcement{content, {2026, 3, 4}, -1}.Serialize();
    Serve(ReadAnnouncementReq, list);
    Player()->System()->Net_GetGameBulletin({});
    Settle();
    DataLang::SetLanguage(DataLang::LangType::english);
    EXPECT_THAT(Player()->System()->GetGameBulletin(), ElementsAre(FieldsAre("One", "2026-03-04", "One\nmore")));
}

TEST_F(SystemTest, AMissingPictureDoesNotBlockTheNextAndOldOnesArePruned) {
    Bitmap noise = Bitmaps::Blank({16, 16});
    for (size_t i = 0; i < noise.pixels.size(); ++i) noise.pixels[i] = static_cast<uint8_t>(i * i / 7);
    Bitmaps::SavePng(noise, DataFolder::Path() / "noise.png");
    const Bytes png = Utf8(DataFolder::Read("noise.png").value());
    GoOnline();
    peer.When(ReadFirstPageReq).AnswerWith(ReadFirstPageRes, [&](const Bytes& number) {
        return number[0] == 5 ? number + Hex("01000000 00000000") + png : Hex("FFFFFFFF");
    });
    for (const char* old : {"3", "4", "5"}) DataFolder::Write(Format("FaceImage/FaceImage_{0}.png", old), "junk");

    Answers<PD_FaceImage::LoadImageInfo> loaded;
    PD_FaceImage::Instance()->OnLoadedImage.Add(loaded);
    for (const int number : {104, 5, 5}) EXPECT_FALSE(PD_FaceImage::Instance()->GetLoadImage(number));
    Wait(16);
    EXPECT_EQ(loaded.Only().index, 5);
    EXPECT_TRUE(PD_FaceImage::Instance()->GetLoadImage(5));
    EXPECT_FALSE(PD_FaceImage::CheakImage(3, PD_FaceImage::FileType::face));
    EXPECT_TRUE(PD_FaceImage::CheakImage(4, PD_FaceImage::FileType::face));
}

// A picture readied ahead is decoded on the pool and handed over at once, not decoded again.
TEST_F(SystemTest, APictureReadiedAheadIsHandedOverWithoutDecodingItAgain) {
    constexpr int Event = 104;
    std::filesystem::create_directories(DataFolder::Path() / "FaceImage");
    Bitmaps::SavePng(Bitmaps::Blank({24, 12}), DataFolder::Path() / "FaceImage/Activity_104.png");
    GoOnline();
    const Ref<PD_FaceImage> pictures = PD_FaceImage::Instance();
    pictures->ReadyLoadImage(Event);
    Step(2);
    DataFolder::Write("FaceImage/Activity_104.png", "junk");  // Were it read again, it would be set aside.
    EXPECT_EQ(pictures->GetLoadImage(Event).Size(), (Vec2{24, 12}));
    EXPECT_FALSE(DataFolder::Exists("FaceImage/Activity_104.png.damaged"));
}

TEST_F(SystemTest, ALinkIsGradedByItsRoundTripOrItsSilence) {
    // The answer's time, the time now, the grade and the number. The keep-alive left at 10000.
    const int cases[][4] = {{10100, 10100, 2, 100}, {10101, 10101, 1, 101}, {10500, 10500, 0, 500},
                            {12500, 12500, 0, 999}, {4000, 10800, 2, 0},    {4000, 11200, 1, 300}};
    for (const auto& [answered, now, state, keep] : cases) {
        PD_Net::NetStateInfo link;
        link.Grade(10000, answered, now);
        EXPECT_THAT(link, FieldsAre(state, keep, _, _)) << answered << " " << now;
    }
}

// On the match link every frame counts as an answer, and in a match they come ten times a second: the grade is the
// time to the first after the keep-alive, graded once a frame, not the age of the latest, which grew to the next
// keep-alive and showed a sound link on loopback as poor, at 999.
TEST_F(SystemTest, ALinkThatCarriesFramesAllTheTimeIsGradedByItsFirstAnswer) {
    PD_Net::NetStateInfo link;
    for (int64_t sent : {10000, 12000}) {
        for (int64_t now = sent + 16; now < sent + 2000; now += 16) {
            const int64_t lastFrame = now - now % 100 + 30;  // Frames at 30, 130, 230 ms... after each whole 100.
            link.Grade(sent, std::max(lastFrame > now ? lastFrame - 100 : lastFrame, sent - 70), now);
            if (now < sent + 30) continue;
            EXPECT_THAT(link, FieldsAre(PD_Net::NetStateInfo::Good, 30, 0, _)) << sent << " " << now;
        }
    }
}

TEST_F(SystemTest, ARelinkSignsInAgainAndWaitsOutTheSignInThrottle) {
    GoOnline();
    Dialogs dialogs;
    GameData::GManager::Instance().lastScene = SceneType::selection;
    LastData::Instance()->zuvLogin = {LastData::LoginState::ok, LoginType::Google, "ann", "s"};
    Answers<bool> first, second;
    PD_Net::Instance()->Net_Relink(first);
    EXPECT_TRUE(first.Take());

    Serve(WeixinLoginReq, "no");
    PD_Net::Instance()->Net_Relink(first, true);
    PD_Net::Instance()->Net_Relink(second, true);
    Wait(7);
    EXPECT_FALSE(first.Take() || second.Take());
    EXPECT_EQ(peer.Payloads(WeixinLoginReq).size(), 2);
    EXPECT_EQ(dialogs.lostConnections, 1);

    Serve(WeixinLoginReq, "ok");
    PD_Net::Instance()->Net_Relink(first, true);
    Wait(7);
    EXPECT_TRUE(first.Take());
    EXPECT_EQ(PD_Net::Instance()->Net_LinkState, PD_Net::NetLinkState::linked);
}

// A backend link that the server closes is linked again, and the player signed in anew, long before a silent one would
// be noticed.
TEST_F(SystemTest, AClosedLinkIsRelinkedAndSignedInAnewAtOnce) {
    GoOnline();
    Dialogs dialogs;
    GameData::GManager::Instance().lastScene = SceneType::selection;
    Serve(SignUpReq, "ok");
    const int relinks = PD_Net::Relinks();
    peer.DropConnection();
    Wait(1);
    EXPECT_EQ(PD_Net::Relinks(), relinks + 1);
    EXPECT_EQ(peer.ConnectionCount(), 2);
    EXPECT_EQ(peer.Payloads(SignUpReq).size(), 1);
    EXPECT_EQ(PD_Net::Instance()->Net_LinkState, PD_Net::NetLinkState::linked);
    EXPECT_EQ(dialogs.lostConnections, 0);
}

// A link that cannot be found again opens the connection-lost dialog, which says why it went: the server's answers
// came damaged, or it went silent.
TEST_F(SystemTest, AFailedRelinkSaysWhetherTheServersAnswersCameDamaged) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "silent");
        GoOnline();
        Dialogs dialogs;
        GameData::GManager::Instance().lastScene = SceneType::selection;
        LastData::Instance()->zuvLogin = {LastData::LoginState::ok, LoginType::Device, "ann", "s"};
        Serve(SignUpReq, "no");  // The new link is there, but the player is not signed in on it.
        const auto links = peer.ConnectionCount();
        if (damaged) {
            peer.SendRaw(Hex("FFFFFF7F 01 02 03 04"));  // A frame longer than any.
        } else {
            peer.DropConnection();
        }
        Wait(10);
        EXPECT_EQ(peer.ConnectionCount(), links + 1);
        EXPECT_EQ(dialogs.lostConnections, 1);
        EXPECT_EQ(dialogs.damaged, damaged);
        Restart();
    }
}

// A relink whose own link is cut, in its key exchange at any byte, in its sign-in's request or in its answer, or lost
// again just after it signed in, still signs the player in anew within seconds, on a link made again: the backend is
// there, and the player is not sent back to the start for it.
TEST_F(SystemTest, ARelinkWhoseOwnLinkIsCutLinksAgainAndSignsIn) {
    using Way = ScriptedPeer::Way;
    GoOnline();
    Dialogs dialogs;
    GameData::GManager::Instance().lastScene = SceneType::selection;
    struct Case {
        std::string name;
        std::optional<ScriptedPeer::Cut> cut;  // On the relink's link.
        int relinks = 1;
    };
    std::vector<Case> cases;
    for (int64_t byte = 0; byte < std::ssize(PeerWire::KeyOffer()); ++byte) {
        cases.push_back(
            {Format("key offer cut at {0}", byte), ScriptedPeer::Cut{Way::Out, 0, byte, PeerWire::KeyExchange}});
    }
    for (const int64_t byte : {0, 9, 1000}) {
        cases.push_back({Format("sign-in cut at {0}", byte), ScriptedPeer::Cut{Way::In, 0, byte, SignUpReq}});
        cases.push_back({Format("sign-in's answer cut at {0}", byte), ScriptedPeer::Cut{Way::Out, 0, byte, SignUpRes}});
    }
    cases.push_back({"lost again once signed in", {}, 2});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        bool dropSoon = false;
        bool dropsLeft = !test.cut;
        peer.When(SignUpReq).AnswerFrame([&dropSoon, &dropsLeft](const Bytes&) {
            dropSoon = std::exchange(dropsLeft, false);
            return ScriptedPeer::Frame{static_cast<int32_t>(SignUpRes), Utf8("ok")};
        });
        const int relinks = PD_Net::Relinks();
        const size_t cutsBefore = peer.LandedCuts().size();
        if (test.cut) peer.CutAt(*test.cut);
        peer.DropConnection();
        for (int step = 0; step < 60 * 8; ++step) {
            Step();
            if (std::exchange(dropSoon, false)) {
                Step(3);
                peer.DropConnection();
            }
        }
        EXPECT_EQ(peer.LandedCuts().size(), cutsBefore + int{test.cut.has_value()});
        EXPECT_EQ(PD_Net::Relinks(), relinks + test.relinks);
        EXPECT_EQ(PD_Net::Instance()->Net_LinkState, PD_Net::NetLinkState::linked);
        EXPECT_EQ(dialogs.lostConnections, 0);
        Wait(6);  // Past the sign-in throttle.
    }
}

TEST_F(SystemTest, ALongPauseLosesTheConnectionOnlyWhenThereIsOne) {
    for (const bool isOnline : {false, true}) {
        isOnline ? GoOnline() : void(Player());
        Dialogs dialogs;
        Step();
        engine->SetPaused(true);
        Clock::Advance(TimeSpan::FromSeconds(180));
        engine->SetPaused(false);
        EXPECT_EQ(dialogs.lostConnections, int{isOnline});
        Restart();
    }
}

}  // namespace
