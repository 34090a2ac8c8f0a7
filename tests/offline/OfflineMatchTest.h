#pragma once

#include "engine/scene/Scene.h"
#include "match/world/objects/G_SceneGear.h"
#include "offline/bots/G_AI_CharactorCtrl.h"
#include "support/MatchTest.h"

// A match whose characters go by their seats. A bot stands still until the test wakes it.
class OfflineMatchTest : public MatchTest {
protected:
    // The player hunts, and seat 3 is a curer.
    void StartAsHunter() { StartMatch({{CharType::person}, {CharType::hen}, {CharType::scout}, {CharType::cure}}); }

    Character At(int seat) const { return level->FindPlayerByNetID(seat); }
    Ref<G_AI_CharactorCtrl> Brain(int seat) const { return At(seat)->Require<G_AI_CharactorCtrl>(); }
    void Wake(int seat) const { Brain(seat)->SetEnabled(true); }
    Vec3 GearPlace(int gear) const { return level->list_gear.at(gear).gear->object->Position(); }
    float GearHp(int gear) const { return level->list_gear.at(gear).hp; }
    void Put(int seat, Vec3 place) const {
        At(seat)->Net_ResetPos(NavMesh::SamplePosition(place, 10).value().position);
    }

    // The gear farthest from the hunter, where a chicken is left in peace.
    int QuietGear() const {
        int quiet = 0;
        const Vec3 threat = level->lmCtrl->Position();
        for (int gear = 1; gear < Count(level->list_gear); ++gear) {
            if (Distance(GearPlace(gear), threat) > Distance(GearPlace(quiet), threat)) quiet = gear;
        }
        return quiet;
    }

    void Hook(int seat) {
        At(seat)->Net_SetCkHP(0, false);
        level->lmCtrl->Net_OnHongCK(level->lmCtrl, At(seat));
        ASSERT_TRUE(WaitUntil([&] { return !At(seat)->isBeHonging; }, 5)) << "the hunter never let go";
    }
};
