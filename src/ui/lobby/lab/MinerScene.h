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

// The lab's 3-D factory: the worker's side of the machine, its turbo, the conveyors and which camera looks at it.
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

    Ref<SceneObject> humanConveyorGO, chickenConveyorGO, humanBoxGO, chickenBoxGO, machineGO, truboFx, charParent;
    std::vector<Ref<G_MinerCameraCtr>> cameras;  // The chicken side, the hunter side in a turbo, and otherwise.
    COMPONENT(G_MinerSceneGOCtr, Component, humanConveyorGO, chickenConveyorGO, humanBoxGO, chickenBoxGO, machineGO,
              truboFx, charParent, cameras)

private:
    void SetTurbo(bool running);
    void SetCamera(const Miner::UserMinerData& lab);

    std::vector<Ref<SceneObject>> allConveyrClones;
    Ref<SceneObject> charGOClone;
    CharType worker = CharType::no;
    float nConveyrSpawnDT = nConveyeSpawnDTDef;
    float mConveyrSpawnT = nConveyeSpawnDTDef;
    int activeCamera = 0;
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
