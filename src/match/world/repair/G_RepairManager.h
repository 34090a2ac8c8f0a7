#pragma once

#include "engine/scene/Prefab.h"
#include "match/world/driver/G_LevelControl.h"

class G_Repair;

// Makes and lists the repair objects of a match. An id that it does not know is ignored.
class G_RepairManager : public Component {
public:
    struct RepairBase {
        int hpMax = 0;
        float repairSpeed = 0;   // Gear health a second.
        float destroySpeed = 0;  // Its own health a second, while it is hit.
    };
    struct CreateRepairInfo {
        int netId = 0;
        int gearId = 0;
        Vec3 createPos;
        Quat createRo;
        Vec3 pos;  // Where it walks to.
    };

    Prefab obj_repair;
    RepairBase repairBase;
    std::vector<Ref<G_Repair>> list_repair;  // In order of creation; broken ones stay.

    void Init(Ref<CharacterCtrl> hunter);
    bool IsInit() const { return isInit; }
    int GetId() { return idMax++; }

    // A health of -1 is the full one.
    void CreateRepairOne(const CreateRepairInfo& info, int hp);
    void SetRepairStateChance(int id, bool isRepair);
    void SetRepairDestroy(int id);
    void SetRepairHitByCk(Ref<CharacterCtrl> chicken, int id, bool isHit);
    void SetRelinkAllRepair(const std::vector<G_LevelControl::RepairRelinkInfo>& repairs);

    int GetRepairIndex(int id) const;  // -1 when there is none.
    // Those of a gear that are not broken; with needState, only those that have arrived.
    std::vector<Ref<G_Repair>> GetGearRepairNum(int gearId, bool needState) const;

    COMPONENT(G_RepairManager, Component, obj_repair)

private:
    Ref<G_Repair> FindRepair(int id) const;

    int idMax = 0;
    int lmSkinIndex = 0;
    bool isInit = false;
};
