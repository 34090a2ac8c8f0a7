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
    // A booking that fails is tried again once the backend link has been found again, a few times at most.
    static constexpr int MaxRelinks = 2;

    void BookReward(int relinks);
    void FetchSettlement();
    void EnterLobby();
};
