/*
 * Sets the hunter's repair figures once, creates repair objects from them and passes events on to
 * the right object by its net id. Init must run before CreateRepairOne, which otherwise returns
 * without creating anything. Broken objects stay in list_repair, so searches still find them and
 * indices do not shift. After a lost link, SetRelinkAllRepair brings the list in line with the
 * server's.
 */
#include "match/world/repair/G_RepairManager.h"

#include "match/characters/CharacterCtrl.h"
#include "match/world/repair/G_Repair.h"

namespace {
constexpr G_RepairManager::RepairBase Ordinary{30, 1.5f, 5};
constexpr G_RepairManager::RepairBase Mastered{40, 2, 5};  // From level 4.
}  // namespace

DEFINE_COMPONENT(G_RepairManager)

void G_RepairManager::Init(Ref<CharacterCtrl> hunter) {
    // Only the first hunter counts; later calls leave the figures and the skin as they are.
    if (std::exchange(isInit, true)) return;
    repairBase = hunter->charLevel >= 4 ? Mastered : Ordinary;
    // The talent is a percentage on top: a value of 20 turns a speed of 1.5 into 1.8.
    if (hunter->charType == CharType::repairman) repairBase.repairSpeed *= hunter->Talent(7) * 0.01f + 1;
    lmSkinIndex = hunter->pSkin[0];
}

void G_RepairManager::CreateRepairOne(const CreateRepairInfo& info, int hp) {
    // An unlisted gear is refused here because G_Repair looks its gear up with at(), which throws
    // on a bad index.
    if (!isInit || !IsListed(G_LevelControl::Instance()->list_gear, info.gearId, "gear")) return;
    const Ref<G_Repair> repair = Instantiate(obj_repair, info.createPos, info.createRo)->Require<G_Repair>();
    // Only -1 means full health; 0 is taken literally, and the owner then breaks the object once
    // it stands.
    repair->Init({info.netId, info.gearId, static_cast<float>(hp == -1 ? repairBase.hpMax : hp)}, info.pos,
                 lmSkinIndex);
    list_repair.push_back(repair);
}

int G_RepairManager::GetRepairIndex(int id) const {
    // Empty references are skipped, and the first object with the id wins.
    const auto found = std::ranges::find_if(
        list_repair, [id](Ref<G_Repair> repair) { return repair && repair->repairInfo.netId == id; });
    return found == list_repair.end() ? -1 : static_cast<int>(found - list_repair.begin());
}

Ref<G_Repair> G_RepairManager::FindRepair(int id) const {
    const int index = GetRepairIndex(id);
    return index == -1 ? nullptr : list_repair[index];
}

void G_RepairManager::SetRepairStateChance(int id, bool isRepair) {
    if (const auto repair = FindRepair(id)) repair->SetStateChance(isRepair);
}

void G_RepairManager::SetRepairDestroy(int id) {
    if (const auto repair = FindRepair(id)) repair->SetDestroy();
}

void G_RepairManager::SetRepairHitByCk(Ref<CharacterCtrl> chicken, int id, bool isHit) {
    if (const auto repair = FindRepair(id)) repair->SetHitByCk(chicken, isHit);
}

std::vector<Ref<G_Repair>> G_RepairManager::GetGearRepairNum(int gearId, bool needState) const {
    std::vector<Ref<G_Repair>> found;
    std::ranges::copy_if(list_repair, std::back_inserter(found), [&](Ref<G_Repair> repair) {
        if (!repair || repair->repairInfo.gearId != gearId) return false;
        // Without needState, one still walking counts too, so a caller can see help that is on its
        // way.
        return needState ? repair->IsStanding() : repair->repairInfo.state != G_Repair::RepairState::destroy;
    });
    return found;
}

void G_RepairManager::SetRelinkAllRepair(const std::vector<G_LevelControl::RepairRelinkInfo>& repairs) {
    // One that the server no longer lists was broken while the link was down, and its end was never heard of.
    for (const Ref<G_Repair> repair : list_repair) {
        const int id = repair ? repair->repairInfo.netId : -1;
        if (repair && std::ranges::find(repairs, id, &G_LevelControl::RepairRelinkInfo::netId) == repairs.end())
            repair->SetGone();
    }
    for (const auto& listed : repairs) {
        // Moves the counter past the listed ids so that GetId does not hand one out again: a
        // listed 7 makes the next id 8. INT32_MAX is left out because adding one would overflow.
        if (listed.netId >= idMax && listed.netId < INT32_MAX) idMax = listed.netId + 1;
        if (const auto repair = FindRepair(listed.netId)) {
            // A known object takes over only the health; its place and state stay as they are
            // here.
            repair->repairInfo.hp = static_cast<float>(listed.hp);
        } else {
            const Quat facing = Euler(0, static_cast<float>(Random::Range(0, 360)), 0);
            // Start and goal are the same point, so a recreated object has no way to walk.
            CreateRepairOne({listed.netId, listed.gearId, listed.pos, facing, listed.pos}, listed.hp);
        }
    }
}
