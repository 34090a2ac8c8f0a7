#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "ui/lobby/lab/MinerUI.h"

// Eases one of the lab's cameras toward the offset that a drag asks for.
class G_MinerCameraCtr : public Component {
public:
    void SetPtOffset(float x, float y) { cPtOffset = {x, y}; }
    Vec2 Target() const { return cPtOffset; }

    COMPONENT(G_MinerCameraCtr, Component)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    Vec3 oriPt{};
    Vec2 mPtOffset{}, cPtOffset{};
};

// The lab's 3-D factory: the worker by its machine, seated at work and standing in a turbo, the output lying on the
// machine, the conveyors and which camera looks at it.
class G_MinerSceneGOCtr : public Component, public IMinerView {
public:
    static constexpr float nConveyeSpawnDTDef = 4;
    static constexpr float nConveyeSpawnDTTrubo = 1.5f;

    void OnInit(const Miner::UserMinerData& lab) override;
    void OnADTrubo(const Miner::UserMinerData& lab) override;
    void OnCharChanged(const Miner::UserMinerData& lab) override;
    void OnTick(const Miner::UserMinerData& lab, float seconds) override;

    // The camera that a drag moves.
    static Ref<G_MinerCameraCtr> ProviderCamera();
    int ConveyorCount() const;
    int ActiveCamera() const { return activeCamera; }
    Ref<SceneObject> Worker() const { return charGOClone; }
    bool MachinesRun() const { return machinesRun; }

    // Parts that move while the machine works: their tween plays and their picture scrolls.
    std::vector<Ref<SceneObject>> machineParts;
    // Where the output lies on the machine; each is replaced by the worker's own output.
    std::vector<Ref<SceneObject>> favorGOArray;
    std::vector<Ref<SceneObject>> truboFxs;
    Ref<SceneObject> humanConveyorGO, chickenConveyorGO, humanBoxGO, chickenBoxGO, ChickenParent;
    // A hunter sits at the machine and stands up in a turbo; the big repairman has points of his own.
    Ref<SceneObject> humanSitPT, humanBadySitPT, humanStandPT, humanBadyStandPT;
    std::vector<Ref<G_MinerCameraCtr>> cameras;  // The chicken side, the hunter side in a turbo, and otherwise.
    COMPONENT(G_MinerSceneGOCtr, Component, machineParts, favorGOArray, truboFxs, humanConveyorGO, chickenConveyorGO,
              humanBoxGO, chickenBoxGO, ChickenParent, humanSitPT, humanBadySitPT, humanStandPT, humanBadyStandPT,
              cameras)

private:
    void IsTruboState(bool turbo);
    void IsMacRunning(bool running);
    void ReplaceFavorGO(CharType type);
    void SetCamera(const Miner::UserMinerData& lab);

    std::vector<Ref<SceneObject>> allConveyrClones;
    Ref<SceneObject> charGOClone;
    CharType worker = CharType::no;
    float nConveyrSpawnDT = nConveyeSpawnDTDef;
    float mConveyrSpawnT = nConveyeSpawnDTDef;
    int activeCamera = 0;
    bool machinesRun = false;
};

// A full-screen surface that turns drags into the active camera's offset; a tap sets it back.
class CameraDragPanel : public PointerHandler {
public:
    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { isDragged = false; }
    void OnDrag(const PointerEvent& event) override;
    // The end of a drag is no tap, and the finger that lifts after one leaves the view where the drag put it.
    void OnPointerClick(const PointerEvent&) override {
        if (!isDragged) Recentre();
    }
    void OnPointerExit(const PointerEvent&) override {
        if (!isDragged) Recentre();
    }

    float maxDragDis = 5;
    COMPONENT(CameraDragPanel, PointerHandler, maxDragDis)

private:
    void Recentre();
    Vec2 offset{};
    bool isDragged = false;
};

// Stands beside the lab's screen; it has nothing to do of its own.
class G_MInerSceneUI : public Component {
public:
    COMPONENT(G_MInerSceneUI, Component)
};

// The lab scene's root: loads the lab's record, passes the holder's events to the two views and ticks them every
// 0.1 s. The language the player chose stays.
class G_MinerScene : public Component {
public:
    static constexpr float TickDT = 0.1f;

    Part<MinerPanel> uiCtr;
    Part<G_MinerSceneGOCtr> goCtr;
    COMPONENT(G_MinerScene, Component, uiCtr, goCtr)

    int Ticks() const { return ticks; }

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void Changed(const Miner::UserMinerData& lab);

    Miner::UserMinerData umd;
    bool bInited = false;
    float mTickDT = 1;
    int ticks = 0;
};
