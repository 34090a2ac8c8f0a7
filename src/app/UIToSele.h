#pragma once

#include "app/LoadingScreen.h"

// The scene "loadingSelection", on every road into the lobby: settles the last match and forgets its set-up.
class UIToSele : public LoadingScreen {
public:
    COMPONENT(UIToSele, LoadingScreen)

protected:
    void Begin() override;
    void OnLoadFailed() override;

private:
    void FetchSettlement();
    void EnterLobby();
};
