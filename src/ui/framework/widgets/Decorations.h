#pragma once

#include "engine/scene/Component.h"

// Sizes its picture to cover the parent, keeping the picture's shape.
class UIPanelBackImage : public Component {
public:
    bool cheakUpdate = false;  // Every frame, not only when the parent's size has changed.
    COMPONENT(UIPanelBackImage, Component, cheakUpdate)

protected:
    void OnStep() override;

private:
    Vec2 coveredSize;
};

// Shows its English title in English, and the other otherwise.
class UIPanelTitle : public Component {
public:
    Part<SceneObject> textEN, textCN;
    COMPONENT(UIPanelTitle, Component, textEN, textCN)

protected:
    void OnCreate() override;
};

// Gives its image the picture for the player's language.
class UILangImg : public Component {
public:
    int index = 0;
    COMPONENT(UILangImg, Component, index)

protected:
    void OnCreate() override;
};

// Turns slowly, as the rays behind a reward do.
class UIImgRo : public Component {
public:
    COMPONENT(UIImgRo, Component)

protected:
    void OnStep() override;
};
