/*
 * Builds one table from message number to handler and holds deferred work until an in-match step
 * asks for it. The table is put together from all the families on first use and is only read after
 * that. Work from `Later` handlers goes through DrainLists, where Push appends under a slot's
 * lock, and Drain takes the whole list and applies it with the lock free. The small functions at
 * the end read and write places and moves as x and z.
 */
#include "net/match/MsgDispatch.h"

#include <utility>

#include "engine/core/Log.h"
#include "match/WorldLimits.h"

namespace {

// Every family of messages that the server sends, by its table.
constexpr std::span<const MsgHandler> (*Families[])() = {
    LinkHandlers,  LobbyHandlers,          PlayersHandlers, HunterHandlers,      ChickenHandlers,
    GearHandlers,  BombHandlers,           DogHandlers,     BirdAndTrapHandlers, ItemHandlers,
    SkillHandlers, CharacterSkillHandlers, RoomHandlers,
};

}  // namespace

const MsgDispatch& MsgDispatch::Instance() {
    // The static is built once, even when several threads come first together. If a family breaks
    // a rule, the constructor's exception reaches the caller and nothing is kept.
    static const MsgDispatch dispatch = [] {
        std::vector<std::span<const MsgHandler>> tables;
        for (const auto family : Families) tables.push_back(family());
        return MsgDispatch{tables};
    }();
    return dispatch;
}

MsgDispatch::MsgDispatch(std::span<const std::span<const MsgHandler>> families) {
    for (const std::span<const MsgHandler> family : families) {
        for (const MsgHandler& handler : family) {
            const FMsgInfo* info = FMsg::Find(FMsg::Number(handler.type));
            if (!info || info->direction == MsgDirection::ToServer || info->direction == MsgDirection::Unused) {
                throw std::logic_error{"a handler for a message that the server does not send"};
            }
            // The two null tests agree when both functions are set or both are missing, and either
            // case is refused.
            if ((handler.now == nullptr) == (handler.later == nullptr))
                throw std::logic_error{"a handler needs one kind"};
            const MsgHandler*& entry = byNumber[static_cast<size_t>(handler.type)];
            if (entry) throw std::logic_error{"two handlers for one message"};
            // Only the address is stored, so a family's table must outlive the dispatch, as a
            // static array does.
            entry = &handler;
        }
    }
}

const MsgHandler* MsgDispatch::Find(int32_t number) const {
    // The range is tested before the cast, since -1 would become a huge index. `Highest` itself is
    // valid because the array has one place more.
    return number >= 0 && number <= FMsg::Highest ? byNumber[static_cast<size_t>(number)] : nullptr;
}

void DrainLists::Push(DrainSlot slot, Deferred apply) {
    Slot& list = slots[static_cast<size_t>(slot)];
    const std::scoped_lock lock{list.mutex};
    list.entries.push_back(std::move(apply));
}

void DrainLists::Drain(FNetworkCtrl& net, DrainSlot first, DrainSlot end) {
    // `end` is left out: from Detect to HealingStop, the slots Detect and HealingStart are
    // drained.
    for (auto index = static_cast<size_t>(first); index < static_cast<size_t>(end); ++index) {
        Slot& list = slots[index];
        std::vector<Deferred> taken;
        {
            // The list is taken whole and the lock freed before anything runs. An entry may
            // therefore push to its own slot without a deadlock, and what it pushes waits for a
            // later drain.
            const std::scoped_lock lock{list.mutex};
            taken = std::exchange(list.entries, {});
        }
        for (const Deferred& apply : taken) {
            try {
                apply(net);
            } catch (const std::exception& error) {
                Log::Warning("Dropped a message of the match server: {}", error.what());
            }
        }
    }
}

// Entries that a running Drain has already taken are out of reach here and still run.
void DrainLists::Clear() {
    for (Slot& list : slots) {
        const std::scoped_lock lock{list.mutex};
        list.entries.clear();
    }
}

ByteWriter& WritePlace(ByteWriter& writer, Vec3 place) {
    return writer.Half(place.x).Half(place.z);
}

Vec3 ReadHalfPlace(ByteReader& reader) {
    const float x = WorldLimits::ReadHalfPlace(reader);
    return {x, 0, WorldLimits::ReadHalfPlace(reader)};
}

Vec3 ReadFloatPlace(ByteReader& reader) {
    const float x = WorldLimits::ReadPlace(reader);
    return {x, 0, WorldLimits::ReadPlace(reader)};
}

Vec3 ReadHalfMove(ByteReader& reader) {
    const float x = WorldLimits::ReadHalfSpeed(reader);
    return {x, 0, WorldLimits::ReadHalfSpeed(reader)};
}

Vec3 ReadFloatMove(ByteReader& reader) {
    const float x = WorldLimits::ReadSpeed(reader);
    return {x, 0, WorldLimits::ReadSpeed(reader)};
}
