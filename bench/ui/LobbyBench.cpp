#include <functional>
#include <map>

#include "app/Launch.h"
#include "engine/render/Bitmaps.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Resources.h"
#include "match/world/screen/G_ScreenSizeCtrl.h"
#include "playerdata/Manager.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "playerdata/system/PD_FaceImage.h"
#include "playerdata/system/PD_Net.h"
#include "playerdata/system/PD_System.h"
#include "support/BenchGame.h"
#include "support/LateBenchmarks.h"
#include "support/Longest.h"
#include "support/RegularPlayer.h"
#include "support/SmokeRun.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/UIModule.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/LinkDialogs.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/boxes/BoxOffers.h"
#include "ui/lobby/boxes/Panel_DailiBox.h"
#include "ui/lobby/boxes/Panel_FFDLoginReward.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/boxes/Panel_ShowBox.h"
#include "ui/lobby/boxes/PopWindow_GoldBox.h"
#include "ui/lobby/character/UIChar.h"
#include "ui/lobby/home/Panel_LevelUp.h"
#include "ui/lobby/profile/Panel_PlayerName.h"
#include "ui/lobby/season/Panel_Season.h"
#include "ui/lobby/season/UISeasonEntry.h"
#include "ui/lobby/skins/UISkin.h"
#include "ui/lobby/social/bulletin/Panel_Bulletin.h"
#include "ui/lobby/social/bulletin/Panel_FaceImage.h"
#include "ui/lobby/social/friends/Panel_Social.h"
#include "ui/lobby/social/help/Panel_Help.h"
#include "ui/lobby/social/help/Panel_NewPlay.h"
#include "ui/lobby/social/mail/Panel_Mail.h"
#include "ui/rooms/MatchLobby.h"
#include "ui/rooms/Panel_RoomLock.h"
#include "ui/rooms/custom/Panel_CustomRoom.h"
#include "ui/rooms/match/Panel_Match.h"
#include "ui/rooms/match/UIMatch.h"

namespace {

constexpr int StepsPerSecond = 60;

// The lobby as a regular player finds it: named, through the tutorial and the lobby's guides, with the day's gift
// taken, so that no pop-up comes up on entering. It stands at its home page, drawn in each step of a second as a window
// draws it.
class BenchLobby : public BenchGame {
public:
    explicit BenchLobby(benchmark::State& state) : BenchGame{state} {
        const auto player = PlayerData::Manager::Instance();
        player->Net_SetPlayerName("Clucky", {});
        player->UpdateTutorialProgress(3);
        RegularPlayer::TakeFirstDaysGifts();
        for (int step = 0; step < 3; ++step) Step();
        RegularPlayer::FinishGuides();
        StartGame("selection");
        for (int step = 0; step < Stretch(StepsPerSecond); ++step) {
            Step();
            Draw();
        }
    }
};

// A step and a picture of the home page, drawn as the window draws them, where the player spends most of the lobby;
// with its stage's edges smoothed or, `Rough`, without the edge filter, as pictures timed slower than about 55 a second
// leave it.
void TimeLobbyFrames(benchmark::State& state, bool smoothsEdges) {
    BenchLobby lobby{state};
    Scene::Find<G_ScreenSizeCtrl>()->Require<Camera>()->smoothEdges = smoothsEdges;
    MainThreadMean mainThread;
    int frames = 0, mostCalls = 0;
    BenchGame::StartTimedPictures();
    for (auto _ : state) {
        mainThread.Time([&] {
            lobby.Step();
            lobby.DrawAsTheWindowDoes();
        });
        if (++frames == state.max_iterations) BenchGame::FinishDrawing();
        mostCalls = std::max(mostCalls, Graphics::LastFrame().drawCalls);
    }
    state.counters["fps"] = {static_cast<double>(frames), benchmark::Counter::kIsRate};
    state.counters["draw_calls"] = mostCalls;
    mainThread.Report(state);
}

void LobbyFrame(benchmark::State& state) {
    TimeLobbyFrames(state, true);
}
BENCHMARK(LobbyFrame)->Apply(InMilliseconds)->Iterations(Iterations(120));
const auto* const roughLobbyFrame = benchmark::RegisterBenchmark("LobbyFrame/Rough", TimeLobbyFrames, false)
                                        -> Apply(InMilliseconds) -> Iterations(Iterations(120));

// The same at the scale that the game draws the stage at once it has timed its own frames, as in a window; that
// scale is reported, and whether the edge filter, which goes first, was kept. Frames timed on a busy machine make
// them lower than an idle one would.
void LobbyFrameAtSettledScale(benchmark::State& state) {
    BenchLobby lobby{state};
    state.counters["render_scale"] = lobby.SettleRenderScale();
    state.counters["smooths_edges"] = Scene::Find<G_ScreenSizeCtrl>()->Require<Camera>()->smoothEdges ? 1 : 0;
    MainThreadMean mainThread;
    int frames = 0;
    for (auto _ : state) {
        mainThread.Time([&] {
            lobby.Step();
            lobby.DrawAsTheWindowDoes();
        });
        if (++frames == state.max_iterations) BenchGame::FinishDrawing();
    }
    state.counters["fps"] = {static_cast<double>(frames), benchmark::Counter::kIsRate};
    mainThread.Report(state);
}
BENCHMARK(LobbyFrameAtSettledScale)->Apply(InMilliseconds)->Iterations(Iterations(120));

std::vector<BoxClipInfo> SomeGoods(int count) {
    return std::vector<BoxClipInfo>(count, BoxClipInfo{BoxClipInfo::Currency, BoxClipInfo::Coin, 25});
}

// The character select of a match of five that was found and confirmed, with the player as a chicken.
void SelectCharacters(UIScreen&) {
    std::vector<UIMatch::PlayerInfo> players(MatchRoster::PlayerCount);
    for (int id = 1; UIMatch::PlayerInfo & player : players) {
        player.netId = id;
        player.playerName = fmt::format("Guest {}", id);
        player.group = id++ == 2 ? MatchRoster::HunterGroup : MatchRoster::ChickenGroup;
    }
    UIMatch::Instance()->Net_SetMatchOk(std::move(players), 1);
}

template <class Panel>
Panel& As(UIScreen& screen) {
    return static_cast<Panel&>(screen);
}

// A daily chest that has just come, opened.
void OpenDailyBox(UIScreen& screen) {
    const auto daily = PlayerData::PD_UserDailyBox::Instance();
    daily->AddDailiBox("", 0, {});
    As<Panel_DailiBox>(screen).Begin("");
    daily->OpenDailiBox("", {});
}

// The tally at the end of a season.
void PresentSeasonTally(UIScreen& screen) {
    auto& tally = As<SeasonUI::SeasonTallyupPanel>(screen);
    tally.SetContent({{1, Season::CampZarn, 12, 49, 0, 30, 18}, {2, Season::CampZarn, 6, 22}, {{0, 0, 500}}}, {});
    tally.BeginPresent();
}

// A room of the player's own, which it has just started.
void PresentCustomRoom(UIScreen& screen) {
    const auto room = std::make_shared<CustomRoom>(500, CustomRoom::RoomType::custom);
    const auto me = std::make_shared<CustomRoom::RoomMember>("", 1001, true, CustomRoom::HunterSide);
    me->name = "Clucky";
    me->SetSelf(true);
    room->OnPlayerJoin(me);
    CustomRoom::SetCurrent(room);
    As<Panel_CustomRoom>(screen).Present(*room);
    room->OnBeginMatch();
}

// The server's picture for the lobby's entry, kept in the data folder at the size of the whole screen, the most it
// can cover. The game decodes it on the pool before it opens the panel, so it is read so here, over the lobby's
// pictures, before the timed step; it goes with the lobby.
TexturePtr facePicture;

void ReadFacePictureAhead(BenchLobby& lobby) {
    constexpr int Number = 1;
    const auto file = Resources::Locate("AssetData/ShareImage/Android", ".svg");
    const auto kept = DataFolder::Path() / fmt::format("FaceImage/FaceImage_{}.png", Number);
    std::filesystem::create_directories(kept.parent_path());
    if (!Bitmaps::SavePng(*Bitmaps::DecodeSvg(*file, {1334, 750}), kept))
        throw std::runtime_error{"the face picture was not saved"};
    bool isRead = false;
    const auto take = [&](const TexturePtr& picture) {
        facePicture = picture;
        isRead = true;
    };
    PlayerData::PD_FaceImage::LoadLocalImageAhead(Number, PlayerData::PD_FaceImage::FileType::face,
                                                  {PlayerData::Manager::Instance(), take});
    while (!isRead) {
        lobby.Step();
        lobby.Draw();
    }
    if (!facePicture) throw std::runtime_error{"the face picture was not read"};
}

// The character select comes after a search, whose panel has been drawn meanwhile.
void SearchAhead(BenchLobby& lobby) {
    MatchLobby::Current()->PanelMatch()->SetShow(Panel_Match::MatchState::match, true, 0);
    for (int step = 0; step < Stretch(StepsPerSecond); ++step) {
        lobby.Step();
        lobby.Draw();
    }
}

// What comes before a screen's first use on the road that a player takes to it.
void MakeAhead(std::string_view screen, BenchLobby& lobby) {
    if (screen == "Panel_FaceImage") ReadFacePictureAhead(lobby);
    if (screen == "UIMatch") SearchAhead(lobby);
}

// How the game brings up the screens that show something given to them. The others open plainly: a panel onto the
// stack, a page of the lobby as its button opens it.
using Opener = std::function<void(UIScreen&)>;
const std::map<std::string_view, Opener>& Openers() {
    static const std::map<std::string_view, Opener> openers{
        {"Panel_AndroidPer", [](UIScreen& screen) { As<Panel_AndroidPer>(screen).PanelShow("fail"); }},
        {"Panel_Version", [](UIScreen& screen) { As<Panel_Version>(screen).PanelShow("2.0"); }},
        {"Panel_Cheak",
         [](UIScreen& screen) {
             As<Panel_Cheak>(screen).SetCheakState(Panel_Cheak::CheakState::serverClose);
             As<Panel_Cheak>(screen).PanelOpen(true, true);
         }},
        {"Panel_NetError", [](UIScreen& screen) { As<Panel_NetError>(screen).Net_ShowError(""); }},
        {"Panel_NetRelink", [](UIScreen& screen) { As<Panel_NetRelink>(screen).ShowPanel({}); }},
        {"Panel_NetNo",
         [](UIScreen& screen) {
             PlayerData::PD_Net::Instance()->SetEnabled(false);  // The network is there, and would close it at once.
             As<Panel_NetNo>(screen).PanelOpen(true, true);
         }},
        {"Panel_PlayerName", [](UIScreen& screen) { As<Panel_PlayerName>(screen).PanelShow(false); }},
        {"Panel_LevelUp", [](UIScreen& screen) { As<Panel_LevelUp>(screen).PanelShow(2); }},
        {"Panel_Match",
         [](UIScreen& screen) {
             As<Panel_Match>(screen).SetShow(Panel_Match::MatchState::match, true, 0);
             As<Panel_Match>(screen).PanelOpen(true, true);
         }},
        {"Panel_Social",
         [](UIScreen& screen) {
             As<Panel_Social>(screen).PanelOpen(true, true);
             As<Panel_Social>(screen).Btn_OnSwitchLabel(Panel_Social::frdPanelID);
         }},
        {"Panel_Mail", [](UIScreen& screen) { As<Panel_Mail>(screen).PanelShow(); }},
        {"Panel_Help", [](UIScreen& screen) { As<Panel_Help>(screen).PanelShow(true, Panel_Help::GroupType::sele); }},
        {"Panel_FaceImage", [](UIScreen& screen) { As<Panel_FaceImage>(screen).PanelShow(Sprite{facePicture}); }},
        {"Panel_NewPlay", [](UIScreen& screen) { As<Panel_NewPlay>(screen).PanelShow(CharGroupType::ck); }},
        {"Panel_Bulletin",
         [](UIScreen& screen) { As<Panel_Bulletin>(screen).ShowBulletin(Panel_Bulletin::ShowMode::normal); }},
        {"Panel_OpenBox", [](UIScreen& screen) { As<Panel_OpenBox>(screen).OpenBox(1, SomeGoods(9)); }},
        {"Panel_ShowBox",
         [](UIScreen& screen) { As<Panel_ShowBox>(screen).ShowBox(SomeGoods(5), "Goods", false, false); }},
        {"PopWindow_GoldBox",
         [](UIScreen& screen) {
             PlayerData::PD_UserGoldBox::Instance()->CreatGoldBox({}, true);
             As<PopWindow_GoldBox>(screen).Present(0);
         }},
        {"Panel_DailiBox", OpenDailyBox},
        {"Panel_FFDLoginReward",
         [](UIScreen& screen) {
             auto& gifts = As<Panel_FFDLoginReward>(screen);
             gifts.rewardItemGroup->SetUserData(PlayerData::PD_LoginReward::Instance()->FFDData(), {});
             gifts.PanelOpen(true, true);
         }},
        {"Panel_Season",
         [](UIScreen& screen) {
             As<SeasonUI::Panel_Season>(screen).OpenWith({1, Season::NoCamp});
         }},
        {"SeasonTallyupPanel", PresentSeasonTally},
        {"Panel_RoomLock",
         [](UIScreen& screen) {
             PlayerData::Manager::Instance()->System()->RoomLockUpdate();  // As after leaving a match early.
             As<Panel_RoomLock>(screen).PanelOpen(true, true);
         }},
        {"UIMatch", SelectCharacters},
        {"Panel_CustomRoom", PresentCustomRoom},
    };
    return openers;
}

void Open(UIScreen& screen) {
    if (const auto found = Openers().find(screen.Type().Name()); found != Openers().end()) {
        found->second(screen);
    } else if (auto* panel = dynamic_cast<UIPanel*>(&screen)) {
        panel->PanelOpen(true, true);
    } else {
        static_cast<UIModule&>(screen).ModuleOpen(true);
    }
}

// The first use of one screen in a lobby that has shown none but its home page: the step in which the screen is
// made and opened, as a tap would, and each step of the next second with its picture. A screen without a prefab of
// its own is only opened; its scene made it. `fps` counts the pictures after the first.
void LobbyScreen(benchmark::State& state, const Screens::Entry& entry) {
    const int Steps = Stretch(StepsPerSecond);
    BenchLobby lobby{state};
    Longest step, frame;
    double since = 0;
    int picturesMade = 0;
    if (!Screens::Get(entry)) return Skip(state, "a screen of another scene");
    MakeAhead(entry.type->Name(), lobby);
    for (auto _ : state) {
        frame.Time([&] {
            step.Time([&] {
                Open(*Screens::Get(entry).As<UIScreen>());
                lobby.Step();
            });
            lobby.Draw();
        });
        picturesMade += Graphics::LastFrame().picturesMade;
        if (!Screens::Find(entry).As<UIScreen>()->IsOpen()) state.SkipWithError("the screen did not open");
        since = Longest::Milliseconds(CLOCK_MONOTONIC);
        for (int n = 1; n < Steps; ++n) {
            frame.Time([&] {
                step.Time([&] { lobby.Step(); });
                lobby.Draw();
            });
            picturesMade += Graphics::LastFrame().picturesMade;
        }
        since = Longest::Milliseconds(CLOCK_MONOTONIC) - since;
    }
    facePicture.reset();
    step.Report(state, "step");
    frame.Report(state, "frame");
    state.counters["fps"] = (Steps - 1) * 1e3 / since;
    state.counters["pictures_made"] = picturesMade;
}

// Every registered screen; those of the title, the lab and the match are not the lobby's and are skipped.
const bool registered = AddLateBenchmarks([] {
    for (const Screens::Entry& entry : Screens::All()) {
        const std::string name = fmt::format("LobbyScreen/{}", entry.type->Name());
        benchmark::RegisterBenchmark(name.c_str(), LobbyScreen, entry)->Apply(InMilliseconds)->Iterations(1);
    }
});

}  // namespace
