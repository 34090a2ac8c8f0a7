#pragma once

#include <string>

#include "engine/scene/Component.h"

class Image;

// A scene that does some work behind a progress bar, and then makes way for the next.
class LoadingScreen : public Component {
public:
    float shortestSeconds = 0.5f;  // A screen that only flashes up looks like a fault.

    COMPONENT(LoadingScreen, Component, shortestSeconds, bar)

protected:
    void OnFirstFrame() override;
    void OnStep() override;

    virtual void Begin() {}
    // The next scene cannot be loaded, which has been logged.
    virtual void OnLoadFailed() {}

    // How much of the work is done, from 0 to 1. The bar follows at its own pace.
    void SetProgress(float share) { progress = share; }
    // Reads the scene over what is left of the bar, and enters it when the bar is full.
    void Enter(std::string scene);

private:
    Routine LoadScene(std::string scene);

    Ref<Image> bar;
    float progress = 0;
};
