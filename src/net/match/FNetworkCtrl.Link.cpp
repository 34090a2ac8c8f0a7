// The link's messages: the greeting, identity, the server's clock, reconnection and the restored state, and what the
// server says of other players' links.
#include "net/match/FNetworkCtrl.h"

#include <optional>
#include <utility>
#include <vector>

#include "backend/DBClient.h"
#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/Collider.h"
#include "match/WorldLimits.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/summons/DogData.h"
#include "match/world/summons/G_Bird.h"
#include "match/world/summons/G_Dog.h"
#include "match/world/summons/G_Trap.h"
#include "net/match/ConnectionInfo.h"
#include "net/match/MatchScreen.h"
#include "net/transport/NetworkClock.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/social/PD_Mail.h"
#include "services/SystemDialogs.h"

using ConnectionInfo::ConnectMode;

namespace {

constexpr int DestroyableBoxes = 35;
constexpr int OfflineTailSize = 5;

void WriteName(ByteWriter& writer, const std::string& name) {
    writer.Int32(static_cast<int32_t>(name.size())).Text(name);
}

void AnswerGreeting(FNetworkCtrl& net) {
    const FNetPlayerInfo& me = net.myself;
    const int avatar = PlayerData::Manager::Instance()->GetPlayerAvatar();
    ByteWriter answer;
    switch (static_cast<ConnectMode>(ConnectionInfo::IsReconnected())) {
        case ConnectMode::NewMatch:
            if (!net.isCustomConnect) {
                answer.UInt8(me.PlayerType).Int16(me.CharId);
                WriteName(answer, me.Name);
                net.SendData(FMsgType::ClientMatchReq, answer.Int16(static_cast<int16_t>(net.recordInfo.avatar)));
                ConnectionInfo::SetNetGameEntrance(ConnectionInfo::ByMatchmaking);
                return;
            }
            ConnectionInfo::SetNetGameEntrance(ConnectionInfo::ByCustomRoom);
            if (me.CustomRoomID != -1) answer.Int32(me.CustomRoomID);
            answer.UInt8(me.PlayerType).Int16(me.CharId);
            WriteName(answer, me.Name);
            answer.Int32(avatar);
            net.SendData(me.CustomRoomID == -1 ? FMsgType::CreateCustomRoomReq : FMsgType::JoinCustomRoomReq, answer);
            return;
        case ConnectMode::InMatch:
            if (net.reconnectIsProcessing) return;
            net.SendData(FMsgType::ReconnectReq, answer.Int32(me.RoomId).Int32(me.NetId));
            net.reconnectIsProcessing = true;
            net.rejoinAskedAt = Clock::iclock64();
            return;
        case ConnectMode::FromLobby:
            net.firstTick = Clock::iclock64();
            net.myself.RoomId = ConnectionInfo::LastGameRoomID();
            net.SendData(FMsgType::SelectionReconnectReq, answer.Int32(net.myself.RoomId));
            return;
        case ConnectMode::RoomList: net.SendData(FMsgType::GetCustomRoomListReq, answer.Int32(me.NetId)); return;
    }
}

// A server that greets without naming itself is remembered as the one that was dialled, so that a game that dies in
// the match goes back there; GetIDReq, when it comes, names the server's own address instead.
void ReadServerAsk(FNetworkCtrl& net, ByteReader& in) {
    net.myself.NetId = in.Int32();
    ConnectionInfo::SetLastGamerServer(net.serverIp);
    ConnectionInfo::SetLastGamerPort(net.serverPort);
    net.checkServerAsk = true;
    net.greetedAt = Clock::iclock64();
    AnswerGreeting(net);
}

void ReadGetIDReq(FNetworkCtrl& net, ByteReader& in) {
    const int account = PlayerData::Manager::Instance()->GetPlayerPid();
    net.myself.NetId = account;
    net.SendData(FMsgType::GetIDRes, ByteWriter{}.Int32(account));
    ConnectionInfo::SetLastGamerServer(in.RestText());
    if (const Ref<DBClient> db = net.DB()) ConnectionInfo::SetLastGamerPort(db->GamePort);
}

void SetServerClock(FNetworkCtrl& net, uint32_t tick) {
    const int64_t now = Clock::iclock64();
    net.delay = (now - net.firstTick) / 2;
    net.startCountingTick = now;
    net.serverTimeTick = tick + net.delay;
    net.serverClockKnown = true;
}

void ReadGetTimeTickRes(FNetworkCtrl& net, ByteReader& in) {
    SetServerClock(net, in.UInt32());
}

void ReadGameCancel(FNetworkCtrl& net, ByteReader&) {
    net.cancel = 1;
}

// One player's state in a reconnect answer, read whole before the record changes.
void ReadPlayerState(ByteReader& in, FNetPlayerInfo& player) {
    const uint8_t health = in.UInt8(), hooked = in.UInt8();
    const float hookTime = WorldLimits::ReadAmount(in);
    const Vec3 place = ReadFloatPlace(in);
    const int32_t bird = in.Int32();
    const uint8_t inBox = in.UInt8();
    player.HP = health;
    player.ExeStatus = hooked;
    player.ExeValue = hookTime;
    player.Position = {place.x, player.Position.y, place.z};
    player.BirdState = bird;
    player.HideInBox = inBox;
}

constexpr size_t PlayerStateSize = 23;

void ReadReconnectRes(FNetworkCtrl& net, ByteReader& in) {
    const size_t players = in.Count(in.UInt8(), PlayerStateSize);
    for (size_t left = players; left > 0; --left) {
        FNetPlayerInfo& player = net.PlayerRecord(in.Int32());
        ReadPlayerState(in, player);
        if (player.CharCtrl) player.CharCtrl->Net_ResetCkStatePro(player);
    }
    // A match that holds the player has players: an answer to the rejoin that names none is a match that is over.
    // One that names only others is read as it comes (a chicken that got out may no longer be listed).
    if (net.rejoinAskedAt != 0 && players == 0) return net.LeaveEndedMatch("the rejoin was refused");
    net.SendData(FMsgType::DataRequestReq, {});
    // The link went before the server's clock came, at the start: it is asked for on the link that took the match up.
    if (!net.serverClockKnown) {
        net.firstTick = Clock::iclock64();
        net.SendData(FMsgType::GetTimeTickReq, ByteWriter{}.UInt8(1));
    }
    net.state = FNetworkCtrl::InMatch;
    net.askedForRejoinState = false;
    net.rejoinAskedAt = 0;
}

MatchRoster::LastGameInfo::Player LastGamePlayer(const FNetPlayerInfo& record) {
    MatchRoster::LastGameInfo::Player player;
    player.NetId = record.NetId;
    player.Name = record.Name;
    player.PlayerType = record.PlayerType;
    player.CharId = record.CharId;
    player.CharLevel = record.CharLevel;
    player.Item = {record.Item.ItemId, record.Item.Qty};
    player.Skins = record.Skins;
    return player;
}

void CloseRoom(FNetworkCtrl& net);

void ReadSelectionReconnectRes(FNetworkCtrl& net, ByteReader& in) {
    const int sceneId = in.Int32();
    *G_Dog::s_relink = 2;
    net.gassArea = in.Int32();
    SetServerClock(net, in.UInt32());
    bool ownFound = false;
    for (size_t left = in.Count(in.UInt8(), PlayerStateSize); left > 0; --left) {
        const int netId = in.Int32();
        const bool own = netId == net.myself.NetId;
        // The own record is brought up to date: what the lobby knows of this player (room, avatar) stays.
        FNetPlayerInfo record = own ? net.myself : FNetPlayerInfo{};
        record.NetId = netId;
        record.Skins.clear();
        ReadPlayerState(in, record);
        record.PlayerType = in.UInt8();
        record.CharId = in.Int16();
        record.CharLevel = in.UInt8();
        record.Item = {record.NetId, in.Int16(), in.Int16()};
        record.Name = in.Text(in.Int32());
        for (size_t skins = in.Count(in.UInt8(), 4); skins > 0; --skins) {
            const int16_t type = in.Int16();
            record.Skins.push_back({record.CharId, type, in.Int16()});
        }
        if (own) {
            ownFound = true;
            net.myself = std::move(record);
        } else if (!net.otherPlayers.try_emplace(record.NetId, std::move(record)).second) {
            throw BadMessage{"a player twice"};
        }
    }
    // A room that no longer seats the player holds no match to go back to: its map would never begin.
    if (!ownFound) {
        Log::Warning("The room of the last match no longer seats this player");
        return CloseRoom(net);
    }

    // A game started again after it died in the match knows the room only from what it stored: the backend is asked
    // about it after the match, so that the lobby shows what the settlement booked.
    const Ref<PlayerData::LastData> last = PlayerData::LastData::Instance();
    if (last->net_grInfo.roomId != net.myself.RoomId) {
        last->SetRoomInfo(ConnectionInfo::LastGamerServer(), net.myself.RoomId, 0);
    }
    net.state = FNetworkCtrl::LoadingMap;
    MatchRoster::LastGameInfo info{sceneId, false, LastGamePlayer(net.myself), {}};
    for (const auto& [id, other] : net.otherPlayers) info.others.push_back(LastGamePlayer(other));
    Log::Guarded("The lobby's rejoin", [&] {
        if (const Ref<MatchScreen> screen = net.Screen()) screen->Net_RelinkLastGame(info);
    });
    Scene::Load(net.GameSceneName.empty() ? "loadingGame" : net.GameSceneName);
}

Ref<G_LevelControl> Driver() {
    const Ref<G_LevelControl> driver = G_LevelControl::Instance();
    if (!driver) throw BadMessage{"no match is running"};
    return driver;
}

// The state of a rejoined match's objects, read whole before any of it is set: a message that fails at its last byte
// changes nothing.
struct ObjectStates {
    struct Gear {
        Vec3 place;  // Its y is its heading.
        float value = 0;
    };
    struct Ash {
        int id = 0;
        int state = 0;
    };
    struct SkillCount {
        uint8_t section = 0;
        int count = 0;
        uint32_t coolDownEnd = 0;
    };

    uint64_t destroyedBoxes = 0;
    std::vector<Gear> gears;
    std::vector<G_LevelControl::RepairRelinkInfo> repairs;
    std::vector<int> obstacles;
    std::vector<BirdRelinkInfo> birds;
    std::vector<NetTrapInfo> traps;
    std::optional<DogRelinkInfo> dog;
    std::vector<Ash> ashes;
    std::vector<SkillCount> skillCounts;
    std::optional<std::pair<uint32_t, uint32_t>> skillTimes;
    std::optional<std::vector<FNetworkCtrl::BombBox>> bombs;
};

void ReadGears(ByteReader& in, ObjectStates& states) {
    for (size_t gears = in.Count(in.UInt8(), 11); gears > 0; --gears) {
        const int index = static_cast<int>(states.gears.size());
        const float x = WorldLimits::ReadHalfPlace(in), y = WorldLimits::ReadHalfPlace(in),
                    z = WorldLimits::ReadHalfPlace(in);
        states.gears.push_back({{x, y, z}, WorldLimits::ReadAmount(in)});
        for (size_t left = in.Count(in.UInt8(), 6); left > 0; --left) {
            const int netId = in.UInt8();
            const int hp = in.UInt8();
            states.repairs.push_back({netId, index, ReadHalfPlace(in), hp});
        }
    }
}

void ReadTrailingSections(ByteReader& in, ObjectStates& states) {
    for (uint8_t section = 0; section < 4 && !in.AtEnd(); ++section) {
        if (in.UInt8() != section) continue;
        if (section == 0 || section == 1) {
            const int count = in.UInt8();
            states.skillCounts.push_back({section, count, in.UInt32()});
        } else if (section == 2) {
            const uint32_t first = in.UInt32();
            states.skillTimes = {first, in.UInt32()};
        } else {
            std::vector<FNetworkCtrl::BombBox>& bombs = states.bombs.emplace();
            for (size_t left = in.Count(in.UInt8(), 12); left > 0; --left) {
                bombs.push_back({in.Int32(), ReadHalfPlace(in), in.UInt32()});
            }
        }
    }
}

ObjectStates ReadObjectStates(ByteReader& in) {
    ObjectStates states;
    states.destroyedBoxes = in.UInt64();
    ReadGears(in, states);
    for (size_t left = in.Count(in.UInt8(), 4); left > 0; --left) states.obstacles.push_back(in.Int32());
    states.birds = BirdRelinkInfo::ReadSection(in);
    states.traps = NetTrapInfo::ReadSection(in);
    states.dog = DogRelinkInfo::ReadSection(in);
    for (size_t left = in.Count(in.UInt8(), 6); left > 0; --left) {
        const int id = in.Int32();
        in.UInt8();  // The kind of ash.
        states.ashes.push_back({id, in.UInt8()});
    }
    ReadTrailingSections(in, states);
    return states;
}

void ApplySkills(FNetworkCtrl& net, const ObjectStates& states, CharacterCtrl& me) {
    using Skill = CharacterCtrl::SkillType;
    const int character = net.myself.CharId;
    for (const ObjectStates::SkillCount& skill : states.skillCounts) {
        if (net.myself.PlayerType != 0) continue;
        if (skill.section == 0 && (character == 1 || character == 2)) {
            me.Net_ResetSkillNum(character == 1 ? Skill::trap : Skill::bullet, skill.count, skill.coolDownEnd);
        } else if (skill.section == 1 && character == 1) {
            me.Net_ResetSkillNum(Skill::bird, skill.count, skill.coolDownEnd);
        }
    }
    if (states.skillTimes) me.Net_ResetAllSkillTime(states.skillTimes->first, states.skillTimes->second);
}

void ApplyObjectStates(FNetworkCtrl& net, const ObjectStates& states, CharacterCtrl& me, G_LevelControl& driver) {
    for (int box = 0; box < DestroyableBoxes; ++box) {
        if (states.destroyedBoxes >> box & 1) me.Net_InitDestroyBox(box);
    }
    net.Gears.clear();
    for (const ObjectStates::Gear& gear : states.gears) {
        driver.Net_UpdateGearHp(static_cast<int>(net.Gears.size()), gear.value);
        net.Gears.push_back(gear.place);
    }
    driver.Net_CreateGear(net.Gears);
    driver.Net_SetRepairRelink(states.repairs);
    for (const int obstacle : states.obstacles) driver.Net_UpdateObsHp(obstacle, 0);
    G_Bird::Relink(states.birds);
    G_Trap::Relink(states.traps);
    if (states.dog) {
        net.dogDat = std::make_shared<DogData>(*states.dog);
        G_Dog::Relink(net.dogDat);
    }
    // The ash spots are set as they stand. Who tipped one, and the hunter who walked into it, were played when it
    // happened: played again here, on this player's own character, they would pull it out of its box and strike it
    // as they struck the hunter.
    for (const ObjectStates::Ash& ash : states.ashes) {
        if (ash.state == static_cast<int>(G_SceneAsh::State::over)) {
            driver.Net_AshActive(ash.id, static_cast<int>(G_SceneAsh::State::active));
        }
        driver.Net_AshActive(ash.id, ash.state);
    }
    ApplySkills(net, states, me);
    if (states.bombs) {
        net.Bombs.clear();
        for (const FNetworkCtrl::BombBox& bomb : *states.bombs) {
            driver.Net_BoomGroupInit(bomb.BoxID, bomb.Pos, bomb.ActivatedTime);
            Log::Info("Reset Bomb {} at {}", bomb.BoxID, bomb.ActivatedTime);
            net.Bombs[bomb.BoxID] = bomb;
        }
    }
}

// A rejoined match may already have been settled, and left, when the state that it asked for arrives: a late answer
// then restores nothing, or the client would take a finished match for a running one and try to reconnect to it.
// One that cannot be read restores nothing, but the link is back all the same: the match goes on as it stands, and the
// notice of the attempts goes, or it would stay over the match with no attempt to follow.
void ReadDataRequestRes(FNetworkCtrl& net, ByteReader& in) {
    if (net.state == FNetworkCtrl::Idle) return;
    const auto goOn = [&net] {
        net.state = FNetworkCtrl::InMatch;
        // The state of the objects was taken after what was held while the map loaded, and stands in for it, but
        // for the eggs, which it does not tell.
        net.ReadHeldMapNews(true);
        net.askedForRejoinState = false;
        SystemDialogs::Instance().CloseNetError();
    };
    try {
        const Ref<G_LevelControl> driver = Driver();
        const Ref<CharacterCtrl> me = net.myself.CharCtrl;
        if (!me) throw BadMessage{"no own character"};
        const ObjectStates states = ReadObjectStates(in);
        ApplyObjectStates(net, states, *me, *driver);
    } catch (const std::exception&) {
        if (G_LevelControl::Instance() && net.myself.CharCtrl) goOn();
        throw;
    }
    goOn();
}

void MarkUnlinked(FNetworkCtrl& net, int netId) {
    const auto other = net.otherPlayers.find(netId);
    if (other != net.otherPlayers.end() && other->second.CharCtrl) other->second.CharCtrl->Net_MyUnlink(true);
}

void TakeOverBots(FNetworkCtrl& net);

void ReadPlayerOffline(FNetworkCtrl& net, ByteReader& in) {
    const size_t size = in.Remaining();
    const bool hasTail = size >= OfflineTailSize && (size - OfflineTailSize) % 4 == 0;
    if (size % 4 != 0 && !hasTail) return;
    while (in.Remaining() > (hasTail ? OfflineTailSize : 0)) {
        const int netId = in.Int32();
        if (net.state == FNetworkCtrl::InMatch) {
            MarkUnlinked(net, netId);
        } else if (hasTail) {
            // Only the form that names the bot host is kept for the match start; a bare list before it means nothing.
            const std::scoped_lock lock{net.offlineMutex};
            net.offlineID.push_back(netId);
        }
    }
    if (!hasTail) return;
    in.UInt8();
    net.aiControlPlayer = in.Int32();
    if (net.aiControlPlayer == net.myself.NetId && net.state == FNetworkCtrl::InMatch) TakeOverBots(net);
}

void TakeOverBots(FNetworkCtrl& net) {
    for (auto& [id, bot] : net.otherPlayers) {
        if (!FNetPlayerInfo::IsBotId(id) || !bot.CharCtrl) continue;
        if (const Ref<BotBrain> brain = bot.CharCtrl->Get<BotBrain>()) brain->SetEnabled(true);
        bot.CharCtrl->IsAI = true;
        bot.IsAI = true;
        bot.CharCtrl->CurrentNavAgent()->SetEnabled(true);
        if (const Ref<Collider> collider = bot.CharCtrl->Get<Collider>()) collider->SetEnabled(true);
    }
}

void ReadOtherPlayerReconnectRes(FNetworkCtrl& net, ByteReader& in) {
    if (const FNetPlayerInfo* player = net.FindPlayer(in.Int32()); player && player->CharCtrl) {
        player->CharCtrl->Net_MyUnlink(false);
    }
}

constexpr int32_t HunterSide = 0;
constexpr uint8_t KeepRoomType = 3;  // A room kind that leaves the set-up's own as it is.

NetPlayerSettelInfo SettlementLine(const PlayerSettlement& player) {
    NetPlayerSettelInfo line;
    line.NetID = player.NetID;
    line.MVPPoint = line.BehaviorPoint = player.MVPPoint;
    line.Coin = player.Coin;
    line.BattleLV = player.BattleLv;
    line.BattleStar = player.BattleLvStar;
    line.BattleHonor = player.BattleHonor;
    return line;
}

// The backend's record of the match stands in for the settlement that the link missed. Its lines say who won but not
// who was caught: a chicken that lost counts as caught, one that won as escaped.
// The record names players by their accounts; the player's own line is given the net id of the match.
void EndWithBookedResult(G_LevelControl& driver, const std::vector<PlayerSettlement>& players, int account) {
    NetPlayerSettelInfo hunter;
    std::vector<NetPlayerSettelInfo> caught, escaped;
    for (const PlayerSettlement& player : players) {
        NetPlayerSettelInfo line = SettlementLine(player);
        if (player.NetID == account && driver.ownerCtrl) line.NetID = driver.ownerCtrl->NetID;
        if (player.PlayerType == HunterSide) {
            hunter = line;
        } else {
            (player.Results == 1 ? escaped : caught).push_back(line);
        }
    }
    driver.Net_SetGameOver(hunter, caught, escaped, KeepRoomType, static_cast<uint8_t>(caught.size() + escaped.size()));
}

// The server has closed the room of the match that the player tried to rejoin: it ended while the link was down, and
// its settlement never came. The backend has booked it, so its record gives the result; without one the player is
// told that the match went on without them, as after the last failed reconnection.
void EndMissedMatch(FNetworkCtrl& net) {
    const Ref<G_LevelControl> driver = G_LevelControl::Instance();
    if (!driver || driver->isLocalMode || driver->gameState != G_LevelControl::GameState::game) return;
    SystemDialogs::Instance().CloseNetError();  // No more attempts follow.
    const auto tooLate = [driver] {
        if (driver->ownerCtrl) driver->ownerCtrl->Net_MyToLate(1);
    };
    const Ref<DBClient> db = net.DB();
    const PlayerData::LastData::NetGRInfo& room = PlayerData::LastData::Instance()->net_grInfo;
    if (!db || room.roomId < 1) return tooLate();
    const int account = PlayerData::Manager::Instance()->GetPlayerPid();
    const auto take = [driver, account, tooLate](const DBClient::OptionalList<PlayerSettlement>& players) {
        if (driver->gameState != G_LevelControl::GameState::game) return;
        if (!players || std::ranges::find(*players, account, &PlayerSettlement::NetID) == players->end()) {
            return tooLate();
        }
        EndWithBookedResult(*driver, *players, account);
    };
    db->GetGameRecord(room.ip, room.roomId, room.t, {driver, take});
}

// The lobby's rejoin found the room of the match that the player left closed: the match is over, and the backend may
// have booked it after the player signed in, so that the coins and experience from the sign-in are stale. Its record
// is asked for, as after a settled match, which fetches the player's data again once it has been booked.
void AskAboutLeftRoom() {
    const int32_t roomId = ConnectionInfo::LastGameRoomID();
    if (roomId < 1) return;
    const Ref<PlayerData::Manager> player = PlayerData::Manager::Instance();
    if (!player || !player->GetDBClient()) return;
    const PlayerData::LastData::NetGRInfo& known = PlayerData::LastData::Instance()->net_grInfo;
    const uint32_t roomTime = known.roomId == roomId ? known.t : 0;
    player->Mail()->Net_GetGameRecordInfo(ConnectionInfo::LastGamerServer(), roomId, roomTime, {});
}

// The room of the match is over. A rejoin from inside a running match then ends the match as it can; the lobby's rejoin
// finds nothing to go back to, forgets the room so that it never asks for it again, and tells the player, and the
// match may have been booked meanwhile.
void CloseRoom(FNetworkCtrl& net) {
    const int mode = ConnectionInfo::IsReconnected();
    const bool fromMatch = mode == static_cast<int>(ConnectMode::InMatch) && net.PlaysOnline();
    const bool fromLobby = mode == static_cast<int>(ConnectMode::FromLobby);
    if (fromLobby) AskAboutLeftRoom();
    if (const Ref<MatchScreen> screen = net.Screen()) screen->Net_SetCanMatch();
    net.ConnectionClose();
    net.ConnectionInit("GameRoomClosed");
    ConnectionInfo::Init("GameRoomClosed");
    if (const Ref<DBClient> db = net.DB()) {
        net.serverIp = db->GameIP;
        net.serverPort = db->GamePort;
    }
    if (fromMatch) EndMissedMatch(net);
    if (fromLobby) {
        *G_Dog::s_relink = 0;
        SystemDialogs::Instance().ShowDelayResult(Tr(Txt::string_match_left_ended));
    }
}

void ReadGameRoomClosed(FNetworkCtrl& net, ByteReader&) {
    CloseRoom(net);
}

}  // namespace

void FNetworkCtrl::LeaveEndedMatch(std::string_view reason) {
    Log::Info("The match is over on the server: {}", reason);
    CloseRoom(*this);
}

namespace {

const MsgHandler Table[] = {
    Now(FMsgType::ServerAsk, ReadServerAsk),
    Now(FMsgType::GetIDReq, ReadGetIDReq),
    Now(FMsgType::GetTimeTickRes, ReadGetTimeTickRes),
    Now(FMsgType::GameCancel, ReadGameCancel),
    Now(FMsgType::ReconnectRes, ReadReconnectRes),
    Now(FMsgType::SelectionReconnectRes, ReadSelectionReconnectRes),
    Now(FMsgType::DataRequestRes, ReadDataRequestRes),
    Now(FMsgType::PlayerOffline, ReadPlayerOffline),
    Now(FMsgType::OtherPlayerReconnectRes, ReadOtherPlayerReconnectRes),
    Now(FMsgType::GameRoomClosed, ReadGameRoomClosed),
};

}  // namespace

std::span<const MsgHandler> LinkHandlers() {
    return Table;
}
