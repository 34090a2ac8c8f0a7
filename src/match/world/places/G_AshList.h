#pragma once

#include "engine/scene/Component.h"

// Where ash spots may lie. The driver draws from these by the match seed.
class G_AshList : public Component {
public:
    std::vector<Ref<SceneObject>> list_AshPoint;

    COMPONENT(G_AshList, Component, list_AshPoint)
};
