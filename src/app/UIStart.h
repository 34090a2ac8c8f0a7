#pragma once

#include "app/LoadingScreen.h"

// The scene "loading": loads the player's data, then leads a newcomer to the guide level and others to the lobby.
class UIStart : public LoadingScreen {
public:
    COMPONENT(UIStart, LoadingScreen)

protected:
    void Begin() override;
    void OnLoadFailed() override;

private:
    void LoadFrom(int step);
    void MoveOn();
};
