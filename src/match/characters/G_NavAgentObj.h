#pragma once

#include "engine/nav/NavAgent.h"

// Base of whatever walks on the navigation mesh: the characters and the dog.
class G_NavAgentObj : public Component {
public:
    void InitNavigation();
    // Hands the speed in use to the agent.
    void NavigationUpdate();
    // Nothing while navigation is off or the agent is off the mesh.
    void SetDestination(Vec3 destination);
    // Warps there at the present height. Answers whether that is on the mesh.
    bool ResetPos(Vec3 position);
    // The area that far along the path. Off the mesh, the last one found.
    NavHit GetAreaMark(float distance);
    Ref<NavAgent> CurrentNavAgent() const { return navAgent; }

    Vec3 Position() const { return object->Position(); }

    // Finer control, which no rule of the match uses at present.
    float NavAgentRadius() const { return navAgent->radius; }
    float AngualSp() const { return navAgent->angularSpeed; }
    void SetAngualSp(float degreesPerSecond) { navAgent->angularSpeed = degreesPerSecond; }
    bool IsNavigation() const { return bNavigation; }
    int CurrentActionState() const { return ActionState; }
    float RemainingDistance() const;  // 9999 off the mesh.
    bool CheckNavigationState();      // Whether the mesh lies underfoot.
    void NavSetHitedBack();           // Stops it as knocked back.
    // -1 without ground below; otherwise 1 when that ground is off the mesh and 0 when it is on it.
    int ChectTerrainHitState(float& groundHeight);
    void SetNavigation(bool enable, bool keepDestination);
    void SetNavTerrainMark(AreaMask mark);
    void ResetterrainMark() { SetNavTerrainMark(AllAreas); }

    float FallChackDis = 1;

    COMPONENT(G_NavAgentObj, Component, FallChackDis)

protected:
    float usingSpeed = 0;

private:
    bool SampleMesh(Vec3 point, float radius);

    Ref<NavAgent> navAgent;
    NavHit CheckHit;
    AreaMask NavTerrainMark = AllAreas;
    int ActionState = 0;
    bool bNavigation = false;
};
