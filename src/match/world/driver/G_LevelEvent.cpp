/*
 * Turns match events into banners, listener calls, MVP points and weekly quest counts. Chickens'
 * states go to the driver both on an event and on a timer, while OnStep awards points for staying
 * near the hunter and for gear work. MVP_Init must run once the driver's chickens are known, since
 * the score table takes its seats from their order. At the end SetMVPWinScore adds the outcome's
 * points and quests, and MVP_GetEnd then picks the winner and hands the quest counts over, so it
 * has to come second.
 */
#include "match/world/driver/G_LevelEvent.h"

#include <numeric>

#include "data/books/quests/QuestEnum.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "match/MatchHud.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "playerdata/LastData.h"

using DailiQuest::QuestEnum;

namespace {

// The cap is tested before the points are added. With {4, 10} a row goes 0, 4, 8, 12 and then
// stays at 12, because 8 is still below 10.
struct MvpRule {
    int points, cap;
};
// By MvpRow. A row stops once it has reached its cap, so the last credit may pass it.
constexpr std::array<MvpRule, 5> MVP_LmInfo{{{2, 20}, {5, 20}, {5, 20}, {5, 20}, {20, 20}}};
constexpr std::array<MvpRule, 6> MVP_CkInfo{{{4, 10}, {1, 20}, {1, 20}, {5, 15}, {15, 15}, {20, 20}}};

constexpr float StateReportInterval = 3;
constexpr float closeLmDis = 5;
constexpr float closeLmUp1 = 2;       // Seconds near the hunter to a point.
constexpr float ckOpenGearDown1 = 7;  // Gear health to a point.
constexpr int GearsThatMayStayShut = 2;
constexpr int GearsForDoorBanner = 5;

// The quest ids of each character type, by CharType; 0 where it has none.
struct TypeQuests {
    int playOne, playTwo, winOne, winTwo, mvp;
};
constexpr std::array<TypeQuests, 9> QuestsByType{{
    {43, 44, 45, 46, 47},
    {28, 31, 34, 37, 40},
    {29, 32, 35, 38, 41},
    {30, 33, 36, 39, 42},
    {58, 60, 62, 64, 66},
    {48, 50, 52, 54, 56},
    {49, 51, 53, 55, 57},
    {59, 61, 63, 65, 67},
    {68, 69, 70, 71, 0},
}};
constexpr int PlayAsHunterQuest = 23, WinAsHunterQuest = 27, PlayAsChickenQuest = 19, WinAsChickenQuest = 18;
constexpr int CustomRoomQuest = 14;

// A type outside the table gets all zeros, which CountQuests skips, so an unknown character simply
// earns no quest of its own.
TypeQuests QuestsOf(CharType type) {
    return HasIndex(QuestsByType, static_cast<int>(type)) ? QuestsByType[static_cast<int>(type)] : TypeQuests{};
}

void CountQuests(G_LevelEvent& hub, std::initializer_list<int> ids) {
    for (const int id : ids) {
        if (id != 0) hub.Week_AddOne(static_cast<QuestEnum>(id), 1);
    }
}

// Both arrays share Rows, so the compiler rejects a score table paired with the other side's
// rules. A row number outside the table is ignored.
template <size_t Rows>
void Credit(std::array<int, Rows>& rows, const std::array<MvpRule, Rows>& rules, int row) {
    if (HasIndex(rows, row) && rows[row] < rules[row].cap) rows[row] += rules[row].points;
}

}  // namespace

DEFINE_COMPONENT(G_LevelEvent)

Ref<G_LevelEvent> G_LevelEvent::Instance() {
    return Scene::FindCached<G_LevelEvent>();
}

void G_LevelEvent::OnCreate() {
    levelCon = Require<G_LevelControl>();
}

void G_LevelEvent::OnStep() {
    // The timer only decides when states are sent again. SetCKEvent reports a change at once, so
    // this repeat covers changes of health that come without an event.
    if (cgeTime > 0) {
        cgeTime -= Time::DeltaTime;
    } else {
        cgeTime = StateReportInterval;
        for (const Ref<CharacterCtrl> chicken : levelCon->ckCtrl) SetCharState(chicken);
    }
    // The loop runs over the score table, which is empty until MVP_Init, so nothing is scored
    // before then. The same seat number is used in ckCtrl, whose order must therefore not change
    // afterwards.
    for (int seat = 0; seat < Count(MVP_Ck); ++seat) TickMvp(levelCon->ckCtrl[seat], MVP_Ck[seat]);
}

void G_LevelEvent::AddCkEvent(Ref<CharacterCtrl> chicken) {
    list_ckEvent.push_back({chicken});
}

void G_LevelEvent::SetCKEvent(Ref<CharacterCtrl> chicken, EventType type, bool reLinkUse) {
    // Listeners hear of the event before list_ckEvent is updated, so one that looks there still
    // finds the chicken's previous event.
    OnCkEvent(chicken, type);
    const auto entry = std::ranges::find(list_ckEvent, chicken, &CKEventInfo::ctrl);
    if (entry != list_ckEvent.end()) entry->type = type;

    // The comparison goes by the order of the enum, so where a new event type is placed in it
    // decides whether it gets a banner.
    if (type >= EventType::hook && !reLinkUse) levelCon->uiLevel->SetOneEvent(type, chicken->pName);
    const auto isAlive = [](Ref<CharacterCtrl> other) { return !other->cIsDead; };
    // The count includes the chicken of this event, so its cIsDead must be set before the call.
    // With four chickens the third death leaves one and starts the one-against-one phase.
    if (type == EventType::dead && std::ranges::count_if(levelCon->ckCtrl, isAlive) == 1) levelCon->ToOneVS();
    SetCharState(chicken);
}

void G_LevelEvent::SetCharState(Ref<CharacterCtrl> character) {
    using GameData::LevelEnd;
    // Later tests override earlier ones: escaped beats dead, dead beats unlinked, and health is
    // sent only when none of them holds.
    int state = TruncateToInt(character->HP());
    if (character->myIsUnlink) state = LevelEnd::Unlinked;
    if (character->cIsDead) state = LevelEnd::Dead;
    if (character->cIsOut) state = LevelEnd::Escaped;
    levelCon->UpdateCharState(character, state);
}

void G_LevelEvent::SetGearOpenEvent(int index) {
    // The insert fails for a gear already in the set, so a repeated report neither raises the
    // count nor shows a second banner. It also comes before the listeners are called, which keeps
    // a report made from within one of them from counting twice.
    if (!dic_gearEvent.insert(index).second) return;
    OnGearEvent(index, EventType::gearOpen);
    const int opened = Count(dic_gearEvent);
    MatchHud& hud = *levelCon->uiLevel;
    hud.SetOpenGear(opened);
    hud.SetOneEvent(EventType::gOpenNum, ToText(opened));
    // This holds for the fifth gear and for each one after it, so the door banner is shown again
    // with those.
    if (opened >= GearsForDoorBanner) hud.SetOneEvent(EventType::doorOpen, "");
}

void G_LevelEvent::MVP_Init() {
    MVP_Ck.assign(levelCon->ckCtrl.size(), {});
    mvpIsInit = true;
}

void G_LevelEvent::TickMvp(Ref<CharacterCtrl> chicken, ChickenScore& score) {
    const bool isInPlay = !chicken->cIsDead && !chicken->cIsOut;
    const bool isNear = isInPlay && Distance(chicken->Position(), levelCon->lmCtrl->Position()) <= closeLmDis;
    // Leaving the radius, dying or escaping sets the time back to zero, so the two seconds must be
    // unbroken. After a credit the count starts afresh.
    score.timeNearHunter = isNear ? score.timeNearHunter + Time::DeltaTime : 0;
    if (score.timeNearHunter >= closeLmUp1) {
        Credit(score.rows, MVP_CkInfo, MvpRow::CkNearHunter);
        score.timeNearHunter = 0;
    }

    if (!chicken->cIsOpen || !HasIndex(levelCon->list_gear, chicken->cOpenIndex)) return;
    const float hp = levelCon->list_gear[chicken->cOpenIndex].hp;
    // The first sight of a gear only stores its present health and earns nothing. Later calls find
    // the stored value, which moves only when a credit is due: first seen at 50, a gear earns at
    // 43 or below, and from 42 the next credit comes at 35. A larger drop in one step still brings
    // a single credit.
    float& lastHp = score.gearHpAtLastPoint.try_emplace(chicken->cOpenIndex, hp).first->second;
    if (lastHp - hp >= ckOpenGearDown1) {
        Credit(score.rows, MVP_CkInfo, MvpRow::CkGearProgress);
        lastHp = hp;
    }
}

void G_LevelEvent::MVP_AddScore(CharGroupType side, Ref<CharacterCtrl> character, int row) {
    if (!mvpIsInit) return;
    // The hunter's side has one set of rows, so the character matters only for chickens. One that
    // is not in ckCtrl gets no credit.
    if (side == CharGroupType::lm) return Credit(MVP_Lm, MVP_LmInfo, row);
    if (const int seat = IndexOf(levelCon->ckCtrl, character); HasIndex(MVP_Ck, seat))
        Credit(MVP_Ck[seat].rows, MVP_CkInfo, row);
}

// Whoever has no seat among the chickens is given the hunter's rows.
int G_LevelEvent::PointsOf(Ref<CharacterCtrl> character) const {
    const int seat = IndexOf(levelCon->ckCtrl, character);
    const std::span<const int> rows = HasIndex(MVP_Ck, seat) ? std::span<const int>{MVP_Ck[seat].rows} : MVP_Lm;
    return std::accumulate(rows.begin(), rows.end(), 0);
}

int G_LevelEvent::MVP_GetMyPoint() const {
    return PointsOf(levelCon->ownerCtrl);
}

G_LevelEvent::MvpResult G_LevelEvent::MVP_GetEnd() {
    MvpResult best{levelCon->lmCtrl, PointsOf(levelCon->lmCtrl)};
    for (const Ref<CharacterCtrl> chicken : levelCon->ckCtrl) {
        // Only a strictly higher total replaces the best, so among equal chickens the one with the
        // earlier seat wins.
        if (const int points = PointsOf(chicken); points > best.points) best = {chicken, points};
    }
    // The quest for being best must be counted before Week_GameEndAction, which empties the tally.
    if (best.ctrl == levelCon->ownerCtrl) CountQuests(*this, {QuestsOf(best.ctrl->charType).mvp});
    Week_GameEndAction();
    return best;
}

// isWin is the local player's outcome, not the hunter's. A win as a chicken credits each chicken's
// row, whoever survived.
void G_LevelEvent::SetMVPWinScore(bool isWin) {
    const bool ownerIsChicken = levelCon->ownerCtrl->IsChicken();
    if (isWin && ownerIsChicken) {
        for (ChickenScore& score : MVP_Ck) Credit(score.rows, MVP_CkInfo, MvpRow::CkWin);
    } else if (isWin) {
        Credit(MVP_Lm, MVP_LmInfo, MvpRow::LmWin);
    }
    // The first test is true when the hunter's side has won, seen from either side: a hunter with
    // a win, or a chicken without one.
    if (isWin != ownerIsChicken || levelCon->IsEscTime()) {
        const auto shut = std::ranges::count_if(levelCon->list_gear, [](const auto& slot) { return slot.hp > 0; });
        // The first two shut gears earn nothing. With five shut the loop runs for 2, 3 and 4,
        // which makes three credits, as far as the row's cap allows.
        for (int gear = GearsThatMayStayShut; gear < shut; ++gear) Credit(MVP_Lm, MVP_LmInfo, MvpRow::LmKill);
    }
    Week_GameEndScore(isWin);
    if (GameData::GManager::Instance().roomType == GameRoomType::room) CountQuests(*this, {CustomRoomQuest});
}

void G_LevelEvent::Week_AddOne(QuestEnum quest, int amount) {
    list_weekGameEnd[quest] += amount;
}

void G_LevelEvent::Week_GameEndScore(bool isWin) {
    const bool isChicken = levelCon->ownerCtrl->IsChicken();
    const TypeQuests quests = QuestsOf(levelCon->ownerCtrl->charType);
    CountQuests(*this, {isChicken ? PlayAsChickenQuest : PlayAsHunterQuest, quests.playOne, quests.playTwo});
    if (isWin) CountQuests(*this, {isChicken ? WinAsChickenQuest : WinAsHunterQuest, quests.winOne, quests.winTwo});
}

void G_LevelEvent::Week_GameEndAction() {
    std::vector<DailiQuest::WeekAddInfo> progress;
    // The exchange leaves the tally empty, so the same progress is not handed over a second time.
    for (const auto& [quest, amount] : std::exchange(list_weekGameEnd, {})) progress.push_back({quest, amount});
    PlayerData::LastData::Instance()->Week_OnGameEnd(progress);
}
