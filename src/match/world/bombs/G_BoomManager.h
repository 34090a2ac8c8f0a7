#pragma once

#include <set>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

class G_Boom;
class G_BoomGroup;

// Makes and lists the bomb piles and bombs of a match. An id that it does not know is ignored.
class G_BoomManager : public Component {
public:
    Prefab obj_boom;  // Carries G_BoomGroup, G_Boom and G_BoomChild.
    OrderedMap<int, Ref<G_BoomGroup>> dic_boomGroup;
    std::vector<Ref<G_Boom>> list_boom;  // Carried or dropped.
    std::set<int> burstAhead;            // Ids burst here whose explosion the server has not yet sent.

    void BoomGroupInit(int groupId, Vec3 position, uint32_t okTime);
    void BoomGroupReset(int groupId, uint32_t okTime);
    void BoomGroupFly(int groupId, Vec3 hitPos);
    Ref<G_BoomGroup> GetBoomGroupById(int groupId) const;

    Ref<G_Boom> CreateBoomToCK();
    void BoomOneFly(Ref<G_Boom> bomb, Vec3 hitPos);
    void BoomOneExp(int boomId);
    // Online the hunter's own client bursts a bomb whose fuse ran out before the server says so; the server's word
    // on it still comes, and still counts.
    void BoomOneExpAhead(int boomId);
    bool BombListed(int boomId) const;
    // The server's explosion of a bomb: true when the bomb is listed or was burst here ahead of it.
    bool TakeServerExplosion(int boomId);

    COMPONENT(G_BoomManager, Component, obj_boom)
};
