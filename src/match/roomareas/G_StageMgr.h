#pragma once

#include <vector>

#include "engine/nav/NavMesh.h"

// Shows and hides the areas of a stage and their marks on the map. Bit n of a mark stands for area n, up to 32.
class G_StageMgr : public Component {
public:
    std::vector<Ref<SceneObject>> Areas, AreaMaps;
    AreaMask NavTerrainMark = 0;

    void SetAreaMark(uint32_t mark);
    // The map shows these areas at once; they themselves appear at nightfall.
    void SetNextAreaMark(uint32_t mark);
    void ActriveAreaMark() { Show(Areas, NextAreaMark); }
    void SetNavTerrainMark(AreaMask mark) { NavTerrainMark = mark; }

    COMPONENT(G_StageMgr, Component, Areas, AreaMaps)

protected:
    void OnCreate() override;
    void OnFirstFrame() override { SetAreaMark(0); }
    void OnStep() override;

private:
    void Show(const std::vector<Ref<SceneObject>>& objects, uint32_t mark) const;

    uint32_t NextAreaMark = 0;
};
