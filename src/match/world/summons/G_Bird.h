#pragma once

#include <deque>
#include <span>

#include "engine/scene/Component.h"
#include "match/world/summons/SummonRecords.h"

class CharacterCtrl;

// The simulation of a bird: it hovers, from its fifth second watches for a chicken, follows it, and dies at 45 s.
class BirdData {
public:
    static constexpr int Alert = 0, Pursuing = 1, Dying = 2, Dead = -1;
    static constexpr float spd = 9;

    int state = Alert;
    Vec3 worldPt;
    int64_t mLife = 0;  // Milliseconds lived.
    Ref<CharacterCtrl> pursuePlayer;

    Event<Ref<CharacterCtrl>> foundCKEvent;
    Event<> deathEvent;

    void OnTick(int64_t milliseconds);
    void FoundCK(Ref<CharacterCtrl> chicken);
    void Death();
};

// A bird in the scene. It gives away the chicken that it follows and turns its controls around. Offline its record
// decides whom it follows and when it dies; online the server does.
class G_Bird : public Component {
public:
    static void CreatBirdReq(Vec3 point, Callback<Ref<G_Bird>> done);
    static Ref<G_Bird> CreatBird(const BirdCreatInfo& info);
    static void Relink(std::span<const BirdRelinkInfo> birds);
    // These ignore a bird that does not exist.
    static void BirdPursuePlayer(const BirdPursueInfo& info);
    static void BirdnDeath(const BirdDeathInfo& info);

    static Ref<G_Bird> GetBirdWithNetID(int netId);
    static int GetLiveBirdsCnt();
    // The birds asked for and not yet made: each answer that makes one settles the oldest ask.
    static int AwaitedBirds();
    static void CleanData();

    inline static AppStatic<Event<Ref<G_Bird>>> onCreatEvent, onDeathEvent;

    int netID = 0;
    BirdData mLocalData;

    void BeginPursue(int chickenId);
    void OnDeath();

    COMPONENT(G_Bird, Component)

protected:
    void OnStep() override;

private:
    struct Registry {
        int allocID = 0;
        OrderedMap<int, Ref<G_Bird>> allBirds;
        std::deque<Callback<Ref<G_Bird>>> createdBirdCBs;
    };
    inline static AppStatic<Registry> registry;

    static Ref<G_Bird> FindOrSpawn(int netId, Vec3 point);
    void Fly();
    void LetGo();

    Ref<CharacterCtrl> pursueCK;
    float pursueTime = 0;  // Since it last took aim.
    Vec3 flyDic;
};
