// Items that lie on the map, and the shooter's shots.
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "match/characters/CharacterCtrl.h"
#include "match/roomareas/G_PickableItem.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/RequestWiring.h"
#include "net/match/SerializationCallbackScript.h"

using Character = Ref<CharacterCtrl>;

namespace {

constexpr size_t ReleasedItemSize = 14, DroppedItemSize = 16;

FNetworkCtrl::NItemInfo ReadItem(ByteReader& in, bool hasQuantity) {
    FNetworkCtrl::NItemInfo item;
    item.NID = in.Int32();
    item.NType = static_cast<NetItemType>(in.UInt16());
    if (hasQuantity) item.Qty = in.UInt16();
    item.Position = ReadFloatPlace(in);
    return item;
}

// The list of a match being set up. Only while the start counts down does it move the start on: a late one must not
// take a running match back to loading, nor an early one skip the server's clock.
void ReadItemReleaseRes(FNetworkCtrl& net, ByteReader& in) {
    if (in.Remaining() % ReleasedItemSize != 0) return;
    // Read whole first, so that an item that cannot be placed puts none of them on the list.
    std::vector<FNetworkCtrl::NItemInfo> items;
    while (!in.AtEnd()) items.push_back(ReadItem(in, false));
    {
        const std::scoped_lock lock{net.waitForLocker};
        net.itemWaitForCreateList.insert(net.itemWaitForCreateList.end(), items.begin(), items.end());
    }
    if (net.state == 2 || net.state == 3) net.state = 4;
}

void ReadDropItem(FNetworkCtrl& net, ByteReader& in) {
    if (in.Remaining() < DroppedItemSize || in.Remaining() % DroppedItemSize != 0) return;
    std::vector<FNetworkCtrl::NItemInfo> items;
    while (!in.AtEnd()) items.push_back(ReadItem(in, true));
    const std::scoped_lock lock{net.waitForLocker};
    net.itemWaitForCreateList.insert(net.itemWaitForCreateList.end(), items.begin(), items.end());
}

// A reveal of the dust: its start on the server's clock, its caster and the players it reached; or its caster alone.
void ReadTrueSightDustRes(FNetworkCtrl& net, ByteReader& in) {
    constexpr size_t IdSize = 4, CasterOnly = IdSize, Head = 4 + IdSize;
    const size_t size = in.Remaining();
    if (size != CasterOnly && (size < Head || (size - Head) % IdSize != 0)) {
        throw BadMessage{Format("a reveal of {0} bytes", size)};
    }
    TrueSightDust dust;
    if (size != CasterOnly) dust.StartTime = in.UInt32();
    dust.Caster = net.PlayerRecord(in.Int32()).CharCtrl;
    while (!in.AtEnd()) dust.Killers.push_back(net.PlayerRecord(in.Int32()).CharCtrl);
    const std::scoped_lock lock{net.trueSightLocker};
    net.trueSightDusts.push_back(std::move(dust));
}

void ReadShootingRes(FNetworkCtrl& net, ByteReader& in) {
    constexpr int LetGo = -2, Missed = -1;
    const int target = in.Int32();
    const FNetPlayerInfo* hunter = net.Killer();
    if (!hunter) throw BadMessage{"a shot without a hunter"};
    const Character shooter = hunter->CharCtrl;
    if (target == Missed || target == LetGo || !FNetPlayerInfo::IsPlayerId(target)) {
        if (shooter) shooter->Net_SetMyShooterNo(target == Missed);
        return;
    }
    const int health = in.UInt8();
    // A hit on somebody who is not in the match fails the message, whether or not the hunter stands on the map.
    const Character chicken = net.ChickenOf(target);
    if (!shooter || !chicken) return;
    shooter->Net_SetMyShooterCk(chicken, health);
    chicken->Net_SetCkHP(health, false);
}

const MsgHandler Table[] = {
    Now(FMsgType::ItemReleaseRes, ReadItemReleaseRes),
    Now(FMsgType::DropItem, ReadDropItem),
    Now(FMsgType::TrueSightDustRes, ReadTrueSightDustRes),
    Now(FMsgType::ShootingRes, ReadShootingRes),
};

void WireShot(FNetworkCtrl& net, CharacterCtrl& character, bool isBot) {
    character.Net_OnShooterNo.Add(&net, [&net, isBot](Character shooter, bool fired) {
        if (isBot) return net.SendData(FMsgType::AI_ShootingReq, ByteWriter{}.Int32(shooter->NetID).UInt8(fired));
        net.SendData(FMsgType::ShootingReq, ByteWriter{}.UInt8(fired ? 1 : 0));
    });
}

const RequestWire Wires[] = {WireShot};

}  // namespace

std::span<const MsgHandler> ItemHandlers() {
    return Table;
}

std::span<const RequestWire> ItemWires() {
    return Wires;
}

// Items of a kind that the map has no template for, or with an id already on the map, are left out.
void FNetworkCtrl::InitItem() {
    const std::scoped_lock lock{waitForLocker};
    if (!ItemPrefabs) return;
    for (NItemInfo& item : itemWaitForCreateList) {
        const auto kind = ItemPrefabs->ItemDictionary.find(item.NType);
        if (kind == ItemPrefabs->ItemDictionary.end() || itemList.contains(item.NID)) {
            Log::Warning("Left out item {} of kind {}", item.NID, static_cast<int>(item.NType));
            continue;
        }
        item.ItemObject = Instantiate(kind->second, item.Position, {});
        const Ref<G_PickableItem> pickable = item.ItemObject->GetOrAdd<G_PickableItem>();
        pickable->NID = item.NID;
        pickable->NType = item.NType;
        pickable->Number = item.Qty;  // None for an item of the map's own; a dropped one says how many.
        pickable->NPickUp = {this, [this](NetItemType, int id, int number) {
                                 SendData(FMsgType::PickUpReq, ByteWriter{}.Int32(id).Int32(number));
                             }};
        itemList[item.NID] = item;
    }
    itemWaitForCreateList.clear();
}
