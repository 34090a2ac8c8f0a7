// The character select, from the formed roster to the loading of the map.
#include "ui/rooms/match/UIMatch.h"
#include "data/config/InGameConfig.h"
#include "data/goods/GoodsHelper.h"
#include "data/records/BoxClipInfo.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataSkin.h"
#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"
#include "net/transport/NetworkClock.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_Skin.h"
#include "services/Analytics_Zarn.h"
#include "services/ZarnZuvManager.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/rooms/MatchLobby.h"
#include "ui/rooms/local/LocalMatch.h"
#include "ui/rooms/match/LineUpRow.h"
#include "ui/rooms/match/MatchSkill.h"
#include "ui/rooms/match/Panel_Match.h"
#include "ui/rooms/showroom/MatchChar.h"

namespace {

using GameData::GManager;
using MatchRoster::NoClip;

// Takes a formed roster through the character select. Net_SetMatchOk checks the roster and puts
// the player's own entry first, then SetMatchOkShow gives each player a row and a model and starts
// the clock that StepCountdown runs down. The player's choices go out through the Net_On...
// members, while the Net_Player... methods write what is reported back into list_player, the rows
// and the showroom. list_player and list_playerShow share one seat index, and lmIndex is the
// hunter's seat, so the three must change together.
constexpr float AutoConfirmSeconds = 1;
constexpr float FirstRowY = -90, OwnFirstRowY = -100;
constexpr int MapsWithBots = 3;  // The last map is for five people only.

// By CharType; later characters share the last. The first four belong to everyone.
constexpr std::array TrialBudgets{0, 0, 0, 0, GoodsHelper::ID_TrialCarry, GoodsHelper::ID_TrailEngiener, 1025, 1026};

// Can return PD_Char::Locked for a character the player does not own, so a level that is shown or
// sent has to be clamped first, as Tg_CType does.
int LevelOf(CharType type) {
    return PlayerData::Manager::Instance()->CharLevel()->GetCharLevelByCharType(type).level;
}

// The template serves const and mutable sets alike, and at() refuses a kind outside the set.
template <class Skins>
auto& SkinOf(Skins& skins, SkinType kind) {
    return skins.at(static_cast<size_t>(kind));
}

// The range is tested first, so the table is only asked about an index that its list for this kind
// really has.
bool CanWear(CharType type, SkinType kind, int index) {
    const DataSkin& table = DataSkin::Instance();
    return HasIndex(table.ListOf(kind), index) && table.CheakSkinCTypeCanUse(type, kind, index);
}

// Evens out the characters' sizes in the line-up.
float LineUpScale(CharType type) {
    if (type == CharType::person || type == CharType::repairman) return 1.25f;
    return type == CharType::time ? 0.76f : 1;
}

// Carries over identity, side, character and level only. The saved skins and power clip are left
// to Net_RelinkLastGame, because Net_SetMatchOk resets both on every entry.
UIMatch::PlayerInfo ToRosterEntry(const UIMatch::LastGameInfo::Player& player, const std::string& fallbackName) {
    UIMatch::PlayerInfo entry;
    entry.netId = player.NetId;
    entry.playerName = player.Name.empty() ? fallbackName : player.Name;
    entry.group = player.PlayerType;
    entry.cType = player.CharId;
    entry.charLevel = player.CharLevel;
    return entry;
}

}  // namespace

// An unknown id makes the search end at list_player's size, an index without a row: with five
// players it gives 5, the rows end at 4, and the result is -1. Before SetMatchOkShow has made the
// rows, each id gives -1, so reports that come too early are dropped.
int UIMatch::SeatOf(int netId) const {
    const auto seat = std::ranges::find(list_player, netId, &PlayerInfo::netId) - list_player.begin();
    return HasIndex(list_playerShow, seat) ? static_cast<int>(seat) : -1;
}

// Ends in one of three ways: a roster without other people becomes a local match, an unusable one
// ends the link and opens the way back, and a full one goes on to the character select.
void UIMatch::Net_SetMatchOk(std::vector<PlayerInfo> players, int myNetId) {
    // Emptied before the checks, so that neither early exit leaves old seats for SeatOf to find.
    TakeRoster({}, myNetId);
    const auto mine = std::ranges::find(players, myNetId, &PlayerInfo::netId);
    // Only a positive id other than the player's own counts as another person.
    const auto isOpponent = [&](const PlayerInfo& player) { return player.netId != myNetId && player.netId > 0; };
    if (mine != players.end() && std::ranges::none_of(players, isOpponent)) {
        // Only bots came: the match is played here, with the bots that the line-up showed.
        std::string hunter;
        std::vector<std::string> chickens;
        for (const PlayerInfo& player : players) {
            if (player.netId == myNetId) continue;
            if (player.group == MatchRoster::HunterGroup) hunter = player.playerName;
            if (player.group == MatchRoster::ChickenGroup) chickens.push_back(player.playerName);
        }
        // Net_SetToLocalGame returns at once during the character select, so the names are handed
        // over only when a local match will follow.
        if (matchStep != MatchStep::charSelect)
            LocalMatch::Instance()->KeepBotNames(std::move(hunter), std::move(chickens));
        return Net_SetToLocalGame(mine->Side(), GManager::Instance().roomType);
    }
    // SetMatchOkShow relies on this: one hunter gives lmIndex a real seat, and the full count
    // leaves one chicken row for each remaining player.
    const auto hunters = std::ranges::count(players, MatchRoster::HunterGroup, &PlayerInfo::group);
    if (mine == players.end() || Count(players) != MatchRoster::PlayerCount || hunters != 1) {
        EndMatchLink();
        return MatchLobby::Current()->PanelBackSele()->PanelOpen(true, true);
    }

    TakeRoster(std::move(players), myNetId);
    for (PlayerInfo& player : list_player) {
        // An entry without a valid character falls back to index 0. This must come before the next
        // line, which looks up the default skin by character.
        if (player.Character() == CharType::no) player.cType = 0;
        player.skin = DataSkin::Instance().GetSkinDefult(player.Character());
        player.powerClip = {NoClip, 0};
        player.talent.clear();
    }
    SetMatchOkShow();
}

// Needs a checked roster with the player's own entry first, since front() supplies the side and
// the starting character.
void UIMatch::SetMatchOkShow() {
    const auto lobby = MatchLobby::Current();
    lobby->PanelMatch()->PanelOpen(false, true);
    ModuleOpen(true);

    const CharGroupType mySide = list_player.front().Side();
    const bool isChicken = mySide == CharGroupType::ck;
    MatchChar::Instance()->SetCharMainLight(mySide);
    MatchChar::Instance()->SetCK0Pos(isChicken);
    const Ref<SceneObject> firstRow = rect_listCk.front()->object;
    firstRow->SetAnchoredPosition({firstRow->AnchoredPosition().x, isChicken ? OwnFirstRowY : FirstRowY});

    // lmIndex has to be known before the loop, because PlayerChanceSkin uses it to tell the
    // hunter's model from a chicken's stand.
    const auto hunter = std::ranges::find(list_player, CharGroupType::lm, &PlayerInfo::Side);
    lmIndex = static_cast<int>(hunter - list_player.begin());
    for (int seat = 0, chickens = 0; seat < Count(list_player); ++seat) {
        // The hunter takes the row of its own and the chickens fill theirs in roster order. With
        // the hunter in seat 2, seats 0, 1, 3 and 4 take chicken rows 0, 1, 2 and 3.
        list_playerShow.push_back(seat == lmIndex ? rect_lm : rect_listCk.at(chickens++));
        list_playerShow.back()->ShowPlayer(list_player[seat], seat == 0);
        PlayerChanceSkin(seat, list_player[seat].skin);
    }

    lobby->OpenCharPicker(mySide);
    // Runs the normal choice once for the starting character, so its level and skins are announced
    // even if the player never picks another.
    Tg_CType(list_player.front().Character(), false);

    matchState = MatchState::charSelect;
    matchStep = MatchStep::charSelect;
    cTypeTimeShow = charSelectTime = SelectSeconds;
    // The online countdown is measured from this stamp, the local one from charSelectTime.
    charSelectBegan = Clock::iclock32();
    txt_time->SetText(ToText(TruncateToInt(cTypeTimeShow)));
}

void UIMatch::StepCountdown() {
    if (GManager::Instance().runType == GameRunType::net) {
        // Taken from the clock's distance to the start rather than summed over frames, so uneven
        // frames add no drift. A start at 5000 and a reading of 8500 mean that 3.5 seconds are
        // gone.
        charSelectTime = SelectSeconds - static_cast<float>(Clock::iclock32() - charSelectBegan) / 1000;
    } else {
        charSelectTime -= Time::DeltaTime;
    }
    // charSelectTime itself may fall below zero; only the shown value stops there.
    cTypeTimeShow = std::max(charSelectTime, 0.0f);
    txt_time->SetText(ToText(TruncateToInt(cTypeTimeShow)));

    const auto progress = MatchLobby::Current()->PanelMatch();
    // The panel runs its own clock once opened, so it is given the time left and not called again
    // while it is open.
    if (cTypeTimeShow <= LastSeconds && !progress->IsOpen()) progress->SetShow(MatchState::game, false, cTypeTimeShow);
    // The change to game makes this happen once. If the player withdraws with a second or less to
    // go, MyAllNotOk restores charSelect and the next step confirms again.
    if (cTypeTimeShow <= AutoConfirmSeconds && matchState == MatchState::charSelect && !list_player.empty()) {
        Net_OnMyAllOk(list_player.front(), true);
        matchState = MatchState::game;
    }
}

// ---- The player's own choices. ----

void UIMatch::Tg_CType(CharType cType, bool isTestChar) {
    // A trial choice only shows the offer and leaves the roster alone; a real choice changes the
    // player's own entry and announces it. A character of the other side is ignored in both cases.
    if (list_player.empty() || cType == CharType::no) return;
    const auto [side, index] = DataChar::Instance().GetGroupAndIndex(cType);
    if (side != list_player.front().Side()) return;

    rect_testChar->SetActive(isTestChar);
    if (isTestChar) {
        ShowTrial(cType);
    } else {
        // cType holds the index within the side, not the CharType; Net_PlayerChanceCType turns it
        // back with the seat's side.
        list_player.front().cType = index;
        list_player.front().charLevel = std::max(LevelOf(cType), 0);
        // The character is announced before its skins, since Net_PlayerChanceSkin judges a skin by
        // the character that the seat holds at that moment.
        Net_OnCTypeChance(list_player.front());
        UpMySkin(cType);
    }
    powerAndPlayerSkill->SetCharType(cType, isTestChar);
    ButtonSound();
}

void UIMatch::UpMySkin(CharType cType) {
    // A locked character, as on a trial, goes out in its default skin instead of one looked up
    // from the player's own data.
    const bool isOwned = LevelOf(cType) != PlayerData::PD_Char::Locked;
    const SkinSet& worn = isOwned ? PlayerData::Manager::Instance()->Skin()->GetSkinUseByChar(cType)
                                  : DataSkin::Instance().GetSkinDefult(cType);
    Skins skins;
    for (const SkinType kind : MatchRoster::ShownSkins(DataChar::Instance().GetGroup(cType))) {
        // The order of ShownSkins is part of the message: Net_PlayerChanceSkin matches the entries
        // to kinds by position alone.
        skins.push_back(MatchRoster::AnnounceSkin(cType, kind, SkinOf(worn, kind)));
    }
    Net_OnUpMySkin(skins);
}

// Choosing the clip already worn sends nothing. What is sent is the item id, not the clip index,
// and the entry in list_player changes only when Net_PlayerChancePowerClip reports it back.
void UIMatch::SetMyChancePowerClip(int index, int level) {
    if (list_player.empty() || index == list_player.front().powerClip[0]) return;
    if (index == NoClip) return Net_OnMyPowerClipChance({});
    Net_OnMyPowerClipChance({DataItem::Instance().GetPowerClipById(index).item.id, level});
}

void UIMatch::UpMyTalentChance(int id) {
    if (InGameConfig::Config().OpenTalent) Net_OnMyTalentChance(id);
}

void UIMatch::Btn_MyCtypeOk() {
    if (matchState != MatchState::charSelect || list_player.empty()) return;
    matchState = MatchState::game;
    // Passes the time left, so the panel's countdown continues from the same second as the select
    // screen.
    MatchLobby::Current()->PanelMatch()->SetShow(matchState, false, cTypeTimeShow);
    Net_OnMyAllOk(list_player.front(), true);
    ButtonSound();
}

void UIMatch::MyAllNotOk() {
    // Undoes Btn_MyCtypeOk, and only after a confirmation. The countdown goes on, because OnStep
    // runs it in both states.
    if (matchState != MatchState::game || list_player.empty()) return;
    matchState = MatchState::charSelect;
    Net_OnMyAllOk(list_player.front(), false);
    ButtonSound();
}

// ---- Trying a character that is not the player's. ----

void UIMatch::ShowTrial(CharType cType) {
    // Remembered for the trial buttons, which take no character of their own.
    Test_CharType = cType;
    const DataChar::CharInfoOut character = DataChar::Instance().GetCharInfoByType(cType);
    img_testChar->sprite = character.icon;
    txt_testChar->SetText(character.name);
    btn_testCharCoin->interactable = PlayerData::Manager::Instance()->GetCoin() >= testCharCoinNum;
    txt_testCharCoin->SetText(ToText(testCharCoinNum));
    // The video button only when a video can be shown.
    const bool video = ZarnZuvManager::Instance().isVideoReady();
    btn_testCharVideo->object->SetActive(video);
    if (video) Analytics_Zarn::Instance().Analytics_ShowADBtn(ZarnADType::角色试玩);
}

void UIMatch::Btn_TestCharCoin() {
    if (Test_CharType == CharType::no || matchState != MatchState::charSelect) return;
    // Types beyond the table use its last entry: type 9 is cut to index 7 and gives 1026. Types 0
    // to 3 give 0, which means there is nothing to buy, and the next line returns.
    const int budgetId = TrialBudgets.at(std::min(static_cast<size_t>(Test_CharType), TrialBudgets.size() - 1));
    if (budgetId == 0 || Panel_Delay::Instance()->IsOpen()) return;
    if (!PlayerData::Manager::Instance()->GetBudgetState(budgetId)) return;

    // The character is copied into the callback, because Test_CharType may change while the answer
    // is on its way.
    const auto onAnswer = [this, tried = Test_CharType](int, GoodsBook::BudgetPtr budget, const std::string& answer) {
        if (answer != GoodsHelper::RET_OK) {
            return Panel_Delay::Instance()->ShowDelayResult(
                Tr(Contains(answer, "not enough") ? Txt::publicT_68 : Txt::publicT_73));
        }
        BoxClipInfo price;
        std::vector<BoxClipInfo> incomes;
        GoodsHelper::Budget2PBCIInfo(*budget, price, incomes);
        // Reached only after a successful purchase, so a refused one changes neither the local
        // data nor the chosen character.
        PlayerData::Manager::Instance()->LocalDataAdd({price});
        StartTrial(tried, TestCharType::coin);
    };
    GoodsHelper::Instance()->BuyBudget(
        budgetId, Busy<int32_t, GoodsBook::BudgetPtr, std::string>(btn_testCharCoin, {this, onAnswer}));
}

void UIMatch::Btn_TestCharAd() {
    if (Test_CharType == CharType::no || matchState != MatchState::charSelect) return;
    Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::selection_39));
    StartTrial(Test_CharType, TestCharType::video);
}

// The choice has to come before the confirmation, because Btn_MyCtypeOk sends the entry as it
// stands and then closes the choice.
void UIMatch::StartTrial(CharType cType, TestCharType payment) {
    GManager::Instance().testCharType = payment;
    Tg_CType(cType, false);
    Btn_MyCtypeOk();
}

// ---- What the authority reports, about the player too. ----

void UIMatch::Net_PlayerChanceCType(const PlayerInfo& info) {
    const int seat = SeatOf(info.netId);
    if (seat < 0) return;
    PlayerInfo& player = list_player[seat];
    // The index is resolved with the side of the seat, not of the report, so a report cannot put a
    // hunter's character into a chicken's seat. An index without a character there is dropped.
    const CharType type = DataChar::Instance().GetCharType(player.Side(), info.cType);
    if (type == CharType::no) return;

    player.cType = info.cType;
    player.charLevel = info.charLevel;
    if (InGameConfig::Config().OpenTalent) player.talent = info.talent;
    list_playerShow[seat]->ShowCharacter(player);
    // A body that the new character cannot wear is replaced by its default at once, which also
    // rebuilds the model. The player's chosen skins come separately through Net_PlayerChanceSkin.
    if (!CanWear(type, SkinType::body, SkinOf(player.skin, SkinType::body))) {
        PlayerChanceSkin(seat, DataSkin::Instance().GetSkinDefult(type));
    }
}

void UIMatch::Net_PlayerChanceSkin(int netId, const Skins& skinInfo) {
    const int seat = SeatOf(netId);
    if (seat < 0) return;
    const CharType type = list_player[seat].Character();
    const auto kinds = MatchRoster::ShownSkins(list_player[seat].Side());
    SkinSet skin{};
    for (int i = 0; i < Count(kinds); ++i) {
        // Each kind is judged alone: a missing or unwearable entry falls back to the character's
        // default for that kind. With two kinds and one entry sent, the second kind gets the
        // default.
        const bool fits = HasIndex(skinInfo, i) && CanWear(type, kinds[i], skinInfo[i].SkinIndex);
        const int fallback = SkinOf(DataSkin::Instance().GetSkinDefult(type), kinds[i]);
        SkinOf(skin, kinds[i]) = fits ? skinInfo[i].SkinIndex : fallback;
    }
    PlayerChanceSkin(seat, skin);
}

// Stores the skin and builds the model without checking either, so callers pass a seat in range
// and a skin that the character can wear.
void UIMatch::PlayerChanceSkin(int index, const SkinSet& skin) {
    PlayerInfo& player = list_player.at(index);
    player.skin = skin;
    const auto showroom = MatchChar::Instance();
    const CharType type = player.Character();
    const int body = SkinOf(skin, SkinType::body);
    if (index == lmIndex) {
        showroom->CreateLm(body, SkinOf(skin, SkinType::weapon));
        showroom->lm->SetLocalScale(LineUpScale(type));
    } else {
        // Stands are counted without the hunter, in the same order as the chicken rows. With the
        // hunter in seat 2, seat 1 keeps stand 1 while seats 3 and 4 move to stands 2 and 3.
        const int stand = index > lmIndex ? index - 1 : index;
        showroom->CreateCKOne(stand, static_cast<int>(type), body);
        showroom->list_ck.at(stand).model->SetLocalScale(LineUpScale(type));
    }
}

void UIMatch::Net_PlayerChancePowerClip(int netId, PowerClipInfo info) {
    const int seat = SeatOf(netId);
    if (seat < 0) return;
    auto& worn = list_player[seat].powerClip;
    // Cleared first, so an unknown item leaves the seat without a clip rather than with the old
    // one.
    worn = {NoClip, 0};
    if (info.itemId != NoClip) {
        const DataItem::PowerClipInfoCheak found = DataItem::Instance().GetPowerClipByItemId(info.itemId);
        // A reported level below 1 is raised, so 0 becomes 1.
        if (found.isHave) worn = {found.powerClip.id, std::max(info.num, 1)};
    }
    list_playerShow[seat]->ShowPowerClip(worn[0], worn[1]);
}

void UIMatch::Net_PlayerChanceTalent(int netId, const MatchRoster::Talents& talent) {
    const int seat = SeatOf(netId);
    if (seat < 0) return;
    MatchRoster::Talents& held = list_player[seat].talent;
    for (const auto& [id, level] : talent) {
        if (id < 0 || id >= PlayerData::PD_Char::TalentCount) continue;
        for (const MatchRoster::TalentSlot& slot : MatchRoster::TalentSlots) {
            if (!slot.Takes(id)) continue;
            // Keeps one talent per slot by removing the slot's whole range before the new one is
            // stored. If a slot spans 3 to 5, taking 4 removes 3, 4 and 5, and 4 is then added
            // with its new level.
            for (int rival = slot.first; rival <= slot.last; ++rival) held.Remove(rival);
        }
        held[id] = level;
    }
}

void UIMatch::Net_PlayerAllOk(int netId, bool isOk) {
    if (const int seat = SeatOf(netId); seat >= 0) list_playerShow[seat]->ShowReady(isOk);
}

void UIMatch::Net_SetLevelScene(int sceneId) {
    // Bots are known by their negative ids, so an empty roster counts as having none.
    const bool hasBots = std::ranges::any_of(list_player, [](const PlayerInfo& player) { return player.netId < 0; });
    const int maps = hasBots ? MapsWithBots : Count(GManager::MapScenes);
    // Brings any id into range, negative ones too. With three maps, 4 becomes 1, and -1 becomes -1
    // + 3 = 2.
    GManager::Instance().sceneIndex = (sceneId % maps + maps) % maps;
}

void UIMatch::Net_RelinkLastGame(const LastGameInfo& lgInfo) {
    TakeRoster({}, 0);
    GManager::Instance().runType = GameRunType::net;
    // The roster is still empty here, so the id is wrapped over the whole list of maps.
    Net_SetLevelScene(lgInfo.sceneId);
    GManager::Instance().roomType = lgInfo.isRoomType ? GameRoomType::room : GameRoomType::match;

    std::vector<LastGameInfo::Player> records = lgInfo.others;
    // The player's record goes first, so that records and players share an index and the first
    // entry falls back to the profile name. The next nameless one becomes Player1.
    records.insert(records.begin(), lgInfo.myInfo);
    std::vector<PlayerInfo> players;
    for (const LastGameInfo::Player& record : records) {
        const std::string fallbackName =
            players.empty() ? PlayerData::Manager::Instance()->GetPlayerName() : Format("Player{0}", players.size());
        players.push_back(ToRosterEntry(record, fallbackName));
    }
    // Passes a copy, as the loop below still needs the entries. The saved choices must follow this
    // call, which resets skins and clips; if the roster is refused, there are no seats and the
    // reports below do nothing.
    Net_SetMatchOk(players, lgInfo.myInfo.NetId);

    for (int i = 0; i < Count(records); ++i) {
        // The character comes before the skins, which are checked against it.
        Net_PlayerChanceCType(players[i]);
        if (records[i].Item.num > 0) Net_PlayerChancePowerClip(records[i].NetId, records[i].Item);
        Net_PlayerChanceSkin(records[i].NetId, records[i].Skins);
    }
    LocalMatch::SetPlayerInfo(list_player);
}
