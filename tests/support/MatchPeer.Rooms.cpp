// The match server's side of rooms: creating and joining, the online list, kicks, teams, ready flags, the start of a
// custom game, the search from a room, and the public room list.
#include <algorithm>

#include "support/MatchPeer.h"

namespace {

namespace Msg {
constexpr int32_t CreateCustomRoomReq = 108, CreateCustomRoomRes = 109, JoinCustomRoomReq = 118,
                  JoinCustomRoomRes = 119, NewPlayerEnterCustomRoom = 126, CheckCustomPlayerOnlineReq = 127,
                  CheckCustomPlayerOnlineRes = 128, KickPlayerReq = 131, KickPlayerRes = 132,
                  ChangePlayerTypeReq = 133, ChangePlayerTypeRes = 134, CusRoomConfirmReq = 135,
                  CusRoomConfirmRes = 136, CusRoomBeginReq = 137, CusRoomBeginRes = 138, CusRoomNotReady = 139,
                  JoinRoomError = 140, CusMatchingReq = 147, CusMatchingRes = 148, CusMatchingPlayerMatchRes = 150,
                  PlayerLeave = 155, GetCustomRoomListReq = 234, GetCustomRoomListRes = 235, MakeRoomPublicReq = 238,
                  MakeRoomPublicRes = 239, SearchPublicRoomReq = 240, SearchPublicRoomRes = 241, BattleReq = 252;
}

constexpr size_t MostMembers = 5;

void Entry(ByteWriter& out, const MatchPeer::Seat& seat, const std::string& text) {
    out.Int32(seat.netId).UInt8(seat.side).Int16(seat.charId).Int32(static_cast<int32_t>(text.size())).Text(text);
    out.Int32(seat.avatar);
}

}  // namespace

MatchPeer::PeerRoom* MatchPeer::RoomOf(size_t client) {
    for (PeerRoom& room : rooms) {
        if (std::ranges::find(room.members, client) != room.members.end()) return &room;
    }
    return nullptr;
}

MatchPeer::PeerRoom* MatchPeer::FindRoom(int id) {
    const auto found = std::ranges::find(rooms, id, &PeerRoom::id);
    return found == rooms.end() ? nullptr : &*found;
}

bool MatchPeer::PlayRoom(size_t index, const Frame& frame) {
    Client& client = clients[index];
    ByteReader in{frame.payload};
    PeerRoom* room = RoomOf(index);
    // Members who have left, by a closed connection, drop out of their room when it is next spoken of.
    if (room) std::erase_if(room->members, [&](size_t member) { return !SessionOf(member); });
    const auto toRoom = [&](int32_t type, const Bytes& payload) {
        if (!room) return;
        for (const size_t member : room->members) Send(member, type, payload);
    };
    const auto memberOf = [&](int32_t netId) {
        return room ? std::ranges::find_if(room->members, [&](size_t one) { return clients[one].netId == netId; })
                    : std::vector<size_t>::iterator{};
    };
    switch (frame.type) {
        case Msg::CreateCustomRoomReq: {
            client.seat = {client.netId, in.UInt8(), in.Int16(), in.Text(in.Int32()), 0};
            client.seat.avatar = static_cast<int16_t>(in.Int32());
            rooms.push_back({nextRoomId++, {index}, {}, false});
            Send(index, Msg::CreateCustomRoomRes, ByteWriter{}.Int32(rooms.back().id).Text(roomServer).Data());
            return true;
        }
        case Msg::JoinCustomRoomReq: {
            const int id = in.Int32();
            client.seat = {client.netId, in.UInt8(), in.Int16(), in.Text(in.Int32()), 0};
            client.seat.avatar = static_cast<int16_t>(in.Int32());
            room = FindRoom(id);
            if (room) std::erase_if(room->members, [&](size_t member) { return !SessionOf(member); });
            if (!room || room->members.empty() || room->members.size() >= MostMembers) {
                Send(index, Msg::JoinRoomError, ByteWriter{}.UInt8(room && !room->members.empty() ? 2 : 0).Data());
                return true;
            }
            ByteWriter newcomer;
            Entry(newcomer, client.seat, client.seat.name);
            toRoom(Msg::NewPlayerEnterCustomRoom, newcomer.Data());
            room->members.push_back(index);
            ByteWriter answer;
            answer.Int32(room->id).Int32(static_cast<int32_t>(room->members.size()));
            answer.Int32(clients[room->members.front()].netId);
            for (const size_t member : room->members) {
                Entry(answer, clients[member].seat, clients[member].seat.name + (room->ready[member] ? "_1" : "_0"));
            }
            Send(index, Msg::JoinCustomRoomRes, answer.Data());
            return true;
        }
        case Msg::CheckCustomPlayerOnlineReq: {
            ByteWriter online;
            if (room) {
                for (const size_t member : room->members) online.Int32(clients[member].netId);
            }
            Send(index, Msg::CheckCustomPlayerOnlineRes, online.Data());
            return true;
        }
        case Msg::KickPlayerReq: {
            const int32_t kicked = in.Int32();
            toRoom(Msg::KickPlayerRes, frame.payload);
            if (const auto found = memberOf(kicked); room && found != room->members.end()) room->members.erase(found);
            return true;
        }
        case Msg::ChangePlayerTypeReq: {
            const uint8_t team = in.UInt8();
            if (const auto found = memberOf(in.Int32()); room && found != room->members.end()) {
                clients[*found].seat.side = team;
                toRoom(Msg::ChangePlayerTypeRes, frame.payload);
            }
            return true;
        }
        case Msg::CusRoomConfirmReq: {
            const bool ready = in.UInt8() != 0;
            if (const auto found = memberOf(in.Int32()); room && found != room->members.end()) {
                room->ready[*found] = ready;
                toRoom(Msg::CusRoomConfirmRes, frame.payload);
            }
            return true;
        }
        case Msg::CusRoomBeginReq: {
            if (!room) return true;
            const bool allReady = std::ranges::all_of(room->members, [&](size_t member) {
                return member == room->members.front() || room->ready[member];
            });
            if (allReady) {
                toRoom(Msg::CusRoomBeginRes, frame.payload);
            } else {
                Send(index, Msg::CusRoomNotReady, {});
            }
            return true;
        }
        case Msg::CusMatchingReq:
        case Msg::BattleReq: {
            toRoom(Msg::CusMatchingRes, ByteWriter{}.UInt8(1).Data());
            if (!room || roomOpponents.empty()) return true;
            ByteWriter lineUp;
            std::vector<Seat> seats;
            for (const size_t member : room->members) seats.push_back(clients[member].seat);
            std::ranges::copy(roomOpponents, std::back_inserter(seats));
            lineUp.Int32(room->id).Int32(static_cast<int32_t>(seats.size()));
            for (const Seat& seat : seats) {
                lineUp.Int32(seat.netId).UInt8(seat.side).Int16(seat.charId);
                lineUp.Int32(static_cast<int32_t>(seat.name.size())).Text(seat.name);
            }
            toRoom(Msg::CusMatchingPlayerMatchRes, lineUp.Data());
            return true;
        }
        case Msg::PlayerLeave:
            if (room) std::erase(room->members, index);
            return true;
        case Msg::GetCustomRoomListReq: {
            ByteWriter list;
            const auto listed = std::ranges::count_if(rooms, [&](const PeerRoom& one) {
                return one.isPublic && std::ranges::any_of(one.members, [&](size_t member) { return SessionOf(member); });
            });
            list.Int32(static_cast<int32_t>(listed));
            for (const PeerRoom& one : rooms) {
                if (!one.isPublic || std::ranges::none_of(one.members, [&](size_t m) { return SessionOf(m); })) continue;
                int hunters = 0, chickens = 0;
                for (const size_t member : one.members) (clients[member].seat.side == 0 ? hunters : chickens)++;
                const Seat& owner = clients[one.members.front()].seat;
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
            if (!found || found->members.empty()) return true;
            const Seat& owner = clients[found->members.front()].seat;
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
