// The end of the match, the local player's result, and leaving the map.

#include "match/world/driver/G_LevelControl.h"
#include "match/MatchAuthority.h"
#include "match/MatchHud.h"
#include "match/botmap/G_AI_MapDate.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelEvent.h"
#include "match/world/sound/SoundManager.h"
#include "match/world/summons/G_Bird.h"
#include "match/world/summons/G_Dog.h"
#include "match/world/summons/G_Trap.h"
#include "match/world/voice/CharacterBattleTalk.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "services/Analytics_Zarn.h"
#include "services/SystemDialogs.h"

using GameData::LevelEnd;

namespace {

// The server numbers the kinds of room differently.
constexpr std::array ServerRoomTypes{GameRoomType::match, GameRoomType::vs, GameRoomType::room};

constexpr int PointsForStaying = 5, PointsForWinning = 20, PointsPerChickenGroup = 20, MostMvpPoints = 100;

MatchRsltInfo RankedResult(const LevelEnd::ClientEndInfo& end, float mvpPoints, int deadCount, int chickenGroups) {
    MatchRsltInfo result;
    result.isWin = end.isWin;
    result.hangUpPt = PointsForStaying;
    result.outrunCK = 4 - deadCount;
    result.winnerPt = end.isWin ? PointsForWinning : 0;
    result.mulitCkRankCnt = end.group == 0 ? PointsPerChickenGroup * chickenGroups : 0;
    result.mvpPt = std::clamp(TruncateToInt(mvpPoints) - PointsForStaying - result.winnerPt, 0, MostMvpPoints);
    return result;
}

}  // namespace

void G_LevelControl::UpdateCharState(Character character, int state) {
    if (isInit && EndsByItself() && gd_levelEnd.SetAndCheakIsEnd(character->NetID, state)) SetGameOver(OverType::local);
}

void G_LevelControl::SetMyEarlyGo() {
    if (!ownerCtrl->cIsOut && !ownerCtrl->cIsDead) return;
    leftEarly = true;
    // Offline the result is booked here, yet the leaver wins only what is already certain: every chicken that
    // has not escaped yet counts as caught, as it does when a server settles the leave.
    if (isLocalMode) return SetGameOver(OverType::local);
    if (netCtrl) netCtrl->ForgetReconnectInfo();
    SetGameOver(OverType::ckEarly);
}

void G_LevelControl::Net_SetLocalCKEarly() {
    SystemDialogs::Instance().ShowDelayResult("");
    SetGameOver(OverType::ckEarly);
}

void G_LevelControl::Net_SetGameOver(const NetPlayerSettelInfo& hunter, const std::vector<NetPlayerSettelInfo>& dead,
                                     const std::vector<NetPlayerSettelInfo>& escaped, uint8_t roomType,
                                     uint8_t ckGroup) {
    if (gameState == GameState::over) return;
    GameRoomType& room = GameData::GManager::Instance().roomType;
    if (HasIndex(ServerRoomTypes, roomType)) room = ServerRoomTypes[roomType];

    const auto findMine = [this](const std::vector<NetPlayerSettelInfo>& lines) {
        const auto found = std::ranges::find(lines, ownerCtrl->NetID, &NetPlayerSettelInfo::NetID);
        return found == lines.end() ? nullptr : &*found;
    };
    const NetPlayerSettelInfo* myEscape = ownerCtrl->IsChicken() ? findMine(escaped) : nullptr;
    const NetPlayerSettelInfo* mine = hunter.NetID == ownerCtrl->NetID ? &hunter : myEscape ? myEscape : findMine(dead);
    myNetLine = mine ? *mine : NetPlayerSettelInfo{};

    myEndInfo = LevelEnd::Client_GetMyEndInfo(ownerCtrl->charGroup, Count(dead), Count(ckCtrl), myEscape != nullptr, 0);
    myEndInfo.netCoin = hunter.Coin;
    if (room == GameRoomType::room) myEndInfo.score = {};
    if (room == GameRoomType::vs && mine && mine->MVPPoint > 0)
        myEndVSInfo = RankedResult(myEndInfo, mine->MVPPoint, Count(dead), ckGroup);

    // The server has settled the match, so there is nothing left for the next lobby to rejoin.
    if (netCtrl) netCtrl->ForgetReconnectInfo();
    SystemDialogs::Instance().ShowDelayResult("");
    SetGameOver(OverType::net);
}

void G_LevelControl::SetGameOver(OverType kind) {
    if (gameState != GameState::game) return;
    gameState = GameState::over;  // First, since what follows reports states that could end the match again.
    overType = kind;
    if (kind != OverType::net) SetOverData(kind);

    const DataSound::Ui fanfare = ownerCtrl->IsChicken() ? DataSound::Ui::winCk : DataSound::Ui::winLm;
    SoundManager::Instance()->PlayUI(object, myEndInfo.isWin ? fanfare : DataSound::Ui::lose, false);
    if (!IsTutorial()) {
        levelEvent->SetMVPWinScore(myEndInfo.isWin);
        OverCharDo();
        ReportMatchEnd();
        uiLevel->SetGameOver(kind, myEndInfo);
    }
    levelEvent->OnGameEnd();
}

void G_LevelControl::SetOverData(OverType kind) {
    const auto deadCount = std::ranges::count_if(ckCtrl, [this, kind](Character chicken) {
        // One that crawled out through an exit has escaped, whatever its health.
        if (chicken->cIsOut) return false;
        return kind == OverType::ckEarly || leftEarly || chicken->HP() <= 0 || chicken->myIsUnlink;
    });
    myEndInfo = LevelEnd::Client_GetMyEndInfo(ownerCtrl->charGroup, static_cast<int>(deadCount), Count(ckCtrl),
                                              ownerCtrl->cIsOut, kind == OverType::lose ? -1 : 0);
}

// Each takes the pose of its own side's outcome.
void G_LevelControl::OverCharDo() {
    ownerCtrl->SetGameOver(myEndInfo.isWin);
    for (const Character other : otherCtrl) {
        if (other) other->SetGameOver(myEndInfo.isWin == (other->charGroup == ownerCtrl->charGroup));
    }
}

void G_LevelControl::ReportMatchEnd() const {
    Analytics_Zarn& analytics = Analytics_Zarn::Instance();
    if (ownerCtrl->IsChicken()) {
        analytics.Analytics_EndBattle_Chicken(ownerCtrl->charType, isLocalMode, Count(ckCtrl) - myEndInfo.ckDeadNum,
                                              myEndInfo.isWin);
    } else {
        analytics.Analytics_EndBattle_Person(isLocalMode, myEndInfo.ckDeadNum, myEndInfo.isWin);
    }
}

void G_LevelControl::ClientClose() {
    // The result screen closes the match, and so may a dialog that came up before it: the match counts once.
    if (std::exchange(isClosed, true)) return;
    if (battleTalk) battleTalk->Release();
    if (netCtrl) netCtrl->GameEnd();
    AICtrlData::G_AI_MapDate::GetSingle().SetResult(myEndInfo.isWin);
    PlayerData::PD_UserDailyBox::Instance()->OnGameLevelEnd();
    G_Trap::CleanData();
    G_Bird::CleanData();
    G_Dog::CleanAllData();
}

ResultBoard G_LevelControl::TakeResultBoard() {
    ResultBoard board;
    const Ref<CharacterCtrl> best = levelEvent->MVP_GetEnd().ctrl;
    const auto add = [&](const CharacterCtrl& player) {
        board.players.push_back(
            {player.pName, player.NetID, player.charType, player.IsChicken(), &player == best.Get()});
    };
    add(*ownerCtrl);
    for (const Ref<CharacterCtrl> other : otherCtrl) {
        if (other) add(*other);
    }
    board.meIsOut = ownerCtrl->cIsOut;
    board.myMvpPoint = levelEvent->MVP_GetMyPoint();
    board.rankedResult = myEndVSInfo;
    const Ref<G_LevelControl> self = this;
    board.pausedSeconds = [self] { return self ? self->gamePassTime : 0.0f; };
    board.closeLink = [self] {
        if (self) self->ClientClose();
    };
    return board;
}
