#pragma once

#include <span>

#include "engine/scene/Component.h"
#include "match/world/summons/SummonRecords.h"

class CharacterCtrl;

// The simulation of a trap: once armed, it springs on the first chicken within two metres.
class TrapData {
public:
    static constexpr int Armed = 0, Sprung = 1, Spent = -1, Placed = 999;

    int state = Armed;
    Vec3 worldPt;
    Event<Ref<CharacterCtrl>> triggerByCKEvent;

    void OnTick(int64_t milliseconds);
    void TriggerByCK(Ref<CharacterCtrl> chicken);

private:
    int64_t mLife = 0;
};

// A trap in the scene. It takes a step of health. Offline its record decides when it springs; online the server does.
class G_Trap : public Component {
public:
    static constexpr int AMAXSKJAKSJDWADM = 4;  // With more armed than this, the server is not asked for another.

    static void CreatTrapReq(Vec3 point, Callback<Ref<G_Trap>> done);
    static Ref<G_Trap> CreatTrap(const NetTrapInfo& info);
    static void Relink(std::span<const NetTrapInfo> traps);
    static void TrapBeTrigger(const NetTrapInfo& info);

    static int GetLiveTrapCnt();
    static bool IsCanPlaceTrap(Vec3 point, float spacing);
    static void CleanData();

    inline static AppStatic<Event<Ref<G_Trap>, Vec3>> onCreatEvent;
    inline static AppStatic<Event<Ref<G_Trap>>> onTriggerEvent;

    int netID = 0;
    TrapData& LocalData() { return mLocalData; }
    void OnTrapTrigger();

    COMPONENT(G_Trap, Component)

protected:
    void OnStep() override;

private:
    struct Registry {
        int allocID = 0;
        OrderedMap<int, Ref<G_Trap>> allTrap;  // Those that have not sprung.
        Callback<Ref<G_Trap>> creatTrapCB;
    };
    inline static AppStatic<Registry> registry;

    static Ref<G_Trap> Place(const NetTrapInfo& info, float delayShow);
    Routine ShowAfter(float seconds);
    // Takes it off the map and out of the registry.
    void Remove();

    TrapData mLocalData;
};
