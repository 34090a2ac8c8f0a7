/*
 * Creates piles and bombs from one template and finds them again by id. Piles stay in a map, while
 * bombs leave their list when they burst or are knocked away. A bomb burst ahead of the server
 * leaves its id in burstAhead, which TakeServerExplosion uses up.
 */
#include "match/world/bombs/G_BoomManager.h"

#include "match/world/bombs/BombLooks.h"
#include "match/world/bombs/G_Boom.h"
#include "match/world/bombs/G_BoomChild.h"
#include "match/world/bombs/G_BoomGroup.h"

DEFINE_COMPONENT(G_BoomManager)

Ref<G_BoomGroup> G_BoomManager::GetBoomGroupById(int groupId) const {
    const Ref<G_BoomGroup>* pile = dic_boomGroup.Find(groupId);
    return pile ? *pile : nullptr;
}

void G_BoomManager::BoomGroupInit(int groupId, Vec3 position, uint32_t okTime) {
    // A known pile only restarts its refill and keeps its place.
    if (dic_boomGroup.Contains(groupId)) return BoomGroupReset(groupId, okTime);
    const Ref<G_BoomGroup> pile = Instantiate(obj_boom, position, {})->Require<G_BoomGroup>();
    pile->Init(groupId, okTime);
    dic_boomGroup[groupId] = pile;
}

void G_BoomManager::BoomGroupReset(int groupId, uint32_t okTime) {
    if (const auto pile = GetBoomGroupById(groupId)) pile->GroupReset(okTime);
}

void G_BoomManager::BoomGroupFly(int groupId, Vec3 hitPos) {
    // The pile itself stays; a fresh copy flies off.
    if (const auto pile = GetBoomGroupById(groupId))
        Instantiate(obj_boom, pile->object->Position(), {})->Require<G_BoomChild>()->Init(hitPos);
}

Ref<G_Boom> G_BoomManager::CreateBoomToCK() {
    // Out of sight until its carrier's next step picks it up.
    const Ref<G_Boom> bomb = Instantiate(obj_boom, {0, -10, 0}, {})->Require<G_Boom>();
    bomb->Init();
    list_boom.push_back(bomb);
    return bomb;
}

void G_BoomManager::BoomOneFly(Ref<G_Boom> bomb, Vec3 hitPos) {
    // Ends the drop state, so the fuse cannot set it off in flight.
    bomb->BoomToExp();
    bomb->Require<G_BoomChild>()->Init(hitPos);
    std::erase(list_boom, bomb);
}

bool G_BoomManager::BombListed(int boomId) const {
    return std::ranges::any_of(list_boom, [boomId](Ref<G_Boom> listed) { return listed && listed->id == boomId; });
}

void G_BoomManager::BoomOneExpAhead(int boomId) {
    // Must come before the burst, which takes the bomb off the list and would make this test fail.
    if (BombListed(boomId)) burstAhead.insert(boomId);
    BoomOneExp(boomId);
}

bool G_BoomManager::TakeServerExplosion(int boomId) {
    // Erasing uses the note up: for an id burst ahead and no longer listed, the first call returns
    // true and a second false.
    return burstAhead.erase(boomId) > 0 || BombListed(boomId);
}

void G_BoomManager::BoomOneExp(int boomId) {
    const auto bomb =
        std::ranges::find_if(list_boom, [boomId](Ref<G_Boom> listed) { return listed && listed->id == boomId; });
    // An id already burst is no longer listed, so a repeated call does nothing.
    if (bomb == list_boom.end()) return;
    BurstBomb((*bomb)->object);
    list_boom.erase(bomb);
}
