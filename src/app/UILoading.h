#pragma once

#include "app/LoadingScreen.h"

// The scene "loadingGame": tells the player what their side must do, while the map is read.
class UILoading : public LoadingScreen {
public:
    COMPONENT(UILoading, LoadingScreen, hunterBack, chickenBack)

protected:
    void OnCreate() override;
    void Begin() override;
    void OnLoadFailed() override;

private:
    Ref<SceneObject> hunterBack, chickenBack;
};
