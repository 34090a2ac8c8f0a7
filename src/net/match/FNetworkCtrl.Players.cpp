// The characters of an online match: setting them up when the map is loaded, sending this client's moves and its
// bots', and putting the others where the server says they are.
#include "net/match/FNetworkCtrl.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/scene/SceneObject.h"
#include "match/WorldLimits.h"
#include "match/characters/CharacterCtrl.h"
#include "match/characters/G_CharacterState.h"
#include "match/characters/MoveState.h"
#include "match/world/driver/G_LevelControl.h"
#include "net/match/ConnectionInfo.h"
#include "net/match/RequestWiring.h"
#include "net/transport/NetworkClock.h"

using Character = Ref<CharacterCtrl>;

namespace {

// Both sizes include a 4-byte player id, which leaves 16 bytes for place and direction in floats
// and 8 in halves. They have to change together with the read loops that use them.
constexpr size_t CorrectedMoveSize = 20, RelayedMoveSize = 12;

// True, and restarts the interval, when it has passed since the stamp.
bool TakeTurn(int64_t& stamp, int64_t intervalMs) {
    // The new interval counts from the moment the turn is taken, not from when it fell due, so a
    // late call causes no burst afterwards. With an interval of 100 and a stamp of 1000, a call at
    // 1099 fails, one at 1130 succeeds, and the next turn comes at 1230 at the earliest.
    const int64_t now = Clock::iclock64();
    if (now - stamp < intervalMs) return false;
    stamp = now;
    return true;
}

// Every player that a message moves is looked up before any of them moves: a message that fails changes nothing.
void CheckMovers(const FNetworkCtrl& net, const std::vector<MoveState>& moves) {
    for (const MoveState& move : moves) {
        if (!net.otherPlayers.contains(move.NetId))
            throw BadMessage{Format("a move of player {0}, who is not in the match", move.NetId)};
    }
}

void SetOtherPlayerMoveState(FNetworkCtrl& net, const MoveState& move) {
    // The lookup finds its record because both callers run CheckMovers over the whole message
    // first.
    FNetPlayerInfo& player = net.otherPlayers.at(move.NetId);
    // A player whose character does not exist yet is passed over without an error; no status
    // request goes out and the id stays out of playersNearBy.
    if (!player.CharCtrl) return;
    player.LastUpdate = Clock::iclock64();
    player.CharCtrl->InputDir = move.Direction;
    player.CharCtrl->NetWarpPostion(move.Position, false);
    // insert reports true only for an id that was not in the set yet, so the status is asked for
    // at a player's first move and not again while the id stays there.
    if (net.playersNearBy.insert(move.NetId).second) {
        net.SendData(FMsgType::CheckPlayerStatusReq, ByteWriter{}.Int32(move.NetId));
    }
}

void ReadPlayerMoveRes(FNetworkCtrl& net, ByteReader& in) {
    const Vec3 corrected = ReadFloatPlace(in);
    std::vector<MoveState> moves;
    // The correction at the front counts even if the list behind it is empty or of an odd length.
    // A rest of 40 bytes gives two moves; one of 30 gives none, and the correction is still
    // applied.
    if (in.Remaining() > 0 && in.Remaining() % CorrectedMoveSize == 0) {
        while (!in.AtEnd()) {
            // The reference holds only until the next emplace_back may move the elements, so the
            // move is filled completely within this pass.
            MoveState& move = moves.emplace_back();
            move.NetId = in.Int32();
            move.Position = ReadFloatPlace(in);
            move.Direction = ReadFloatMove(in);
        }
    }
    CheckMovers(net, moves);
    // The warp itself waits for ResetMyPos in the in-match step. If several corrections arrive
    // before that step, the last one wins. Setting both fields after CheckMovers keeps a refused
    // message from leaving a correction behind.
    net.needWrapPos = true;
    net.wrapPos = corrected;
    for (const MoveState& move : moves) SetOtherPlayerMoveState(net, move);
}

void ReadOtherPlayerMoveRes(FNetworkCtrl& net, ByteReader& in) {
    // With no correction in front, the list is the whole message, so an odd length drops it
    // entirely: 24 bytes are two moves, 25 bytes are none.
    if (in.Remaining() == 0 || in.Remaining() % RelayedMoveSize != 0) return;
    std::vector<MoveState> moves;
    while (!in.AtEnd()) {
        MoveState& move = moves.emplace_back();
        move.NetId = in.Int32();
        move.Position = ReadHalfPlace(in);
        move.Direction = ReadHalfMove(in);
    }
    CheckMovers(net, moves);
    for (const MoveState& move : moves) {
        SetOtherPlayerMoveState(net, move);
        // The record takes the place even when the player has no character yet, and
        // InitializePlayer later creates the character at the record's Position.
        net.otherPlayers.at(move.NetId).Position = move.Position;
    }
}

void ReadPlayerMoveBack(FNetworkCtrl& net, ByteReader& in) {
    const Vec3 place = ReadHalfPlace(in);
    // Record and object are both set: without a character the record alone keeps the place, and
    // InitializePlayer warps the character there once it exists.
    net.myself.Position = place;
    if (net.myself.CharCtrl) net.myself.CharCtrl->object->SetPosition(place);
}

// Stands in the table for answers that need no action; their content is left unread.
void ReadNothing(FNetworkCtrl&, ByteReader&) {}

// Health is a chicken's: news of the hunter's would play a chicken's hit on him.
void ReadSyncChkHP(FNetworkCtrl& net, ByteReader& in) {
    // An id that is not in the match, or that belongs to the hunter, throws here before any health
    // is touched. A null result only means that the character does not exist yet.
    const Ref<CharacterCtrl> chicken = net.ChickenOf(in.Int32());
    const int health = in.UInt8();
    if (chicken) chicken->Net_SetCkHP(health, false);
}

void ReadSyncMultiplePlayersHP(FNetworkCtrl& net, ByteReader& in) {
    constexpr int FullHealth = 2;
    // The message carries no count, so ids are read for as long as four bytes remain: 13 bytes
    // give three ids and leave one byte unread.
    while (in.Remaining() >= sizeof(int32_t)) {
        if (const Ref<CharacterCtrl> chicken = net.ChickenOf(in.Int32())) chicken->Net_SetCkHP(FullHealth, false);
    }
}

// Only a running match removes a player: sent before, it would stop the match from ever starting.
void ReadAFKRes(FNetworkCtrl& net, ByteReader&) {
    if (net.state != FNetworkCtrl::InMatch) return Log::Warning("Dropped a removal for standing idle outside a match");
    net.state = FNetworkCtrl::RemovedForInactivity;
}

void ReadDayChanged(FNetworkCtrl& net, ByteReader& in) {
    // Read only to step over it, since the area follows this byte.
    in.UInt8();
    // Only kept here: InitializePlayer passes it to Net_CreateBox when the match is set up.
    net.gassArea = in.Int32();
}

// The bytes that ReadSettlement takes: two Int32 make 8, three Int16 make 6, and the amount has
// the other 4. ReadSettlements gives this size to in.Count along with the announced count, so a
// field added to the record must be added here too.
constexpr size_t SettlementSize = 18;

NetPlayerSettelInfo ReadSettlement(ByteReader& in) {
    NetPlayerSettelInfo record;
    record.NetID = in.Int32();
    record.Coin = in.Int32();
    // The message has one amount for both fields.
    record.MVPPoint = record.BehaviorPoint = WorldLimits::ReadAmount(in);
    record.BattleLV = in.Int16();
    record.BattleStar = in.Int16();
    record.BattleHonor = in.Int16();
    return record;
}

std::vector<NetPlayerSettelInfo> ReadSettlements(ByteReader& in) {
    const int32_t count = in.Int32();
    std::vector<NetPlayerSettelInfo> records;
    // A count of zero or less means an empty list and never reaches in.Count; a -3 turned into
    // size_t would otherwise be a huge number.
    for (size_t left = count < 1 ? 0 : in.Count(count, SettlementSize); left > 0; --left) {
        records.push_back(ReadSettlement(in));
    }
    return records;
}

// Read whole first: a short message ends nothing. A match that has not begun yet cannot end, so a settlement that
// comes once the match has formed, while its start counts down, its map loads or in the frame that brings the map,
// waits until it has: dropped, it would leave the player in a match that nothing ends.
void ReadGameSettle(FNetworkCtrl& net, ByteReader& in) {
    // The reads follow the order of the message: room kind, hunter, the dead, the escaped, chicken
    // groups. Each list starts where the one before it ended, so none of them can be moved.
    const uint8_t roomKind = in.UInt8();
    const NetPlayerSettelInfo hunter = ReadSettlement(in);
    const std::vector<NetPlayerSettelInfo> dead = ReadSettlements(in);
    const std::vector<NetPlayerSettelInfo> escaped = ReadSettlements(in);
    const uint8_t chickenGroups = in.UInt8();
    const Ref<G_LevelControl> driver = G_LevelControl::Instance();
    const bool begun = driver && driver->IsInit();
    // The range relies on the order of the state constants: a state inserted between Starting and
    // MapLoaded makes a settlement wait as well.
    if (!begun && net.state >= FNetworkCtrl::Starting && net.state <= FNetworkCtrl::MapLoaded) {
        // The first one held is the match's end; a later one would change its result.
        if (net.heldSettlement) return Log::Warning("Dropped a second settlement of the match");
        // The records are captured by copy, because the locals are gone by the time the match
        // begins. The level comes in as an argument since it may not exist yet.
        net.heldSettlement = [=](G_LevelControl& match) {
            match.Net_SetGameOver(hunter, dead, escaped, roomKind, chickenGroups);
        };
        return;
    }
    // Reached when the match has begun or when the state is outside the waiting range; without a
    // level there is nothing that could take the result.
    if (!driver) throw BadMessage{"a settlement outside a match"};
    driver->Net_SetGameOver(hunter, dead, escaped, roomKind, chickenGroups);
}

// The readers above are reached only through this table, so a new one needs its row here.
const MsgHandler Table[] = {
    Now(FMsgType::GameSettle, ReadGameSettle),
    Now(FMsgType::PlayerMoveRes, ReadPlayerMoveRes),
    Now(FMsgType::OtherPlayerMoveRes, ReadOtherPlayerMoveRes),
    Now(FMsgType::PlayerMoveBack, ReadPlayerMoveBack),
    Now(FMsgType::CheckPlayerStatusRes, ReadNothing),
    Now(FMsgType::SyncChkHP, ReadSyncChkHP),
    Now(FMsgType::SyncMultiplePlayersHP, ReadSyncMultiplePlayersHP),
    Now(FMsgType::AFKRes, ReadAFKRes),
    Now(FMsgType::DayChanged, ReadDayChanged),
    Now(FMsgType::GetEscapeLineRes, ReadNothing),
};

// The part that both move requests share: PlayerMove puts a number behind it for the own character
// and the bot's id in front of it for a bot.
ByteWriter MovePayload(const CharacterCtrl& character) {
    ByteWriter payload;
    WritePlace(payload, character.object->Position());
    // The returned expression is a call and not the plain local, so without std::move the bytes
    // would be copied.
    return std::move(WritePlace(payload, character.InputDir));
}

}  // namespace

// The span points at a table of static lifetime, so the caller may keep it.
std::span<const MsgHandler> PlayersHandlers() {
    return Table;
}

// ---- Records. ----

FNetPlayerInfo* FNetworkCtrl::FindPlayer(int netId) {
    // The own record lives outside otherPlayers and has to be compared first. The pointer is good
    // only while the record stays in place, so it should not be kept across a change of the match.
    if (netId == myself.NetId) return &myself;
    const auto found = otherPlayers.find(netId);
    return found == otherPlayers.end() ? nullptr : &found->second;
}

// For ids that come from a message: where FindPlayer returns null, this throws BadMessage, so its
// callers need no check of their own.
FNetPlayerInfo& FNetworkCtrl::PlayerRecord(int netId) {
    if (FNetPlayerInfo* player = FindPlayer(netId)) return *player;
    throw BadMessage{Format("player {0} is not in the match", netId)};
}

namespace {

// The side is judged by the character. While there is none, nothing can be checked and null comes
// back, so callers must handle null even for a valid id.
Ref<CharacterCtrl> OnSide(FNetPlayerInfo& player, bool chicken) {
    const Ref<CharacterCtrl> character = player.CharCtrl;
    if (character && character->IsChicken() != chicken)
        throw BadMessage{Format("player {0} is not {1}", player.NetId, chicken ? "a chicken" : "the hunter")};
    return character;
}

}  // namespace

// There are three outcomes: the chicken's character, null while the player has none, or BadMessage
// for an unknown id or a character on the other side.
Ref<CharacterCtrl> FNetworkCtrl::ChickenOf(int netId) {
    return OnSide(PlayerRecord(netId), true);
}

Ref<CharacterCtrl> FNetworkCtrl::HunterOf(int netId) {
    return OnSide(PlayerRecord(netId), false);
}

// Found afresh each time: a player may change sides, and a rejoin or the next match replaces the records.
const FNetPlayerInfo* FNetworkCtrl::Killer() const {
    // The type from the line-up names the hunter, but a character that is a chicken now overrules
    // it. A player without a character is judged by the type alone.
    const auto isHunter = [](const FNetPlayerInfo& player) {
        return player.PlayerType == static_cast<uint8_t>(CharGroupType::lm) &&
               !(player.CharCtrl && player.CharCtrl->IsChicken());
    };
    if (isHunter(myself)) return &myself;
    for (const auto& [id, player] : otherPlayers) {
        if (isHunter(player)) return &player;
    }
    // Callers have to expect null: until the line-up has set the types, nobody may match.
    return nullptr;
}

// The result is a list of its own, so callers can walk it while otherPlayers changes. This
// client's character is not in it.
std::vector<Character> FNetworkCtrl::OtherCharacters() const {
    std::vector<Character> characters;
    for (const auto& [id, player] : otherPlayers) {
        if (player.CharCtrl) characters.push_back(player.CharCtrl);
    }
    return characters;
}

// ---- Setting the match up. ----

namespace {

// A character whose template flags it as the killer starts with that health, whatever the server says of the player.
void StartAsKiller(CharacterCtrl& character) {
    if (character.IsKiller && character.CurrentState) character.CurrentState->HP = CharacterCtrl::KillerHealth;
}

}  // namespace

// Places this client's character first, then creates the others, and leaves the start of the match
// to MatchStartRoutine, which waits for the level. The players' records and matchingPlayer must be
// filled before the call.
void FNetworkCtrl::InitializePlayer() {
    isInit = true;
    const Ref<G_LevelControl> driver = G_LevelControl::Instance();
    if (driver) {
        driver->Net_CreateBox(gassArea);
        WireDriverRequests(*this, *driver);
    }

    if (const Character me = myself.CharCtrl) {
        me->NetWarpPostion(myself.Position, true);
        me->NetSetIsKiller(myself.IsKiller);
        StartAsKiller(*me);
        me->NetID = myself.NetId;
        // Online a character finds who it is in the set-up by its net id.
        me->Net_SetCharType({});
        WireOwnRequests(*this, me);
    }
    // The side comes from the line-up by net id; without an entry the record keeps the type it
    // had. Killer and UpdateTimespaceChickenStatus depend on this value.
    for (const PlayerInfo& entry : matchingPlayer) {
        if (entry.netId != myself.NetId) continue;
        myself.PlayerType = static_cast<uint8_t>(entry.group);
        myself.CharId = static_cast<int16_t>(entry.cType);
    }

    // One client plays the bots for the whole match, and the comparison tells whether it is this
    // one. PlayerMove uses the same test before it sends their moves.
    const bool hostsBots = aiControlPlayer == myself.NetId;
    for (auto& [id, player] : otherPlayers) {
        Log::Guarded("Setting up another player", [&] {
            const bool isBot = id < FNetPlayerInfo::LowestPlayerId;
            const Prefab& kind = isBot ? OtherAIPrefab : OtherPlayerPrefab;
            player.playerObject = Instantiate(kind, player.Position, {});
            // The copy loses whatever tag its prefab carries, so a search by tag does not find it.
            player.playerObject->tag.clear();
            player.CharCtrl = player.playerObject->Require<CharacterCtrl>();
            if (isBot) {
                // A bot may have no brain component. On a client that does not host the bots the
                // brain is switched off, as their moves come from the server there.
                if (const Ref<BotBrain> brain = player.CharCtrl->Get<BotBrain>()) brain->SetEnabled(hostsBots);
                player.CharCtrl->IsAI = player.IsAI = hostsBots;
                // Every client walks the bots on the mesh; only their host's brain steers them.
                player.CharCtrl->CurrentNavAgent()->SetEnabled(true);
                player.CharCtrl->NetWarpPostion(player.Position, true);
                StartAsKiller(*player.CharCtrl);
            } else {
                player.CharCtrl->IsAI = false;
                if (const Ref<BotBrain> brain = player.CharCtrl->Get<BotBrain>()) brain->SetEnabled(false);
            }
            player.CharCtrl->NetID = id;
            // Only a bot that is played here raises requests, whichever client hosts it later.
            if (isBot) WireBotRequests(*this, player.CharCtrl);
            player.CharCtrl->NetSetIsKiller(player.IsKiller);
            // Starts the clock at set-up, so that the time since the last move is not measured
            // from an old stamp.
            player.LastUpdate = Clock::iclock64();
            StartRoutine(SetFirstPositionLater(player.CharCtrl, player.Position));
            const auto entry = std::ranges::find(matchingPlayer, id, &PlayerInfo::netId);
            if (entry != matchingPlayer.end()) {
                player.PlayerType = static_cast<uint8_t>(entry->group);
                player.CharId = static_cast<int16_t>(entry->cType);
            }
            player.CharCtrl->Net_SetCharType({});
        });
    }
    if (driver) driver->Net_SetOtherPlayerOk();
    StartRoutine("MatchStart", MatchStartRoutine());
}

// The parameters are taken by value because the routine goes on after its caller has returned;
// references would dangle after the wait.
Routine FNetworkCtrl::SetFirstPositionLater(Character character, Vec3 position) {
    co_await NextFrame{};
    // Tested after the wait, since the character may be gone by the next frame.
    if (character) character->NetWarpPostion(position, true);
}

Routine FNetworkCtrl::MatchStartRoutine() {
    // The level is looked up again at each check, because it may not exist yet when the routine
    // starts.
    co_await Until{[] {
        const Ref<G_LevelControl> driver = G_LevelControl::Instance();
        return driver && driver->IsInit();
    }};
    const Ref<G_LevelControl> driver = G_LevelControl::Instance();
    // Despite its name, IsReconnected gives a connect mode and not a yes or no. FromLobby is the
    // return to a running match: its state is requested from the server, and this branch does not
    // set InMatch itself.
    if (ConnectionInfo::IsReconnected() == static_cast<int>(ConnectionInfo::ConnectMode::FromLobby)) {
        SendData(FMsgType::DataRequestReq, {});
        askedForRejoinState = true;
        if (myself.CharCtrl) myself.CharCtrl->Net_ResetCkStatePro(myself);
        for (const auto& [id, player] : otherPlayers) {
            if (player.CharCtrl) player.CharCtrl->Net_ResetCkStatePro(player);
        }
    } else {
        for (const auto& [box, bomb] : Bombs) driver->Net_BoomGroupInit(bomb.BoxID, bomb.Pos, 0);
        driver->Net_CreateGear(Gears);
        // Set before the held news is read, so that its handling finds a running match;
        // ReadAFKRes, for one, drops its message in any other state.
        state = InMatch;
        ReadHeldMapNews();
    }
    ConnectionInfo::SetLastGameRoomID(myself.RoomId);
    // Back to the default only after the branch above has read the mode; otherwise the next match
    // would be taken for a return.
    ConnectionInfo::SetIsReconnected(static_cast<int>(ConnectionInfo::ConnectMode::NewMatch));
    // offlineID is shared under this mutex. The lock is taken after the last wait, so the routine
    // is never suspended while holding it.
    const std::scoped_lock lock{offlineMutex};
    for (const int netId : offlineID) {
        if (netId == myself.NetId) continue;
        const auto other = otherPlayers.find(netId);
        // Covers players who went offline before their characters could show it.
        if (other != otherPlayers.end() && other->second.CharCtrl) other->second.CharCtrl->Net_MyUnlink(true);
    }
}

// ---- The in-match step. ----

void FNetworkCtrl::StepInMatch() {
    // The order matters: the own move goes out before a pending correction is applied, so the
    // corrected place is first sent with the next move. Each Drain begins at the slot that the one
    // before it named as its end, which puts the far-player request and the dogs' step between
    // fixed groups of news.
    CheckAFK();
    PlayerMove();
    UpdateTimespaceChickenStatus();
    ResetMyPos();
    drains.Drain(*this, DrainSlot::Detect, DrainSlot::RepairObs);
    SyncFarPlayerRequire();
    drains.Drain(*this, DrainSlot::RepairObs, DrainSlot::DogPursuit);
    DogMoveStep();
    drains.Drain(*this, DrainSlot::DogPursuit, DrainSlot::Count);
}

void FNetworkCtrl::CheckAFK() {
    // The exchange sets the flag as it tests it, so the request goes out once and again only after
    // something clears checkAFK.
    if (std::exchange(checkAFK, true)) return;
    SendData(FMsgType::AFKReq, ByteWriter{}.UInt8(1));
}

void FNetworkCtrl::PlayerMove() {
    const Character me = myself.CharCtrl;
    // The character is tested first, so that no turn is used up while there is nothing to send.
    if (me && TakeTurn(lastDirSend, MoveIntervalMs)) {
        SendData(FMsgType::PlayerMoveReq, MovePayload(*me).UInt16(0));
    }
    if (myself.NetId != aiControlPlayer || !TakeTurn(lastAiMoveData, MoveIntervalMs)) return;
    for (const auto& [id, bot] : otherPlayers) {
        // Only ids below -9999 are sent as bots: -10000 passes, -9999 does not.
        if (id >= -9999 || !bot.CharCtrl) continue;
        ByteWriter payload;
        payload.Int32(id).Append(MovePayload(*bot.CharCtrl));
        SendData(FMsgType::AI_PlayerMoveReq, payload);
    }
}

void FNetworkCtrl::UpdateTimespaceChickenStatus() {
    if (myself.PlayerType != FNetPlayerInfo::ChickenSide || !TakeTurn(lastUpdateTSStatus, SnapshotIntervalMs)) return;
    SendData(FMsgType::SnapshotReq, ByteWriter{}.UInt8(1));
}

void FNetworkCtrl::ResetMyPos() {
    // The flag is cleared even if there is no character to move, so an old correction does not hit
    // one that is created later.
    if (!std::exchange(needWrapPos, false)) return;
    if (myself.CharCtrl) myself.CharCtrl->NetWarpPostion(wrapPos, true);
}

void FNetworkCtrl::SyncFarPlayerRequire() {
    // Sent by time alone, without a look at playersNearBy.
    if (TakeTurn(lastSyncFarPlayerTime, farSyncIntervalMs))
        SendData(FMsgType::CheckFarPlayerPosReq, ByteWriter{}.UInt8(1));
}
