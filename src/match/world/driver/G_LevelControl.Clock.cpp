// The match clock, the phases, and what a pause of the app does to an offline match.

#include "match/world/driver/G_LevelControl.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "match/MatchAuthority.h"
#include "match/MatchHud.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/G_CameraRenderCtrl.h"
#include "match/world/driver/G_LevelEvent.h"
#include "match/world/objects/G_SceneDoor.h"
#include "match/world/objects/G_SceneExit.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/places/SceneUse.h"
#include "playerdata/Manager.h"
#include "services/SystemDialogs.h"

namespace {

constexpr float escTimeMax = 20;  // Left on the clock once the doors open.

// Both limits are in seconds. A pause below the first only moves the clock on; one that reaches
// the second leaves the match as it was.
constexpr int PauseThatCounts = 10;
constexpr int PauseThatDropsTheLink = 180;
constexpr float PauseSecondsPerGearHp = 3;
constexpr float PauseSecondsPerWound = 40;

}  // namespace

// Match time in milliseconds. Online it is the server's; otherwise it runs from the loading of the
// scene, plus the pauses that DoPassGame has added to gamePassTime.
uint32_t G_LevelControl::GetSTime() const {
    if (netCtrl && RunType() == GameRunType::net) return netCtrl->ServerTime();
    return static_cast<uint32_t>(TruncateToInt((Time::SinceSceneLoad() + gamePassTime) * 1000));
}

float G_LevelControl::GetSTimeToFloat() const {
    // Divided as integers, so the clock moves in whole seconds: 12900 ms gives 12.
    const uint32_t wholeSeconds = GetSTime() / 1000;
    return static_cast<float>(wholeSeconds);
}

void G_LevelControl::OnStep() {
    if (gameState != GameState::game) return;
    if (!isEscTime) {
        if (gameTime > 0) {
            // Worked out afresh from the match time instead of counted down, so a pause that was
            // added shows on the next step. The test above sees the old value, so the end comes
            // one step after the clock reaches 0.
            gameTime = gameTimeMax - GetSTimeToFloat();
        } else if (GameData::GManager::Instance().isGuideGame) {
            // A newcomer's first match lasts as long as its clock, rather than until a beginner has caught or lost
            // every chicken: what was caught by then counts as in any finished match.
            SetGameOver(OverType::local);
        } else if (!IsTutorial()) {
            ToGameEsc();
        }
    }
    // The countdown runs only while isOneVS is set and the doors are shut, since the tests before
    // it cut it short.
    if (isOneVS && !doorIsOpen && (oneVSTime -= Time::DeltaTime) <= 0) SetDoorOpen();
}

void G_LevelControl::ToGameEsc() {
    isEscTime = true;
    // A pause can carry the clock past its end, so it is put back to 0. With isEscTime set, OnStep
    // leaves it there.
    gameTime = 0;
    lmCtrl->SetEscSpeed();
    if (lmCtrl == ownerCtrl) {
        lmCtrl->Net_OnMyUpSome(lmCtrl, SmallAction::EscapePhase);
        lmCtrl->Net_OnEscTime();
    }
    // The dawn mode also makes the light pass skip the shadows of the sight blockers.
    if (const auto camera = Scene::Find<G_CameraRenderCtrl>()) camera->SwitchLightMode(true);
    uiLevel->SetGameEsc(MatchEscType::timeEnd);
}

// Only raises the flag and tells the HUD; OnStep then runs oneVSTime down and opens the doors.
void G_LevelControl::ToOneVS() {
    if (isOneVS || doorIsOpen || IsTutorial()) return;
    isOneVS = true;
    uiLevel->SetGameEsc(MatchEscType::oneVs);
}

void G_LevelControl::SetDoorOpen() {
    if (doorIsOpen) return;
    for (SceneDoorInfo& slot : list_door) {
        slot.hp = 0;
        slot.door->isActive = true;
        slot.door->SetDestroy();
    }
    for (const Ref<G_SceneExit> exit : list_exit) exit->Require<Collider>()->SetEnabled(true);
    for (const SceneGearInfo& slot : list_gear) slot.gear->SetToDestroy();

    doorIsOpen = true;
    levelEvent->OnDoorOpen();
    if (lmCtrl) lmCtrl->SetEscSpeed();
    uiLevel->SetGameEsc(MatchEscType::doorOpen);
    // The clock is gameTimeMax less the match time, so it is shortened through its maximum: with
    // 100 s gone and 80 left, the maximum becomes 120 and 20 are left. A clock already at 20 or
    // below keeps its time.
    if (gameTime > escTimeMax) gameTimeMax = escTimeMax + GetSTimeToFloat();
}

void G_LevelControl::OnPause(bool paused) {
    if (gameState != GameState::game || !EndsByItself()) return;
    if (paused) {
        pauseTime = DateTime::UtcNow();
    } else if (const auto since = std::exchange(pauseTime, std::nullopt)) {
        // Taking the start away as it is read keeps a pause from counting twice, and a resume
        // without a start does nothing. The floor of 0 covers a system clock that was set back
        // meanwhile.
        DoPassGame(std::max(0, TruncateToInt(static_cast<float>((DateTime::UtcNow() - *since).TotalSeconds()))));
    }
}

void G_LevelControl::DoPassGame(int seconds) {
    if (seconds >= PauseThatDropsTheLink) {
        // Without a backend there is no link to lose, and the match goes on where it stood.
        if (PlayerData::Manager::Instance()->GetDBClient()) SystemDialogs::Instance().ShowNetRelink();
        return;
    }
    if (!isInit) return;
    gamePassTime += seconds;
    if (seconds < PauseThatCounts) return;

    for (int index = 0; index < Count(list_gear); ++index) {
        // Each gear has about an even chance to be worked on. Those picked lose the same amount,
        // 10 for a pause of 30 s, and stop at 0.
        if (Random::Value() < 0.5f)
            Net_UpdateGearHp(index, Clamp(list_gear[index].hp - seconds / PauseSecondsPerGearHp, 0, FullHp));
    }
    // A pause of 90 s gives a range up to 2.25, so none, one or two are wounded.
    WoundRandomChickens(TruncateToInt(Random::Range(0.0f, seconds / PauseSecondsPerWound)));
    ScatterBots();
}

void G_LevelControl::WoundRandomChickens(int count) {
    std::vector<Character> spared = ckCtrl;
    for (; count > 0 && !spared.empty(); --count) spared.erase(spared.begin() + Random::Range(0, Count(spared)));
    for (const Character chicken : ckCtrl) {
        if (IndexOf(spared, chicken) == -1) chicken->Net_SetCkHP(std::max(TruncateToInt(chicken->HP()) - 1, 0), false);
    }
}

void G_LevelControl::ScatterBots() {
    SceneUse places;
    for (const Character bot : otherCtrl) {
        // One that is on the fire or out of the match stays where it is.
        const Ref<NavAgent> agent = bot->CurrentNavAgent();
        if (!agent->Enabled() || bot->isBeHonging) continue;
        const Ref<BotBrain> brain = bot->Get<BotBrain>();
        // Agent and brain are both off during the warp, so neither steers the bot while it is
        // being moved.
        agent->SetEnabled(false);
        if (brain) brain->SetEnabled(false);
        bot->NetWarpPostion(places.GetStartPos(localServer->levelIndex, static_cast<int>(bot->charGroup)), true);
        if (brain) brain->SetEnabled(true);
        agent->SetEnabled(true);
    }
}
