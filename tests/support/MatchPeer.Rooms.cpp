// The match server's side of rooms: creating and joining, the online list, kicks, teams, ready flags, the start of a
// custom game, the search from a room, and the public room list.
#include <algorithm>

#include "support/MatchPeer.h"
#include "support/RoomUdpPeer.h"

namespace {

namespace Msg {
constexpr int32_t CreateCustomRoomReq = 108, CreateCustomRoomRes = 109, JoinCustomRoomReq = 118,
                  JoinCustomRoomRes = 119, NewPlayerEnterCustomRoom = 126, CheckCustomPlayerOnlineReq = 127,
                  CheckCustomPlayerOnlineRes = 128, KickPlayerReq = 131, KickPlayerRes = 132, ChangePlayerTypeReq = 133,
                  ChangePlayerTypeRes = 134, CusRoomConfirmReq = 135, CusRoomConfirmRes = 136, CusRoomBeginReq = 137,
                  CusRoomBeginRes = 138, CusRoomNotReady = 139, JoinRoomError = 140, CusMatchingReq = 147,
                  CusMatchingRes = 148, PlayerQuitCusMatchingRes = 149, CusMatchingPlayerMatchRes = 150,
                  PlayerLeave = 155, GetCustomRoomListReq = 234, GetCustomRoomListRes = 235, MakeRoomPublicReq = 238,
                  MakeRoomPublicRes = 239, SearchPublicRoomReq = 240, SearchPublicRoomRes = 241, BattleReq = 252,
                  SpecialPlayerEndPointReq = 182, SpecialPlayerEndPointRes = 183, TransferSMSReq = 184,
                  TransferSMSRes = 185;
}

constexpr size_t MostMembers = 5;

void Entry(ByteWriter& out, const MatchPeer::Seat& seat, const std::string& text) {
    out.Int32(seat.netId).UInt8(seat.side).Int16(seat.charId).Int32(static_cast<int32_t>(text.size())).Text(text);
    out.Int32(seat.avatar);
}

}  // namespace

int MatchPeer::PeerRoom::HostId(const std::vector<Client>& clients) const {
    if (!scripted.empty() && (scriptedHost || members.empty())) return scripted.front().netId;
    return members.empty() ? 0 : clients[members.front()].netId;
}

MatchPeer::PeerRoom* MatchPeer::RoomOf(size_t client) {
    for (PeerRoom& room : rooms) {
        if (std::ranges::find(room.members, client) != room.members.end()) return &room;
    }
    return nullptr;
}

// A client is a member of one room at a time: the one it makes or joins, or, after a lost link, the one it was in.
void MatchPeer::LeaveRooms(size_t client) {
    for (PeerRoom& room : rooms) std::erase(room.members, client);
}

// Members who have left, by a closed connection, drop out of their room; while the room's search waits, a member whose
// link is down keeps its place, to come back to it on a new link. So does a member whom that search brought into the
// match, until the next match: it is still one of the match's players while it is away, in its seat and in its party,
// to be settled with them.
void MatchPeer::DropAbsentMembers(PeerRoom& room) {
    if (std::ranges::find(searchingRooms, room.id) != searchingRooms.end()) return;
    const auto inParty = [&](size_t member) {
        return std::ranges::any_of(parties, [&](const std::vector<int>& party) {
            return std::ranges::find(party, clients[member].netId) != party.end();
        });
    };
    std::erase_if(room.members, [&](size_t member) { return !SessionOf(member) && !inParty(member); });
}

MatchPeer::PeerRoom* MatchPeer::FindRoom(int id) {
    const auto found = std::ranges::find(rooms, id, &PeerRoom::id);
    return found == rooms.end() ? nullptr : &*found;
}

void MatchPeer::SendToRoom(const PeerRoom* room, int32_t type, const Bytes& payload) {
    if (!room) return;
    for (const size_t member : room->members) Send(member, type, payload);
}

MatchPeer::Seat* MatchPeer::ScriptedIn(PeerRoom* room, int32_t netId) {
    if (!room) return nullptr;
    const auto found = std::ranges::find(room->scripted, netId, &Seat::netId);
    return found == room->scripted.end() ? nullptr : &*found;
}

std::vector<size_t>::iterator MatchPeer::MemberIn(PeerRoom* room, int32_t netId) {
    return room ? std::ranges::find_if(room->members, [&](size_t one) { return clients[one].netId == netId; })
                : std::vector<size_t>::iterator{};
}

// A client making a room, coming into one, and leaving it.
bool MatchPeer::EnterRoom(size_t index, const Frame& frame, PeerRoom* room) {
    Client& client = clients[index];
    ByteReader in{frame.payload};
    switch (frame.type) {
        case Msg::CreateCustomRoomReq: {
            client.seat = {client.netId, in.UInt8(), in.Int16(), in.Text(in.Int32()), 0};
            client.seat.avatar = static_cast<int16_t>(in.Int32());
            LeaveRooms(index);
            rooms.push_back({nextRoomId++, {index}, {}, false});
            Send(index, Msg::CreateCustomRoomRes, ByteWriter{}.Int32(rooms.back().id).Text(roomServer).Data());
            return true;
        }
        case Msg::JoinCustomRoomReq: {
            const int id = in.Int32();
            client.seat = {client.netId, in.UInt8(), in.Int16(), in.Text(in.Int32()), 0};
            client.seat.avatar = static_cast<int16_t>(in.Int32());
            room = FindRoom(id);
            if (room) DropAbsentMembers(*room);
            // A member whose link was cut comes back to its room on a new link.
            const bool returning = room && std::ranges::find(room->members, index) != room->members.end();
            if (!room || room->Size() == 0 || (!returning && room->Size() >= MostMembers)) {
                Send(index, Msg::JoinRoomError, ByteWriter{}.UInt8(room && room->Size() != 0 ? 2 : 0).Data());
                return true;
            }
            if (!returning) {
                ByteWriter newcomer;
                Entry(newcomer, client.seat, client.seat.name);
                SendToRoom(room, Msg::NewPlayerEnterCustomRoom, newcomer.Data());
                LeaveRooms(index);
                room->members.push_back(index);
            }
            ByteWriter answer;
            answer.Int32(room->id).Int32(static_cast<int32_t>(room->Size()));
            answer.Int32(room->HostId(clients));
            const auto scriptedEntries = [&] {
                for (const Seat& seat : room->scripted) {
                    Entry(answer, seat, seat.name + (room->scriptedReady[seat.netId] ? "_1" : "_0"));
                }
            };
            if (room->scriptedHost) scriptedEntries();
            for (const size_t member : room->members) {
                Entry(answer, clients[member].seat, clients[member].seat.name + (room->ready[member] ? "_1" : "_0"));
            }
            if (!room->scriptedHost) scriptedEntries();
            Send(index, Msg::JoinCustomRoomRes, answer.Data());
            // Its room's search went on meanwhile, and may have all its players now that it is back.
            if (returning && std::ranges::find(searchingRooms, room->id) != searchingRooms.end()) {
                Send(index, Msg::CusMatchingRes, ByteWriter{}.UInt8(1).Data());
                GatherSearches(/*ranked=*/true);
            }
            return true;
        }
        case Msg::PlayerLeave:
            if (!room) return true;
            std::erase(room->members, index);
            // Leaving a room whose search waits cancels that search for the whole room, whose other members hear
            // that a player quit it.
            if (std::erase(searchingRooms, room->id) > 0) SendToRoom(room, Msg::PlayerQuitCusMatchingRes, {});
            return true;
        default: return false;
    }
}

// The host arranging the room's members, their ready flags, and the start of its own game.
bool MatchPeer::ArrangeRoom(size_t index, const Frame& frame, PeerRoom* room) {
    ByteReader in{frame.payload};
    switch (frame.type) {
        case Msg::KickPlayerReq: {
            const int32_t kicked = in.Int32();
            SendToRoom(room, Msg::KickPlayerRes, frame.payload);
            if (const auto found = MemberIn(room, kicked); room && found != room->members.end())
                room->members.erase(found);
            if (room) std::erase_if(room->scripted, [&](const Seat& seat) { return seat.netId == kicked; });
            return true;
        }
        case Msg::ChangePlayerTypeReq: {
            const uint8_t team = in.UInt8();
            const int32_t id = in.Int32();
            if (Seat* seat = ScriptedIn(room, id)) {
                seat->side = team;
                SendToRoom(room, Msg::ChangePlayerTypeRes, frame.payload);
            } else if (const auto found = MemberIn(room, id); room && found != room->members.end()) {
                clients[*found].seat.side = team;
                SendToRoom(room, Msg::ChangePlayerTypeRes, frame.payload);
            }
            return true;
        }
        case Msg::CusRoomConfirmReq: {
            const bool ready = in.UInt8() != 0;
            const int32_t id = in.Int32();
            if (ScriptedIn(room, id)) {
                room->scriptedReady[id] = ready;
                SendToRoom(room, Msg::CusRoomConfirmRes, frame.payload);
            } else if (const auto found = MemberIn(room, id); room && found != room->members.end()) {
                room->ready[*found] = ready;
                SendToRoom(room, Msg::CusRoomConfirmRes, frame.payload);
            }
            return true;
        }
        case Msg::CusRoomBeginReq: {
            if (!room) return true;
            const int host = room->HostId(clients);
            const bool allReady = std::ranges::all_of(room->members,
                                                      [&](size_t member) {
                                                          return clients[member].netId == host || room->ready[member];
                                                      }) &&
                                  std::ranges::all_of(room->scripted, [&](const Seat& seat) {
                                      return seat.netId == host || room->scriptedReady[seat.netId];
                                  });
            if (allReady) {
                SendToRoom(room, Msg::CusRoomBeginRes, frame.payload);
            } else {
                Send(index, Msg::CusRoomNotReady, {});
            }
            return true;
        }
        default: return false;
    }
}

// Once the waiting searches have as many players as a match waits for (a room's own game: its members alone), the
// match is made for them. Only members whose links are up count, and the rooms of the others wait on.
void MatchPeer::GatherSearches(bool ranked) {
    std::erase_if(searchingRooms, [&](int id) {
        const PeerRoom* room = FindRoom(id);
        return !room || room->members.empty();
    });
    std::vector<PeerRoom*> searching;
    std::vector<size_t> searchers;
    for (const int id : searchingRooms) {
        PeerRoom* room = FindRoom(id);
        const size_t before = searchers.size();
        std::ranges::copy_if(room->members, std::back_inserter(searchers),
                             [&](size_t member) { return SessionOf(member) != nullptr; });
        if (searchers.size() > before) searching.push_back(room);
    }
    if (searching.empty() || (ranked && searchers.size() < playersPerMatch)) return;
    if (fillSearch) fillSearch(searchers);
    if (roomOpponents.empty()) return;
    SendLineUp(searching, searchers, ranked ? 1 : 2);
}

// One line-up for every room of the search: the searchers, then the players it found for the other places, under the
// first room's number. Each room is a party of its own.
void MatchPeer::SendLineUp(const std::vector<PeerRoom*>& searching, const std::vector<size_t>& searchers,
                           uint8_t kind) {
    std::vector<Seat> seats;
    for (const size_t member : searchers) seats.push_back(clients[member].seat);
    std::ranges::copy(roomOpponents, std::back_inserter(seats));
    ByteWriter lineUp;
    lineUp.Int32(searching.front()->id).Int32(static_cast<int32_t>(seats.size()));
    for (const Seat& seat : seats) {
        lineUp.Int32(seat.netId).UInt8(seat.side).Int16(seat.charId);
        lineUp.Int32(static_cast<int32_t>(seat.name.size())).Text(seat.name);
    }
    parties.clear();
    for (const PeerRoom* room : searching) {
        std::vector<int>& party = parties.emplace_back();
        for (const size_t member : room->members) {
            if (std::ranges::find(searchers, member) != searchers.end()) party.push_back(clients[member].netId);
        }
        SendToRoom(room, Msg::CusMatchingPlayerMatchRes, lineUp.Data());
        std::erase(searchingRooms, room->id);
    }
    // They take their places on the map as seats that no client stands for; the room's clients see them as players,
    // since no bot host is named.
    bots = roomOpponents;
    seatsFilled = true;
    settledKind = kind;
}

// The search from a room, and the chat between its members' room channels.
bool MatchPeer::PlayFromRoom(size_t index, const Frame& frame, PeerRoom* room) {
    ByteReader in{frame.payload};
    switch (frame.type) {
        case Msg::CusMatchingReq:
        case Msg::BattleReq: {
            SendToRoom(room, Msg::CusMatchingRes, ByteWriter{}.UInt8(1).Data());
            if (!room) return true;
            // A ranked search waits for others until the match has all the players that it waits for; a room's own
            // game is its members alone.
            if (frame.type == Msg::CusMatchingReq) searchingRooms.clear();
            if (std::ranges::find(searchingRooms, room->id) == searchingRooms.end()) searchingRooms.push_back(room->id);
            GatherSearches(frame.type == Msg::BattleReq);
            return true;
        }
        case Msg::SpecialPlayerEndPointReq:
            if (!roomUdp) return false;
            Send(index, Msg::SpecialPlayerEndPointRes, roomUdp->SpecialEndPointAnswer(in.Int32()));
            return true;
        case Msg::TransferSMSReq: {
            if (!roomUdp) return false;
            const auto [receiver, payload] = roomUdp->Relay(frame.payload);
            if (const auto found = MemberIn(room, receiver); room && found != room->members.end())
                Send(*found, Msg::TransferSMSRes, payload);
            return true;
        }
        default: return false;
    }
}

// Who is online in a room, and the public rooms.
bool MatchPeer::TellOfRooms(size_t index, const Frame& frame, PeerRoom* room) {
    ByteReader in{frame.payload};
    switch (frame.type) {
        case Msg::CheckCustomPlayerOnlineReq: {
            ByteWriter online;
            if (room) {
                if (room->scriptedHost)
                    for (const Seat& seat : room->scripted) online.Int32(seat.netId);
                for (const size_t member : room->members) online.Int32(clients[member].netId);
                if (!room->scriptedHost)
                    for (const Seat& seat : room->scripted) online.Int32(seat.netId);
            }
            Send(index, Msg::CheckCustomPlayerOnlineRes, online.Data());
            return true;
        }
        case Msg::GetCustomRoomListReq: {
            ByteWriter list;
            const auto isOpen = [&](const PeerRoom& one) {
                return one.isPublic && (!one.scripted.empty() || std::ranges::any_of(one.members, [&](size_t member) {
                           return SessionOf(member);
                       }));
            };
            const auto listed = std::ranges::count_if(rooms, isOpen);
            list.Int32(static_cast<int32_t>(listed));
            for (const PeerRoom& one : rooms) {
                if (!isOpen(one)) continue;
                int hunters = 0, chickens = 0;
                for (const Seat& seat : one.scripted) (seat.side == 0 ? hunters : chickens)++;
                for (const size_t member : one.members) {
                    if (SessionOf(member)) (clients[member].seat.side == 0 ? hunters : chickens)++;
                }
                const int ownerId = one.HostId(clients);
                const auto ownerSeat = std::ranges::find(one.scripted, ownerId, &Seat::netId);
                const Seat& owner = ownerSeat != one.scripted.end() ? *ownerSeat : clients[one.members.front()].seat;
                list.Int32(one.id).Int32(owner.netId).Int32(hunters).Int32(chickens);
                list.Int32(static_cast<int32_t>(owner.name.size())).Text(owner.name);
                list.Int32(static_cast<int32_t>(roomServer.size())).Text(roomServer);
            }
            Send(index, Msg::GetCustomRoomListRes, list.Data());
            return true;
        }
        case Msg::MakeRoomPublicReq:
            if (room) room->isPublic = in.UInt8() == 1;
            Send(index, Msg::MakeRoomPublicRes, ByteWriter{}.UInt8(room && room->isPublic ? 1 : 0).Data());
            return true;
        case Msg::SearchPublicRoomReq: {
            const PeerRoom* found = FindRoom(in.Int32());
            if (!found || found->Size() == 0) return true;
            const int ownerId = found->HostId(clients);
            const auto ownerSeat = std::ranges::find(found->scripted, ownerId, &Seat::netId);
            const Seat& owner = ownerSeat != found->scripted.end() ? *ownerSeat : clients[found->members.front()].seat;
            ByteWriter entry;
            entry.Int32(found->id).Int32(owner.netId).Int32(0).Int32(0);
            entry.Int32(static_cast<int32_t>(owner.name.size())).Text(owner.name);
            entry.Int32(static_cast<int32_t>(roomServer.size())).Text(roomServer);
            Send(index, Msg::SearchPublicRoomRes, entry.Data());
            return true;
        }
        default: return false;
    }
}

bool MatchPeer::PlayRoom(size_t index, const Frame& frame) {
    PeerRoom* room = RoomOf(index);
    // Members who have left drop out of their room when it is next spoken of.
    if (room) DropAbsentMembers(*room);
    return EnterRoom(index, frame, room) || ArrangeRoom(index, frame, room) || PlayFromRoom(index, frame, room) ||
           TellOfRooms(index, frame, room);
}
