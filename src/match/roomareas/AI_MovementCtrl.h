#pragma once

#include "match/roomareas/RoomMarkers.h"

// Picks where a bot of the room-area model should go: from room to room, or out of a pursuer's sight. Whoever walks
// the bot to TargetPos sets bArrive.
class AI_MovementCtrl : public Component {
public:
    enum class Action { roam, search, evade };

    Action ActionCode = Action::roam;
    Ref<AI_MapRoomArea> CurrentRoom;
    std::vector<Ref<CharacterCtrl>> TargetObj;  // Pursuers in sight.
    bool bArrive = false;
    Vec3 TargetPos;
    Vec3 Dis2Tar;  // From the bot to it.

    COMPONENT(AI_MovementCtrl, Component)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void ChooseErrand();
    void HeadForExit();
    Ref<CharacterCtrl> NearestPursuer();
    Vec3 HidePlace(Vec3 threat);

    Ref<CharacterCtrl> RelateMC;
    Ref<AI_MapRoomArea> NextRoom;
    Ref<AI_MapDoorWay> NextDoorWay, LastDoorWay;
};
