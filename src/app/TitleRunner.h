#pragma once

#include "engine/scene/Component.h"

// Makes the body beside it run on the spot, for the title picture.
class TitleRunner : public Component {
public:
    std::optional<int> weapon;  // A hunter's weapon skin.

    COMPONENT(TitleRunner, Component, weapon)

protected:
    void OnFirstFrame() override;
};
